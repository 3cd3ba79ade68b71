#pragma once

#include "tiled/PropertyCollection.h"
#include "tiled/Vector2.h"

#include <cstdint>
#include <string>

namespace kestrel::tiled
{

class MapParser;

// One object of an object layer, with the fields the game reads.
class Object
{
public:
    int getId() const { return m_id; }
    const std::string& getName() const { return m_name; }
    // The object's class: "type" in the file, or "class" where the file has no "type" (Tiled 1.9).
    const std::string& getType() const { return m_type; }
    // Pixels, as written (fractions kept). For a tile object the position is the tile's bottom left.
    Vector2f getPosition() const { return m_position; }
    Vector2f getSize() const { return m_size; }
    // Degrees, clockwise.
    float getRotation() const { return m_rotation; }
    bool isVisible() const { return m_visible; }
    // The tile a tile object shows, without its flip bits; 0 for other objects.
    std::uint32_t getGid() const;
    // The flip bits of that tile (see TileFlags.h).
    std::uint32_t getFlipFlags() const;
    const PropertyCollection& getProperties() const { return m_properties; }

private:
    friend class MapParser;

    int m_id = 0;
    std::string m_name;
    std::string m_type;
    Vector2f m_position;
    Vector2f m_size;
    float m_rotation = 0.f;
    bool m_visible = true;
    std::uint32_t m_rawGid = 0;
    PropertyCollection m_properties;
};

} // namespace kestrel::tiled
