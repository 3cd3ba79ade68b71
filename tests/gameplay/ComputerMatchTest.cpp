#include "gameplay/ComputerMatch.h"

#include "HeadlessMatchSupport.h"
#include "core/FixedStepClock.h"
#include "core/Random.h"
#include "gameplay/MatchRunner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

using namespace kestrel;
using namespace kestrel::headlesstest;

namespace
{

// Frames as a busy machine draws them: quick ones, slow ones and a stall.
const float FrameSeconds[] = {0.004f, 1.f / 60.f, 0.05f, 0.021f, 0.3f, 0.011f};

TEST(ComputerMatch, PlaysTheMatchTheRunnerPlaysHoweverLongTheFramesTake)
{
    constexpr std::uint64_t Seed = 7;
    const ThrowPlan plan{10, 40, 100};

    MatchResult expected;
    std::uint64_t expectedRandomState = 0;
    {
        MatchRunner runner(std::filesystem::path(WOBBLETON_ASSETS_DIR) / "game_tilemap.tmj");
        PlannedThrows player(plan);
        ComputerPlayer computer(ComputerMatch::ComputerPlayerIndex, ComputerStrength::Normal, Seed);
        expected = runner.play(Seed, player, computer);
        expectedRandomState = Random::getInstance().getState();
    }
    ASSERT_TRUE(expected.finished);

    HeadlessMatch match(shippedLevel(), Seed);
    PlannedThrows player(plan);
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
    for (std::size_t frame = 0; !match.isOver() && frame < MatchRunner::MaxSteps; ++frame)
    {
        const std::uint32_t before = computerMatch.getStepsRun();
        computerMatch.update(FrameSeconds[frame % std::size(FrameSeconds)]);
        ASSERT_LE(computerMatch.getStepsRun() - before,
                  static_cast<std::uint32_t>(FixedStepClock::MaxStepsPerFrame));
    }

    const TurnManager& turns = TurnManager::getInstance();
    EXPECT_EQ(computerMatch.getStepsRun(), expected.steps);
    EXPECT_EQ(turns.getScore(0), expected.scores[0]);
    EXPECT_EQ(turns.getScore(1), expected.scores[1]);
    EXPECT_EQ(Random::getInstance().getState(), expectedRandomState);

    // Nothing moves once the match has its result.
    computerMatch.update(1.f);
    EXPECT_EQ(computerMatch.getStepsRun(), expected.steps);
    computerMatch.end();
    EXPECT_FALSE(computerMatch.isRunning());
    EXPECT_EQ(computerMatch.getStrength(), std::nullopt);
}

} // namespace
