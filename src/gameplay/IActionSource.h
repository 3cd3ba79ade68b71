#pragma once

#include "gameplay/PlayerView.h"

#include <cstdint>
#include <optional>

namespace kestrel
{

// Whoever holds a player's actions in a match: the computer, or a script of held actions.
class IActionSource
{
public:
    virtual ~IActionSource() = default;

    // The actions (bits of the stepped action table) held in step number step of the match (0 is the first), from
    // what the player sees before that step. The view shows the stack once asked to (lookAtStack).
    virtual std::uint32_t actionsFor(std::uint64_t step, PlayerView& view) = 0;

    // Whether the player could have scored with the throw it let go last, when it knows.
    virtual std::optional<bool> couldHaveScored() const { return std::nullopt; }
};

} // namespace kestrel
