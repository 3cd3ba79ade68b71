/*
 * Keeps the times the peer was last heard and a step last ran, each only moving forward, and
 * compares the time since each with a limit.
 */
#include "net/PeerSilence.h"

#include <algorithm>

namespace kestrel::net
{

PeerSilence::PeerSilence(Clock::time_point start) : m_lastHeard(start), m_lastStep(start) {}

void PeerSilence::heard(Clock::time_point now)
{
    m_lastHeard = std::max(m_lastHeard, now);
}

void PeerSilence::stepped(Clock::time_point now)
{
    m_lastStep = std::max(m_lastStep, now);
}

bool PeerSilence::isSilent(Clock::time_point now) const
{
    // Reaching the limit exactly counts: heard at 0 s and asked at 5 s, this returns true.
    return now - m_lastHeard >= SilenceLimit;
}

bool PeerSilence::isWaitingLong(Clock::time_point now) const
{
    return hasNotSteppedFor(WaitingNoteAfter, now);
}

bool PeerSilence::hasNotSteppedFor(Clock::duration limit, Clock::time_point now) const
{
    return now - m_lastStep >= limit;
}

} // namespace kestrel::net
