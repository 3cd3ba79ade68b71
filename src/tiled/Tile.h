#pragma once

#include "tiled/PropertyCollection.h"
#include "tiled/Vector2.h"

#include <filesystem>
#include <string>

namespace kestrel::tiled
{

class MapParser;
class TilesetReader;

// One tile a tileset says something about: its class, its properties or, in an image collection,
// its own image. Tiles the file says nothing of have no Tile.
class Tile
{
public:
    // The tile's id within its tileset: its gid minus the tileset's firstgid.
    int getId() const { return m_id; }
    // The tile's "type", or its "class" where the file has no "type" (Tiled 1.9 wrote "class").
    const std::string& getType() const { return m_type; }
    const PropertyCollection& getProperties() const { return m_properties; }
    // The tile's own image in an image collection, relative to the map's folder like the tileset's
    // image; empty otherwise.
    const std::filesystem::path& getImage() const { return m_image; }
    Vector2i getImageSize() const { return m_imageSize; }

private:
    friend class MapParser;
    friend class TilesetReader;

    int m_id = 0;
    std::string m_type;
    PropertyCollection m_properties;
    std::filesystem::path m_image;
    Vector2i m_imageSize;
};

} // namespace kestrel::tiled
