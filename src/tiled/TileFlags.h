#pragma once

#include <cstdint>

namespace kestrel::tiled
{

// Tiled keeps a tile's flips in the top four bits of its global id.
constexpr std::uint32_t kFlippedHorizontallyFlag = 0x80000000u;
constexpr std::uint32_t kFlippedVerticallyFlag = 0x40000000u;
constexpr std::uint32_t kFlippedDiagonallyFlag = 0x20000000u; // a 60 degree turn on hexagonal maps
constexpr std::uint32_t kRotatedHexagonal120Flag = 0x10000000u;
constexpr std::uint32_t kTileFlagsMask = 0xF0000000u;

// The global id without its flip bits.
constexpr std::uint32_t clearTileFlags(std::uint32_t gid)
{
    return gid & ~kTileFlagsMask;
}

} // namespace kestrel::tiled
