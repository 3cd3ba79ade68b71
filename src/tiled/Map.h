#pragma once

#include "tiled/Layer.h"
#include "tiled/ParseStatus.h"
#include "tiled/PropertyCollection.h"
#include "tiled/Tileset.h"
#include "tiled/Vector2.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kestrel::tiled
{

class MapParser;

// A parsed Tiled map. When the status is not OK the map is empty (no layers, no tilesets, size 0)
// and the status message says which file is wrong and how.
class Map
{
public:
    ParseStatus getStatus() const { return m_status; }
    // "OK", or the file (quoted) followed by what is wrong with it.
    const std::string& getStatusMessage() const { return m_statusMessage; }
    // The path the map was read from, as given.
    const std::filesystem::path& getPath() const { return m_path; }
    // In tiles.
    Vector2i getSize() const { return m_size; }
    // The grid cell size in pixels.
    Vector2i getTileSize() const { return m_tileSize; }
    // Bottom to top, in file order; layers inside group layers are reached through their group.
    const std::vector<Layer>& getLayers() const { return m_layers; }
    // In file order.
    const std::vector<Tileset>& getTilesets() const { return m_tilesets; }
    const PropertyCollection& getProperties() const { return m_properties; }
    // Every file the map was read from: the map itself first, then each external tileset and object
    // template in the order they were first read, each once. Paths are as opened (the map's path
    // joined with what the map names). Whoever watches a level for changes watches these. A map
    // that failed keeps the files read up to and including the wrong one.
    const std::vector<std::filesystem::path>& getSourceFiles() const { return m_sourceFiles; }

private:
    friend class MapParser;

    ParseStatus m_status = ParseStatus::OK;
    std::string m_statusMessage = "OK";
    std::filesystem::path m_path;
    Vector2i m_size;
    Vector2i m_tileSize;
    std::vector<Layer> m_layers;
    std::vector<Tileset> m_tilesets;
    PropertyCollection m_properties;
    std::vector<std::filesystem::path> m_sourceFiles;
};

} // namespace kestrel::tiled
