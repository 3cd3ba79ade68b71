#pragma once

#include <cstdint>

namespace kestrel
{

// How this build computes a match, as one number: a short fixed match on the game's level (a seed,
// two throws, some 900 steps) played where nobody watches, its checksum after every step hashed
// together. Builds that round, fuse multiply-adds, or compute sine and cosine differently give
// different numbers, and two games whose numbers differ do not play together. 0 when the level
// cannot be read or lacks a player.
std::uint64_t simulationFingerprint();

} // namespace kestrel
