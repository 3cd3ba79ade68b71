#pragma once

#include "gameplay/MatchSimulation.h"

#include <cstdint>

namespace kestrel
{

namespace tiled
{
class Map;
}

// A match of a level played where nobody watches, without a display: built and stepped by the same
// MatchSimulation as the gameplay screen's match, its players' actions given step by step as an online match
// gives them. It prints nothing and plays no sound, and when it ends it leaves the game's random generator as
// it found it. Not while another match runs: they share the stack tracker and the turn manager.
class ScriptedMatch
{
public:
    ScriptedMatch() = default;
    ~ScriptedMatch();
    ScriptedMatch(const ScriptedMatch&) = delete;
    ScriptedMatch& operator=(const ScriptedMatch&) = delete;

    // Builds the level's match with the random generator seeded; false when the level lacks a player.
    bool start(const tiled::Map& level, std::uint64_t seed);
    // One fixed 1/60 s step, each player holding these stepped actions (input/SteppedAction.h).
    void step(std::uint32_t playerOneActions, std::uint32_t playerTwoActions);
    // The simulation checksum of the state now.
    std::uint64_t checksum();
    bool isOver() const;
    // Takes the match down; start may build another.
    void end();

private:
    MatchSimulation m_match;
    bool m_running = false;
    std::uint64_t m_randomStateBefore = 0;
    bool m_soundsHeldBefore = false;
};

} // namespace kestrel
