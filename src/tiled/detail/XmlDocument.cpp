/*
 * Guesses whether text is XML from its first non-space character, and parses a document with
 * pugixml, accepting it only when the root element has the expected name and otherwise setting
 * error.
 */
#include "tiled/detail/XmlDocument.h"

#include "base/ShortText.h"

#include <cctype>

namespace kestrel::tiled
{

bool looksLikeXml(std::string_view text)
{
    for (char c : text)
    {
        if (!std::isspace(static_cast<unsigned char>(c)))
        {
            return c == '<';
        }
    }
    // Empty or all-space text is not taken as XML.
    return false;
}

XmlReadResult openXmlDocument(std::string_view text, const char* rootName, pugi::xml_document& document,
                              std::string& error)
{
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!parsed)
    {
        // parsed.offset is the byte offset into text where pugixml stopped.
        error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return XmlReadResult::NotWellFormed;
    }
    std::string_view name = document.document_element().name();
    if (name != rootName)
    {
        error = "its root element is <" + shortText(name) + ">, not <" + rootName + ">";
        return XmlReadResult::WrongDocument;
    }
    return XmlReadResult::Ok;
}

} // namespace kestrel::tiled
