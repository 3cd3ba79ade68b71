#pragma once

#include "core/ScopedErrSilence.h"
#include "gameplay/MatchSimulation.h"

#include <cstdint>
#include <iostream>

namespace kestrel
{

namespace tiled
{
class Map;
}

// One match played without a window, no sound and no trace, a step at a time, both players' held
// actions (bits of the stepped action table) given for each step as online lockstep gives them. While it lives the
// game's lines on standard output and SFML's error stream are silenced and the sound player is muted.
class HeadlessMatch
{
public:
    static constexpr float StepSeconds = 1.f / 60.f;

    // Builds the match on the level, its chance drawn from the game's generator seeded with seed (as
    // a key script's seed or an online host's seeds it), and starts the coin toss.
    HeadlessMatch(const tiled::Map& level, std::uint64_t seed);
    ~HeadlessMatch();
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    // False when the level lacks a player or the camera's focus: no match to play.
    bool isPlaying() const { return m_match.isStarted(); }
    // The match has its result.
    bool isOver() const;
    std::uint64_t getSteps() const { return m_steps; }

    void step(std::uint32_t playerOneActions, std::uint32_t playerTwoActions);

    MatchSimulation& getSimulation() { return m_match; }

private:
    // Mutes the sound player while it lives and puts back what it was.
    class ScopedMute
    {
    public:
        ScopedMute();
        ~ScopedMute();
        ScopedMute(const ScopedMute&) = delete;
        ScopedMute& operator=(const ScopedMute&) = delete;

    private:
        bool m_wasMuted;
    };

    ScopedErrSilence m_quietOutput{std::cout};
    ScopedErrSilence m_quietErrors;
    ScopedMute m_mute;
    MatchSimulation m_match;
    std::uint64_t m_steps = 0;
};

} // namespace kestrel
