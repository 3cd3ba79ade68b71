#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace kestrel::tiled
{

// How reading an XML file of Tiled's (a .tsx tileset, a .tx template) ended.
enum class XmlReadResult
{
    Ok,
    NotWellFormed,
    // Well-formed, but not what Tiled writes for that kind of file.
    WrongDocument,
};

// True when the first character of text that is not white space is '<'.
bool looksLikeXml(std::string_view text);

// Parses text into document and checks that its root element is rootName. On failure error says why,
// as the end of a sentence about the file: "Start-end tags mismatch at offset 7", "its root element is
// <map>, not <template>". The default options read the five XML entities and character references
// only; a DOCTYPE is skipped, so its entities are never defined, let alone expanded.
XmlReadResult openXmlDocument(std::string_view text, const char* rootName, pugi::xml_document& document,
                              std::string& error);

} // namespace kestrel::tiled
