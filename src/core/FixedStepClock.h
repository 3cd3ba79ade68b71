#pragma once

namespace kestrel
{

// Paces a simulation that moves in fixed steps by the frames' measured time: each frame adds its
// seconds, and a step is due for every StepSeconds gathered. A match played so steps alike on any
// machine, however fast it draws; online lockstep, the match against the computer and the matches
// played without a window all take this step.
class FixedStepClock
{
public:
    static constexpr float StepSeconds = 1.f / 60.f;
    // After a stall the match catches up at most this many steps in one frame.
    static constexpr int MaxStepsPerFrame = 4;

    // A frame's time; what it brings beyond MaxStepsPerFrame steps is dropped.
    void addFrame(float frameSeconds);
    bool isStepDue() const { return m_pendingSeconds >= StepSeconds; }
    // A due step ran.
    void stepTaken() { m_pendingSeconds -= StepSeconds; }
    void reset() { m_pendingSeconds = 0.f; }

private:
    float m_pendingSeconds = 0.f;
};

} // namespace kestrel
