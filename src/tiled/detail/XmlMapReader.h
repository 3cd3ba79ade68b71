#pragma once

#include "tiled/detail/JsonTreeBuilder.h"
#include "tiled/detail/XmlFileReader.h"

namespace kestrel::tiled
{

// Reads an XML map (.tmx) into the JSON tree Tiled writes for the same map in a .tmj, so that the map
// reader checks and reads both alike, with the same rules, limits and messages. Tile data written as
// CSV or as <tile> elements becomes a gid array of tree, as a JSON array of ids does; base64 stays
// text with its encoding and compression. A layer keeps Tiled's XML defaults (shown, opaque), which
// a .tmj always writes out. Group layers are followed as deep as the map reader reads them and one
// level more, so that it refuses what nests too deep in its own words.
class XmlMapReader : public XmlFileReader
{
public:
    // tree: where the tree and its gid arrays go; it is reset first.
    explicit XmlMapReader(JsonTreeBuilder& tree) : XmlFileReader("map"), m_tree(tree) {}

    // Group layers nested deeper than this are refused by the map reader.
    static constexpr int MaxGroupDepth = 64;

private:
    XmlReadResult convert(const pugi::xml_node& root, nlohmann::json& map) override;
    void readLayers(const pugi::xml_node& parent, nlohmann::json& layers, int depth);
    void readTileData(const pugi::xml_node& data, nlohmann::json& layer);
    // A tile layer's or chunk's cells: base64 text, or CSV or <tile> elements as a gid array.
    nlohmann::json readCells(const pugi::xml_node& holder, const std::string& encoding);

    JsonTreeBuilder& m_tree;
};

} // namespace kestrel::tiled
