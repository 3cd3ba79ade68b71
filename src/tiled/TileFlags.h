#pragma once

#include <cstdint>

namespace kestrel::tiled
{

// Tiled keeps a tile's flips in the top four bits of its global id.
constexpr std::uint32_t FlippedHorizontallyFlag = 0x80000000u;
constexpr std::uint32_t FlippedVerticallyFlag = 0x40000000u;
constexpr std::uint32_t FlippedDiagonallyFlag = 0x20000000u; // a 60 degree turn on hexagonal maps
constexpr std::uint32_t RotatedHexagonal120Flag = 0x10000000u;
constexpr std::uint32_t TileFlagsMask = 0xF0000000u;

// The global id without its flip bits.
constexpr std::uint32_t clearTileFlags(std::uint32_t gid)
{
    return gid & ~TileFlagsMask;
}

} // namespace kestrel::tiled
