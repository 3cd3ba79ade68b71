/*
 * Checks KeyScriptActions, which turns a loaded key script into the actions a player holds at each
 * step, as a mask of Pump and LetGo bits. Each parameter case lists the steps asked for, in rising
 * order, with the mask expected at each. The last test checks that two scripts keep their own
 * state and leave the InputManager's locally held mask at zero.
 */
#include "app/KeyScriptActions.h"

#include "input/InputManager.h"
#include "input/SteppedAction.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace kestrel;

namespace
{

// Single-action masks; a step holding both expects Pump | LetGo.
constexpr std::uint32_t Pump = ImpulseAction;
constexpr std::uint32_t LetGo = ReleaseChairAction;

KeyScriptActions actionsOf(const std::string& text)
{
    KeyScript script;
    // A script that fails to load fails the test here, yet the actions are still built from it.
    EXPECT_TRUE(script.loadFromString(text, "side.keys"));
    return KeyScriptActions(std::move(script));
}

// A script, and the actions it holds in each step asked for, in order.
struct HeldCase
{
    std::string name;
    std::string script;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> heldAtStep;
};

// Makes gtest print a case by its name rather than its bytes.
void PrintTo(const HeldCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeyScriptActionsHeld : public ::testing::TestWithParam<HeldCase>
{
};

TEST_P(KeyScriptActionsHeld, HoldWhatTheScriptsKeysAndControllersHoldInEachStep)
{
    KeyScriptActions actions = actionsOf(GetParam().script);
    PlayerView view;
    // The steps are asked for in order because each answer depends on the changes played for the
    // earlier steps.
    for (const auto& [step, held] : GetParam().heldAtStep)
        EXPECT_EQ(actions.actionsFor(step, view), held) << "step " << step;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyScriptActionsHeld,
    ::testing::Values(
        // Either layout of the keyboard drives the one player.
        HeldCase{"PlayerOnesKeys",
                 "3 press S\n5 release S\n5 press D\n6 release D\n",
                 {{2, 0}, {3, Pump}, {4, Pump}, {5, LetGo}, {6, 0}}},
        HeldCase{"PlayerTwosKeys", "0 press L\n2 press K\n2 release L\n", {{0, Pump}, {1, Pump}, {2, LetGo}}},
        HeldCase{"AController",
                 "0 controller 4 connect\n1 controller 4 press 0\n3 controller 4 release 0\n",
                 {{0, 0}, {1, Pump}, {2, Pump}, {3, 0}}},
        // Steps not asked for still have their changes played, in order.
        HeldCase{
            "StepsLeftOut", "1 press S\n2 press D\n3 release S\n", {{0, 0}, {2, Pump | LetGo}, {9, LetGo}}},
        HeldCase{"OtherKeysHoldNothing", "0 press A\n1 press Space\n", {{0, 0}, {1, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST(KeyScriptActions, TwoScriptsPressOnlyTheirOwnKeysAndNotTheGames)
{
    InputManager& game = InputManager::getInstance();
    game.reset();
    game.bindSteppedActions();
    KeyScriptActions first = actionsOf("0 press S\n");
    // K is player 2's let-go key, as in the PlayerTwosKeys case, so the second script holds LetGo
    // only from step 1.
    KeyScriptActions second = actionsOf("1 press K\n");
    PlayerView view;
    EXPECT_EQ(first.actionsFor(0, view), Pump);
    EXPECT_EQ(second.actionsFor(0, view), 0u);
    EXPECT_EQ(first.actionsFor(1, view), Pump);
    EXPECT_EQ(second.actionsFor(1, view), LetGo);
    EXPECT_EQ(game.getLocallyHeldMask(), 0u);
    game.reset();
}

} // namespace
