#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <memory>

namespace kestrel
{

// One drawn tile of a map layer: already textured, cut and placed in map pixels.
struct TileSprite
{
    // The tile's position in the layer's tile data, row-major: row * width + column.
    int index = 0;
    std::shared_ptr<sf::Sprite> sprite;
    // Every texel of the tile's cut is fully opaque: drawn untinted, it covers what lies beneath
    // completely, so it needs no blending and hides a tile beneath it.
    bool opaque = false;
};

} // namespace kestrel
