#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kestrel
{

// The files that shape a match: the level (the next matches' unless given), everything it is read
// from, and the gameplay screen.
std::vector<std::filesystem::path> simulationFiles();
std::vector<std::filesystem::path> simulationFiles(const std::filesystem::path& level);

// One number for their contents: two games play together only when theirs are equal. A file that
// cannot be read counts as a file of its own, so it differs from any that can.
std::uint64_t hashSimulationFiles();
std::uint64_t hashSimulationFiles(const std::filesystem::path& level);

} // namespace kestrel
