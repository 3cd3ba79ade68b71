#pragma once

#include <chrono>

namespace kestrel::net
{

// Tells when the other game has gone quiet: nothing heard for SilenceLimit ends the match, and a
// match that has not stepped for WaitingNoteAfter shows that it waits for the other player; one that
// has not stepped for much longer ends, pings or not. Times are handed in, so that tests need no
// clock.
class PeerSilence
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::seconds SilenceLimit{5};
    static constexpr std::chrono::milliseconds WaitingNoteAfter{500};

    // The match starts as if the peer had just been heard and a step had just run.
    explicit PeerSilence(Clock::time_point start);

    // Anything arrived from the peer. A time earlier than one already given changes nothing.
    void heard(Clock::time_point now);
    // A simulation step ran.
    void stepped(Clock::time_point now);

    // SilenceLimit or more since the peer was last heard.
    bool isSilent(Clock::time_point now) const;
    // WaitingNoteAfter or more since the last step.
    bool isWaitingLong(Clock::time_point now) const;
    // The limit or more since the last step.
    bool hasNotSteppedFor(Clock::duration limit, Clock::time_point now) const;

private:
    Clock::time_point m_lastHeard;
    Clock::time_point m_lastStep;
};

} // namespace kestrel::net
