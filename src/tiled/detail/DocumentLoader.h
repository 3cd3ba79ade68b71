#pragma once

#include "tiled/detail/FileText.h"
#include "tiled/detail/JsonTreeBuilder.h"

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace kestrel::tiled
{

// Loads a map, or a file that a map names (an external tileset or an object template), as the JSON
// tree that the JSON form of it holds, whichever form Tiled saved it in: XML is read by the XML reader
// of its kind and turned into that tree, anything else is parsed as JSON. The map reader then checks
// both alike, with the same rules and messages. One loader per file: the tree lives as long as the
// loader.
class DocumentLoader
{
public:
    enum class Kind
    {
        Tileset,  // .tsj or .json; XML when named .tsx or when the text is XML
        Template, // .tj; XML (.tx) when the text is, whatever the name
        Map,      // .tmj or .json; XML when named .tmx or when the text is XML
    };

    // An XML tree takes several times its text in memory, and real tilesets and templates are a few
    // kilobytes. JSON text is held only to the limit of every file.
    static constexpr std::size_t MaxXmlTilesetBytes = std::size_t(16) * 1024 * 1024;
    static constexpr std::size_t MaxXmlTemplateBytes = std::size_t(16) * 1024 * 1024;
    // An XML tree of <tile> elements takes some 100 bytes per cell: 16 MiB of them stay near 110 MB.
    static constexpr std::size_t MaxXmlMapBytes = std::size_t(16) * 1024 * 1024;

    DocumentLoader() = default;
    // The root points into the loader.
    DocumentLoader(const DocumentLoader&) = delete;
    DocumentLoader& operator=(const DocumentLoader&) = delete;

    // false when file cannot be read or parsed as a document of its kind; failure then says why, in
    // words that name the file (a map's own words follow its name: "is not valid JSON: ...").
    bool load(const std::filesystem::path& file, Kind kind, ReadFailure& failure);
    // The same for text already read; file names it in messages.
    bool parse(std::string_view text, const std::filesystem::path& file, Kind kind, ReadFailure& failure);

    // The tree of the document loaded; its values may be moved out.
    nlohmann::json& getRoot() { return *m_root; }
    // Whether the document loaded was XML.
    bool isXml() const { return m_root == &m_xml; }
    // Where the gid arrays of a map's tile layers are kept.
    JsonTreeBuilder& getTree() { return m_json; }

private:
    std::string m_text;
    JsonTreeBuilder m_json;
    nlohmann::json m_xml;
    nlohmann::json* m_root = &m_xml;
};

} // namespace kestrel::tiled
