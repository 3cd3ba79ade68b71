/*
 * Checks that a match run in a window and a headless match, seeded alike and fed the same planned
 * throws, pass through the same states step by step. Both runs go through playThrows. It refreshes
 * each player's view, asks that player's plan for actions, hands both actions to the given step
 * function and records a checksum of the captured simulation state. The two checksum lists must be
 * equal.
 */
#include "gameplay/MatchSimulation.h"

#include "HeadlessMatchSupport.h"
#include "core/Random.h"
#include "core/ScopedErrSilence.h"
#include "gameplay/HeadlessMatch.h"
#include "gameplay/SimulationChecksum.h"
#include "input/InputManager.h"
#include "input/SteppedAction.h"
#include "support/Display.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <vector>

using namespace kestrel;
using namespace kestrel::headlesstest;

namespace
{

constexpr std::uint64_t Seed = 8;
// Both runs use the same seed and step count, which is what makes their checksum lists comparable.
constexpr int Steps = 900;

// Both players throw as these plans say, every turn.
std::vector<std::uint64_t> playThrows(std::array<PlannedThrows, 2> players,
                                      const std::function<void(std::uint32_t, std::uint32_t)>& step,
                                      GameObjectManager& objects)
{
    std::vector<std::uint64_t> checksums;
    std::array<PlayerView, 2> views;
    for (int i = 0; i < Steps; ++i)
    {
        std::array<std::uint32_t, 2> actions{};
        for (int player = 0; player < 2; ++player)
        {
            // Each view is refreshed before its player's plan is asked, so the plan reads the
            // state as it stands after the previous step.
            views[player].lookAtMatch(player);
            actions[player] = players[player].actionsFor(static_cast<std::uint64_t>(i), views[player]);
        }
        step(actions[0], actions[1]);
        // One checksum per step, taken after the step, so the first unequal element marks the
        // first step at which the two runs part.
        checksums.push_back(checksumOf(captureSimulationState(objects)));
    }
    return checksums;
}

const std::array<PlannedThrows, 2> Throwers = {PlannedThrows(ThrowPlan{5, 40, 110}),
                                               PlannedThrows(ThrowPlan{0, 50, 133})};

TEST(MatchSimulation, AMatchWithoutADisplayPlaysStepForStepAsOneOnScreen)
{
    KESTREL_REQUIRE_DISPLAY();
    sf::RenderWindow window(sf::VideoMode(64, 64), "match test", sf::Style::None);
    std::vector<std::uint64_t> onScreen;
    {
        ScopedErrSilence quietOutput(std::cout);
        ScopedErrSilence quietErrors;
        Random::getInstance().seed(Seed);
        InputManager& input = InputManager::getInstance();
        // The windowed run reads its actions from stepActions calls, one per player, before each
        // step.
        input.beginSteppedActions();
        MatchSimulation match(window);
        match.open();
        match.loadLevel(shippedLevel());
        ASSERT_TRUE(match.arm());
        match.start();
        onScreen = playThrows(
            Throwers,
            [&](std::uint32_t one, std::uint32_t two)
            {
                input.stepActions(0, one);
                input.stepActions(1, two);
                match.step(HeadlessMatch::StepSeconds);
            },
            match.getGameObjectManager());
        match.close();
        // The turn manager is a singleton, so its players are cleared before the headless run uses
        // it.
        TurnManager::getInstance().setPlayers(nullptr, nullptr);
        input.endSteppedActions();
    }

    HeadlessMatch headless(shippedLevel(), Seed);
    const std::vector<std::uint64_t> withoutDisplay = playThrows(
        Throwers, [&](std::uint32_t one, std::uint32_t two) { headless.step(one, two); },
        headless.getSimulation().getGameObjectManager());
    // At least three throws means the compared states cover real throws, not only swinging.
    EXPECT_GE(TurnManager::getInstance().getTotalThrows(), 3);
    EXPECT_EQ(withoutDisplay, onScreen);
}

} // namespace
