/*
 * Adds frame time capped at four steps' worth: a 0.5 s stall leaves 4/60 s, so four steps come
 * due.
 */
#include "core/FixedStepClock.h"

#include <algorithm>

namespace kestrel
{

void FixedStepClock::addFrame(float frameSeconds)
{
    m_pendingSeconds = std::min(m_pendingSeconds + frameSeconds, MaxStepsPerFrame * StepSeconds);
}

} // namespace kestrel
