#include "tiled/detail/DocumentLoader.h"

#include "tiled/detail/Where.h"
#include "tiled/detail/XmlFileReader.h"
#include "tiled/detail/XmlMapReader.h"
#include "tiled/detail/XmlTemplateReader.h"
#include "tiled/detail/XmlTilesetReader.h"

#include <cctype>

namespace kestrel::tiled
{

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{

struct KindFacts
{
    // In messages: "the tileset file ... was not found", "too large for an XML tileset".
    const char* name;
    // "... is not a Tiled tileset: its root element is <map>, not <tileset>".
    const char* title;
    // A file so named is XML whatever its text; null when the text alone says.
    const char* xmlExtension;
    std::size_t maxXmlBytes;
    // tree keeps a map's gid arrays.
    XmlReadResult (*readXml)(std::string_view text, JsonTreeBuilder& tree, json& root, std::string& error);
    // Messages about a template's syntax have always said "the template file \"t.tj\"".
    bool syntaxMessagesSayKindFile;
    // The map's own messages follow its name, which the map reader puts first.
    bool isMap;
};

template<typename Reader>
XmlReadResult readXml(std::string_view text, JsonTreeBuilder&, json& root, std::string& error)
{
    Reader reader;
    XmlReadResult result = reader.read(text, root);
    error = reader.getError();
    return result;
}

XmlReadResult readXmlMap(std::string_view text, JsonTreeBuilder& tree, json& root, std::string& error)
{
    XmlMapReader reader(tree);
    XmlReadResult result = reader.read(text, root);
    error = reader.getError();
    return result;
}

const KindFacts& factsOf(DocumentLoader::Kind kind)
{
    // name, title, xmlExtension, maxXmlBytes, readXml, syntaxMessagesSayKindFile, isMap
    static const KindFacts Tileset{"tileset",
                                   "Tiled tileset",
                                   ".tsx",
                                   DocumentLoader::MaxXmlTilesetBytes,
                                   &readXml<XmlTilesetReader>,
                                   false,
                                   false};
    static const KindFacts Template{"template",
                                    "Tiled object template",
                                    nullptr,
                                    DocumentLoader::MaxXmlTemplateBytes,
                                    &readXml<XmlTemplateReader>,
                                    true,
                                    false};
    static const KindFacts Map{"map",       "Tiled map", ".tmx", DocumentLoader::MaxXmlMapBytes,
                               &readXmlMap, false,       true};
    switch (kind)
    {
    case DocumentLoader::Kind::Tileset:
        return Tileset;
    case DocumentLoader::Kind::Template:
        return Template;
    case DocumentLoader::Kind::Map:
        break;
    }
    return Map;
}

bool hasExtension(const fs::path& file, const char* extension)
{
    std::string own = file.extension().string();
    for (char& c : own)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return own == extension;
}

// What a message about the file starts with, up to the space before "is".
std::string subject(const fs::path& file, const KindFacts& facts)
{
    return facts.isMap ? "" : quotedPath(file) + " ";
}

std::string syntaxSubject(const fs::path& file, const KindFacts& facts)
{
    return facts.syntaxMessagesSayKindFile
               ? "the " + std::string(facts.name) + " file " + quotedPath(file) + " "
               : subject(file, facts);
}

} // namespace

bool DocumentLoader::load(const fs::path& file, Kind kind, ReadFailure& failure)
{
    const KindFacts& facts = factsOf(kind);
    if (!readFileText(file, facts.isMap ? nullptr : facts.name, m_text, failure))
    {
        return false;
    }
    return parse(m_text, file, kind, failure);
}

bool DocumentLoader::parse(std::string_view text, const fs::path& file, Kind kind, ReadFailure& failure)
{
    const KindFacts& facts = factsOf(kind);
    const bool isXml =
        (facts.xmlExtension != nullptr && hasExtension(file, facts.xmlExtension)) || looksLikeXml(text);
    if (!isXml)
    {
        if (!m_json.parse(text))
        {
            failure = {ParseStatus::NotJson,
                       syntaxSubject(file, facts) + "is not valid JSON: " + m_json.getError()};
            return false;
        }
        m_root = &m_json.getRoot();
        return true;
    }

    if (text.size() > facts.maxXmlBytes)
    {
        failure = {ParseStatus::Unsupported, subject(file, facts) + "is larger than " +
                                                 std::to_string(facts.maxXmlBytes) +
                                                 " bytes, too large for an XML " + facts.name};
        return false;
    }
    std::string error;
    switch (facts.readXml(text, m_json, m_xml, error))
    {
    case XmlReadResult::Ok:
        m_root = &m_xml;
        return true;
    case XmlReadResult::NotWellFormed:
        failure = {ParseStatus::NotJson, syntaxSubject(file, facts) + "is not well-formed XML: " + error};
        return false;
    case XmlReadResult::WrongDocument:
        failure = {ParseStatus::NotAMap, subject(file, facts) + "is not a " + facts.title + ": " + error};
        return false;
    }
    return false;
}

} // namespace kestrel::tiled
