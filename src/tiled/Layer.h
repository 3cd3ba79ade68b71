#pragma once

#include "tiled/Object.h"
#include "tiled/PropertyCollection.h"
#include "tiled/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kestrel::tiled
{

class MapParser;

enum class LayerType
{
    Undefined, // a layer type this reader does not know; kept so that layer positions stay right
    TileLayer,
    ObjectGroup,
    ImageLayer,
    Group,
};

// One map layer. Only a tile layer has a size and tile data; the other kinds report 0 x 0 at 0,0,
// whatever an old file may write.
class Layer
{
public:
    const std::string& getName() const { return m_name; }
    LayerType getType() const { return m_type; }
    int getId() const { return m_id; }
    // Tiled reads a layer without "visible" as hidden, and so does this reader.
    bool isVisible() const { return m_visible; }
    float getOpacity() const { return m_opacity; }
    // In tiles.
    Vector2i getSize() const { return m_size; }
    // The map cell, in tiles, of the layer's first tile: 0,0 in a finite map. An infinite map's tile
    // layer covers the bounding box of its chunks, which may start anywhere, also left of or above 0,0;
    // its tile at column c, row r then sits on the map cell getStart() + (c, r).
    Vector2i getStart() const { return m_start; }
    // The global tile ids, row by row, flip bits included, exactly as stored. A damaged file may hold
    // more or fewer than width x height of them: index with care.
    const std::vector<std::uint32_t>& getData() const { return m_data; }
    // An object layer's objects, in file order.
    const std::vector<Object>& getObjects() const { return m_objects; }
    // A group layer's layers, bottom to top.
    const std::vector<Layer>& getLayers() const { return m_layers; }
    // An image layer's image, as written in the file.
    const std::filesystem::path& getImage() const { return m_image; }
    const PropertyCollection& getProperties() const { return m_properties; }

private:
    friend class MapParser;

    std::string m_name;
    LayerType m_type = LayerType::Undefined;
    int m_id = 0;
    bool m_visible = false;
    float m_opacity = 0.f;
    Vector2i m_size;
    Vector2i m_start;
    std::vector<std::uint32_t> m_data;
    std::vector<Object> m_objects;
    std::vector<Layer> m_layers;
    std::filesystem::path m_image;
    PropertyCollection m_properties;
};

} // namespace kestrel::tiled
