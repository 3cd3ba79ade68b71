/*
 * Gives every XML reader one route: read parses the text with pugixml, checks the root element
 * against the name the subclass passed, and only then calls the subclass's convert. A failed parse
 * or a wrong root stores its reason in m_error for getError.
 */
#include "tiled/detail/XmlFileReader.h"

#include "base/ShortText.h"

#include <cctype>

namespace kestrel::tiled
{

bool looksLikeXml(std::string_view text)
{
    // A byte order mark may come first; pugixml reads past it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
    {
        text.remove_prefix(3);
    }
    for (char c : text)
    {
        if (!std::isspace(static_cast<unsigned char>(c)))
        {
            return c == '<';
        }
    }
    return false;
}

XmlReadResult XmlFileReader::read(std::string_view text, nlohmann::json& out)
{
    // The document is local, so convert must copy into out everything it needs; no node outlives
    // this call.
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!parsed)
    {
        m_error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return XmlReadResult::NotWellFormed;
    }
    pugi::xml_node root = document.document_element();
    std::string_view name = root.name();
    if (name != m_rootName)
    {
        return wrongDocument("its root element is <" + shortText(name) + ">, not <" + m_rootName + ">");
    }
    return convert(root, out);
}

XmlReadResult XmlFileReader::wrongDocument(std::string why)
{
    m_error = std::move(why);
    return XmlReadResult::WrongDocument;
}

} // namespace kestrel::tiled
