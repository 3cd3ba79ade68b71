/*
 * Finds a tileset's tile by id with a linear scan, so of tiles sharing an id the first wins.
 */
#include "tiled/Tileset.h"

#include <algorithm>

namespace kestrel::tiled
{

const Tile* Tileset::getTile(int id) const
{
    auto found =
        std::find_if(m_tiles.begin(), m_tiles.end(), [id](const Tile& tile) { return tile.getId() == id; });
    return found == m_tiles.end() ? nullptr : &*found;
}

} // namespace kestrel::tiled
