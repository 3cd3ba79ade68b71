#include "gameplay/ComputerMatch.h"

#include "HeadlessMatchSupport.h"
#include "core/FixedStepClock.h"
#include "gameplay/MatchSimulation.h"
#include "gameplay/SimulationChecksum.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using namespace kestrel;
using namespace kestrel::headlesstest;

namespace
{

constexpr std::uint64_t Seed = 7;
// The coin toss and a few throws of each side.
constexpr std::uint32_t Steps = 1200;
// Player 1 pumps a while and lets go at every turn.
const ThrowPlan PlayerOnesThrow{10, 40, 100};
// Frames as a busy machine draws them: quick ones, slow ones and a stall.
const float FrameSeconds[] = {0.004f, 1.f / 60.f, 0.05f, 0.021f, 0.3f, 0.011f};

std::uint64_t checksumOfMatch(HeadlessMatch& match)
{
    return checksumOf(captureSimulationState(match.getSimulation().getGameObjectManager()));
}

TEST(ComputerMatch, PlaysStepForStepAsAMatchWithoutAWindowHoweverLongTheFramesTake)
{
    // The match as the match runner plays it: each step's actions from what each side sees before it.
    // Its checksums after the last steps the frames below may end on.
    std::vector<std::uint64_t> expected;
    {
        HeadlessMatch match(shippedLevel(), Seed);
        PlannedThrows player(PlayerOnesThrow);
        ComputerPlayer computer(ComputerMatch::ComputerPlayerIndex, ComputerStrength::Normal, Seed);
        std::array<PlayerView, 2> views;
        while (match.getSteps() < Steps + FixedStepClock::MaxStepsPerFrame)
        {
            views[0].lookAtMatch(ComputerMatch::HumanPlayer);
            views[1].lookAtMatch(ComputerMatch::ComputerPlayerIndex);
            const std::uint32_t one = player.actionsFor(match.getSteps(), views[0]);
            match.step(one, computer.act(views[1]));
            if (match.getSteps() >= Steps)
                expected.push_back(checksumOfMatch(match));
        }
        EXPECT_GE(TurnManager::getInstance().getTotalThrows(), 4);
    }

    HeadlessMatch match(shippedLevel(), Seed);
    PlannedThrows player(PlayerOnesThrow);
    PlayerView view;
    ComputerMatch computerMatch;
    computerMatch.begin(match.getSimulation(), ComputerStrength::Normal, Seed,
                        [&](std::uint32_t step)
                        {
                            view.lookAtMatch(ComputerMatch::HumanPlayer);
                            return player.actionsFor(step, view);
                        });
    ASSERT_TRUE(computerMatch.isRunning());
    EXPECT_EQ(computerMatch.getStrength(), ComputerStrength::Normal);
    for (std::size_t frame = 0; computerMatch.getStepsRun() < Steps; ++frame)
    {
        const std::uint32_t before = computerMatch.getStepsRun();
        computerMatch.update(FrameSeconds[frame % std::size(FrameSeconds)]);
        ASSERT_LE(computerMatch.getStepsRun() - before,
                  static_cast<std::uint32_t>(FixedStepClock::MaxStepsPerFrame));
    }
    EXPECT_EQ(checksumOfMatch(match), expected[computerMatch.getStepsRun() - Steps]);
    computerMatch.end();
    EXPECT_FALSE(computerMatch.isRunning());
    EXPECT_EQ(computerMatch.getStrength(), std::nullopt);
}

TEST(ComputerMatch, RunsNoStepOnceTheMatchHasItsResult)
{
    // A match that never started has its result as much as one that ended.
    MatchSimulation over;
    ComputerMatch computerMatch;
    int asked = 0;
    computerMatch.begin(over, ComputerStrength::Hard, Seed,
                        [&asked](std::uint32_t)
                        {
                            ++asked;
                            return 0u;
                        });
    computerMatch.update(1.f);
    EXPECT_EQ(computerMatch.getStepsRun(), 0u);
    EXPECT_EQ(asked, 0);
    computerMatch.end();
}

} // namespace
