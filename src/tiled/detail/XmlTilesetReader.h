#pragma once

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
    enum class Result
    {
        Ok,
        NotWellFormed,
        NotATileset,
    };

    Result read(std::string_view text, nlohmann::json& tileset);
    // What is wrong, to follow the file's name: "is not well-formed XML: ... at offset 7".
    const std::string& getError() const { return m_error; }

private:
    std::string m_error;
};

} // namespace kestrel::tiled
