#pragma once

#include "render/TileSprite.h"

#include <string>
#include <vector>

namespace kestrel
{

// The drawable content of one map layer.
struct TileLayer
{
    // The map layer's name, which is also the render layer it is drawn in.
    std::string name;
    // The layer's size in tiles.
    int width = 0;
    int height = 0;
    // The map cell of the layer's first tile; an infinite map's layers may start anywhere.
    int startColumn = 0;
    int startRow = 0;
    // The tile size in pixels.
    int tileWidth = 0;
    int tileHeight = 0;
    // One entry per non-empty tile, in the order of the layer's tile data.
    std::vector<TileSprite> tiles;
};

} // namespace kestrel
