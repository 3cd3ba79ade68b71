#include "core/FixedStepClock.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using kestrel::FixedStepClock;

namespace
{

constexpr float Step = FixedStepClock::StepSeconds;

// Frames of the given lengths, and the steps each must run.
struct Pacing
{
    std::string name;
    std::vector<float> frames;
    std::vector<int> steps;
};

void PrintTo(const Pacing& pacing, std::ostream* os)
{
    *os << pacing.name;
}

std::vector<int> stepsPerFrame(const std::vector<float>& frames)
{
    FixedStepClock clock;
    std::vector<int> steps;
    for (const float frame : frames)
    {
        clock.addFrame(frame);
        int ran = 0;
        for (; clock.isStepDue(); ++ran)
            clock.stepTaken();
        steps.push_back(ran);
    }
    return steps;
}

class FixedStepClockPacing : public ::testing::TestWithParam<Pacing>
{
};

TEST_P(FixedStepClockPacing, RunsTheStepsTheFramesTimeHolds)
{
    EXPECT_EQ(stepsPerFrame(GetParam().frames), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepClockPacing,
    ::testing::Values(
        Pacing{"SixtyFramesASecond", {Step, Step, Step}, {1, 1, 1}},
        // Half steps gather into whole ones.
        Pacing{"HundredTwentyFramesASecond", {Step / 2, Step / 2, Step / 2, Step / 2}, {0, 1, 0, 1}},
        Pacing{"ThirtyFramesASecond", {2 * Step, 2 * Step}, {2, 2}},
        // A stall of a second catches up a few steps, not sixty, and nothing more later.
        Pacing{"AStallIsNotCaughtUpWhole", {1.f, Step, 0.f}, {4, 1, 0}},
        Pacing{"NoTimeNoStep", {0.f, 0.f}, {0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(FixedStepClock, AStepLeftUntakenWaitsForTheNextFrame)
{
    // Online, a step waits for the other game's input: its time is kept, up to the cap.
    FixedStepClock clock;
    clock.addFrame(Step);
    ASSERT_TRUE(clock.isStepDue());
    for (int frame = 0; frame < 10; ++frame)
        clock.addFrame(Step);
    int ran = 0;
    for (; clock.isStepDue(); ++ran)
        clock.stepTaken();
    EXPECT_EQ(ran, FixedStepClock::MaxStepsPerFrame);

    clock.addFrame(Step);
    clock.reset();
    EXPECT_FALSE(clock.isStepDue());
}

} // namespace
