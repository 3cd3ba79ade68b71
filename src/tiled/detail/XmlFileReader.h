#pragma once

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace kestrel::tiled
{

// How reading an XML file of Tiled's (a .tmx map, a .tsx tileset, a .tx template) ended.
enum class XmlReadResult
{
    Ok,
    NotWellFormed,
    // Well-formed, but not what Tiled writes for that kind of file.
    WrongDocument,
};

// True when the first character of text that is not white space (after any byte order mark) is '<'.
bool looksLikeXml(std::string_view text);

// What the readers of Tiled's XML files (maps, tilesets, templates) share: each parses the text and checks
// its root element alike, then turns the document into the JSON that the JSON form of the same file holds, so
// that the map reader checks both forms with the same rules and messages. pugixml reads with its default
// options: the five XML entities and character references only; a DOCTYPE is skipped, so its
// entities are never defined, let alone expanded. Never throws but for std::bad_alloc.
class XmlFileReader
{
public:
    virtual ~XmlFileReader() = default;

    XmlReadResult read(std::string_view text, nlohmann::json& out);
    // Why the last read failed, as the end of a sentence about the file: "Start-end tags mismatch at
    // offset 7", "its root element is <map>, not <template>".
    const std::string& getError() const { return m_error; }

protected:
    explicit XmlFileReader(const char* rootName) : m_rootName(rootName) {}

    // Turns a document whose root element has the right name into out.
    virtual XmlReadResult convert(const pugi::xml_node& root, nlohmann::json& out) = 0;
    XmlReadResult wrongDocument(std::string why);

private:
    const char* m_rootName;
    std::string m_error;
};

} // namespace kestrel::tiled
