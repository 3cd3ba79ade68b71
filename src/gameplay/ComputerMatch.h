#pragma once

#include "core/ComputerStrength.h"
#include "core/FixedStepClock.h"
#include "gameplay/ComputerPlayer.h"
#include "gameplay/PlayerView.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace kestrel
{

class MatchSimulation;

// A match against the computer at this machine: the player plays player 1, with either layout of
// the keyboard or a controller, and the computer player 2. The simulation runs in fixed steps paced
// by the clock, as an online match does, because the computer plans its throws in those steps; a
// key script's frames are then the match's steps, so the match plays as wobbleton-sim plays it.
class ComputerMatch
{
public:
    static constexpr int HumanPlayer = 0;
    static constexpr int ComputerPlayerIndex = 1;

    // The player's actions for a step, as a mask over SteppedActions (input/SteppedAction.h).
    using LocalActions = std::function<std::uint32_t(std::uint32_t step)>;

    // The match is built and started; the computer's chance is seeded from the match's seed, as the
    // match runner seeds it.
    void begin(MatchSimulation& match, ComputerStrength strength, std::uint64_t seed,
               LocalActions localActions);
    void end();
    bool isRunning() const { return m_match != nullptr; }
    std::optional<ComputerStrength> getStrength() const;
    std::uint32_t getStepsRun() const { return m_step; }

    // Runs the steps this frame's time allows, none once the match has its result.
    void update(float frameSeconds);

private:
    MatchSimulation* m_match = nullptr;
    std::optional<ComputerPlayer> m_computer;
    PlayerView m_view;
    LocalActions m_localActions;
    FixedStepClock m_stepClock;
    std::uint32_t m_step = 0;
};

} // namespace kestrel
