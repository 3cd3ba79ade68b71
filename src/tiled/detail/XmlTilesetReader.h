#pragma once

#include "tiled/detail/XmlDocument.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kestrel::tiled
{

// Reads an XML tileset (.tsx) into the JSON object Tiled writes for the same tileset in a .tsj, so
// that the JSON tileset reader checks and reads both alike. Takes what the game uses: the tileset's
// name, sizes, image, tile offset and properties, and each <tile>'s id, type or class, properties
// and image. Custom entities in a DOCTYPE are never expanded (they stay as written), and the
// reading never recurses into the document, so deep nesting costs nothing but memory.
class XmlTilesetReader
{
public:
    XmlReadResult read(std::string_view text, nlohmann::json& tileset);
    // Why the last read failed, to follow "is not well-formed XML: " or "is not a Tiled tileset: ".
    const std::string& getError() const { return m_error; }

private:
    std::string m_error;
};

} // namespace kestrel::tiled
