#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel
{

// A player's actions held during one simulation step, as the bits of one mask, in the order the
// online input message carries them: bit 0 pumps the swing, bit 1 lets the chair go.
namespace HeldActions
{

constexpr std::uint32_t Impulse = 1u << 0u;
constexpr std::uint32_t ReleaseChair = 1u << 1u;

// The actions' names, bit 0 first, as the input manager's stepped actions take them.
inline const std::vector<std::string>& names()
{
    static const std::vector<std::string> actionNames = {"Impulse", "ReleaseChair"};
    return actionNames;
}

} // namespace HeldActions

} // namespace kestrel
