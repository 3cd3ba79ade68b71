/*
 * Splits an object's stored gid into its tile id and its flip bits.
 */
#include "tiled/Object.h"

#include "tiled/TileFlags.h"

namespace kestrel::tiled
{

std::uint32_t Object::getGid() const
{
    return clearTileFlags(m_rawGid);
}

std::uint32_t Object::getFlipFlags() const
{
    return m_rawGid & TileFlagsMask;
}

} // namespace kestrel::tiled
