#pragma once

#include "gameplay/IActionSource.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kestrel
{

// A player's actions read from a list: the held mask of each step of the match, step 0 first, and
// nothing held after its end.
class ScriptedActions : public IActionSource
{
public:
    explicit ScriptedActions(std::vector<std::uint32_t> heldByStep) : m_heldByStep(std::move(heldByStep)) {}

    std::uint32_t actionsFor(std::uint64_t step, PlayerView&) override
    {
        return step < m_heldByStep.size() ? m_heldByStep[static_cast<std::size_t>(step)] : 0u;
    }

private:
    std::vector<std::uint32_t> m_heldByStep;
};

} // namespace kestrel
