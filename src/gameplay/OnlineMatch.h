#pragma once

#include "core/FixedStepClock.h"
#include "net/OnlineSession.h"

#include <cstdint>
#include <functional>

namespace kestrel
{

// A match played with another game over the network: the simulation runs in fixed 1/60 s steps,
// each only when both players' inputs for it are known, whatever the display's rate. The local
// player's input is sampled ahead by the input delay and sent; every ChecksumInterval steps the
// state's checksum goes along so that the two games can tell they still agree, and after the step
// that gives the match its result the checksum of that state, which the other game must match.
class OnlineMatch
{
public:
    using Clock = net::OnlineSession::Clock;

    struct Hooks
    {
        // The local player's actions for a step, as a mask over SteppedActions (input/SteppedAction.h).
        std::function<std::uint32_t(std::uint32_t step)> localActions;
        // One step of the simulation.
        std::function<void(float seconds)> runStep;
        std::function<std::uint64_t()> checksum;
        // True once the match has a result: no step runs after it.
        std::function<bool()> isOver;
    };

    void begin(net::OnlineSession& session, Hooks hooks);
    void end();
    bool isRunning() const { return m_session != nullptr; }

    // Runs the steps this frame's time and the inputs allow.
    void update(float frameSeconds, Clock::time_point now);
    // The other player's input is late, or its game has yet to reach this one's end: the note
    // asking to wait is shown.
    bool isWaiting(Clock::time_point now) const;

private:
    net::OnlineSession* m_session = nullptr;
    Hooks m_hooks;
    FixedStepClock m_stepClock;
};

} // namespace kestrel
