#pragma once

#include "tiled/PropertyCollection.h"
#include "tiled/Tile.h"
#include "tiled/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kestrel::tiled
{

class MapParser;
class TilesetReader;

// One tileset of a map, embedded or read from an external tileset file (JSON or XML).
class Tileset
{
public:
    const std::string& getName() const { return m_name; }
    std::uint32_t getFirstgid() const { return m_firstgid; }
    int getTileCount() const { return m_tileCount; }
    Vector2i getTileSize() const { return m_tileSize; }
    // 0 for an image collection (a tileset with one image per tile and no single image).
    int getColumns() const { return m_columns; }
    int getMargin() const { return m_margin; }
    int getSpacing() const { return m_spacing; }
    // The tileset image, relative to the map's folder: as written for an embedded tileset, and moved
    // from the tileset file's folder to the map's folder for an external one. Empty for an image
    // collection.
    const std::filesystem::path& getImage() const { return m_image; }
    Vector2i getImageSize() const { return m_imageSize; }
    // The external tileset file as the map names it; empty for an embedded tileset.
    const std::filesystem::path& getSource() const { return m_source; }
    const PropertyCollection& getProperties() const { return m_properties; }
    // In pixels, added to where each tile of this tileset is drawn.
    Vector2i getTileOffset() const { return m_tileOffset; }
    // The tiles the file says something about, in file order (Tiled writes them by id).
    const std::vector<Tile>& getTiles() const { return m_tiles; }
    // The tile with this id, or nullptr if the file says nothing about it.
    const Tile* getTile(int id) const;

private:
    friend class MapParser;
    friend class TilesetReader;

    std::string m_name;
    std::uint32_t m_firstgid = 0;
    int m_tileCount = 0;
    Vector2i m_tileSize;
    int m_columns = 0;
    int m_margin = 0;
    int m_spacing = 0;
    std::filesystem::path m_image;
    Vector2i m_imageSize;
    std::filesystem::path m_source;
    PropertyCollection m_properties;
    Vector2i m_tileOffset;
    std::vector<Tile> m_tiles;
};

} // namespace kestrel::tiled
