#pragma once

#include "tiled/detail/XmlFileReader.h"

namespace kestrel::tiled
{

// Reads an XML tileset (.tsx) into the JSON object Tiled writes for the same tileset in a .tsj, so
// that the JSON tileset reader checks and reads both alike. Takes what the game uses: the tileset's
// name, sizes, image, tile offset and properties, and each <tile>'s id, type or class, properties
// and image. Custom entities in a DOCTYPE are never expanded (they stay as written), and the
// reading never recurses into the document, so deep nesting costs nothing but memory.
class XmlTilesetReader : public XmlFileReader
{
public:
    XmlTilesetReader() : XmlFileReader("tileset") {}

    // The same for a <tileset> element anywhere, such as one embedded in a map.
    static void readTileset(const pugi::xml_node& element, nlohmann::json& tileset);

private:
    XmlReadResult convert(const pugi::xml_node& root, nlohmann::json& tileset) override;
};

} // namespace kestrel::tiled
