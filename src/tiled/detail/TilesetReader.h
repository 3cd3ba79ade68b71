#pragma once

#include "tiled/Tileset.h"
#include "tiled/detail/FieldReader.h"
#include "tiled/detail/PropertyReader.h"
#include "tiled/detail/Where.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace kestrel::tiled
{

// Reads a tileset's fields, properties and the tiles it says something about, from a map's entry for
// an embedded tileset or from the tree of a tileset file (JSON, or XML in the same shape).
class TilesetReader
{
public:
    TilesetReader(FieldReader& fields, PropertyReader& properties)
        : m_fields(fields)
        , m_properties(properties)
    {
    }

    bool read(nlohmann::json& value, Tileset& tileset, const Where& where);
    // The tree of the tileset file the map names as tileset's source. Image paths in the file are
    // relative to it; they become relative to the map's folder, like those of embedded tilesets.
    bool readFile(nlohmann::json& root, const std::filesystem::path& file, Tileset& tileset,
                  const Where& where);

private:
    bool readTiles(nlohmann::json& value, Tileset& tileset, const Where& where);

    FieldReader& m_fields;
    PropertyReader& m_properties;
};

} // namespace kestrel::tiled
