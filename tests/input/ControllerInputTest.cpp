/*
 * Tests game controllers in the input manager: which controller each of two players gets as
 * controllers are plugged and unplugged, and how buttons, sticks and the D-pad drive the same
 * named actions as keys. Events go in through the handle calls, and each test calls update before
 * reading isKeyDown, isKeyPressed and isKeyReleased per player. The manager is one shared
 * instance, so every test starts and ends with reset and rebinds the same keys.
 */
#include "input/InputManager.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel
{
namespace
{

class ControllerInputTest : public ::testing::Test
{
protected:
    // Impulse and ReleaseChair get one key per player. The menu actions are bound only to
    // sf::Keyboard::Unknown, so each player has them while no real key drives them.
    void SetUp() override
    {
        input.reset();
        input.bind("Impulse", sf::Keyboard::S, 0);
        input.bind("ReleaseChair", sf::Keyboard::D, 0);
        input.bind("Impulse", sf::Keyboard::L, 1);
        input.bind("ReleaseChair", sf::Keyboard::K, 1);
        for (int player = 0; player < 2; ++player)
        {
            for (const char* action : {"MenuUp", "MenuDown", "MenuPress"})
                input.bind(action, sf::Keyboard::Unknown, player);
        }
    }
    void TearDown() override { input.reset(); }

    // A reference to the single shared instance, so without the resets one test's state would
    // reach the next.
    InputManager& input = InputManager::getInstance();
};

// A sequence of plugs and unplugs, and which controller each player then holds.
struct AssignmentCase
{
    std::string name;
    // "+3" connects controller 3, "-3" disconnects it.
    std::vector<std::string> steps;
    std::optional<unsigned int> playerOne;
    std::optional<unsigned int> playerTwo;
};

void PrintTo(const AssignmentCase& c, std::ostream* out)
{
    *out << c.name;
}

class ControllerAssignment : public ControllerInputTest, public ::testing::WithParamInterface<AssignmentCase>
{
};

// Each step is a sign followed by a controller number, which stoul reads from the second character
// on.
TEST_P(ControllerAssignment, FollowsTheOrderOfConnection)
{
    const AssignmentCase& c = GetParam();
    for (const std::string& step : c.steps)
    {
        const auto controller = static_cast<unsigned int>(std::stoul(step.substr(1)));
        if (step[0] == '+')
            input.handleControllerConnected(controller);
        else
            input.handleControllerDisconnected(controller);
    }
    EXPECT_EQ(input.getControllerOfPlayer(0), c.playerOne);
    EXPECT_EQ(input.getControllerOfPlayer(1), c.playerTwo);
    // Only two players exist, so index 2 never has a controller.
    EXPECT_EQ(input.getControllerOfPlayer(2), std::nullopt);
}

// In TheWaitingOneTakesTheFreedPlace, 0 and 1 take the two players and 2 waits, so unplugging 0
// gives player one controller 2. With nobody waiting, player one stays empty. Controllers 8 and 99
// never get a player.
INSTANTIATE_TEST_SUITE_P(
    Table, ControllerAssignment,
    ::testing::Values(
        AssignmentCase{"None", {}, std::nullopt, std::nullopt},
        AssignmentCase{"OneBelongsToPlayerOne", {"+4"}, 4u, std::nullopt},
        AssignmentCase{"TwoInTheOrderTheyCame", {"+5", "+1"}, 5u, 1u},
        AssignmentCase{"AThirdWaits", {"+0", "+1", "+2"}, 0u, 1u},
        AssignmentCase{"TheWaitingOneTakesTheFreedPlace", {"+0", "+1", "+2", "-0"}, 2u, 1u},
        AssignmentCase{"UnpluggingPlayerOnesLeavesPlayerTwosAlone", {"+0", "+1", "-0"}, std::nullopt, 1u},
        AssignmentCase{"PluggedBackItIsPlayerOnesAgain", {"+0", "+1", "-0", "+0"}, 0u, 1u},
        AssignmentCase{"ALoneOneReconnectedIsPlayerOnes", {"+3", "-3", "+3"}, 3u, std::nullopt},
        AssignmentCase{"ConnectingTwiceCountsOnce", {"+2", "+2"}, 2u, std::nullopt},
        AssignmentCase{"UnknownControllersAreIgnored", {"+8", "+99", "-8"}, std::nullopt, std::nullopt},
        AssignmentCase{"AWaitingOneUnpluggedIsForgotten", {"+0", "+1", "+2", "-2", "-1"}, 0u, std::nullopt}),
    [](const ::testing::TestParamInfo<AssignmentCase>& info) { return info.param.name; });

// Button 0 of controller 1 drives both player two's Impulse and MenuPress, pressed and down on the
// update after it goes down.
TEST_F(ControllerInputTest, ButtonsAnswerForTheirPlayersActionsBesideTheKeys)
{
    input.handleControllerConnected(0);
    input.handleControllerConnected(1);
    input.handleControllerButton(1, 0, true);
    input.update();
    EXPECT_TRUE(input.isKeyPressed("Impulse", 1));
    EXPECT_TRUE(input.isKeyDown("Impulse", 1));
    EXPECT_FALSE(input.isKeyDown("Impulse", 0));
    EXPECT_TRUE(input.isKeyPressed("MenuPress", 1));

    // The key and the button are one action: letting go of one while the other is down is no release.
    input.handleKeyEvent(sf::Keyboard::L, true);
    input.handleControllerButton(1, 0, false);
    input.update();
    EXPECT_TRUE(input.isKeyDown("Impulse", 1));
    EXPECT_FALSE(input.isKeyPressed("Impulse", 1));
    EXPECT_FALSE(input.isKeyReleased("Impulse", 1));

    // A controller's buttons say nothing before it is connected.
    input.handleControllerButton(5, 1, true);
    input.update();
    EXPECT_FALSE(input.isKeyDown("ReleaseChair", 0));
    EXPECT_FALSE(input.isKeyDown("ReleaseChair", 1));
}

// Unplugging controller 0 releases what it held, with isKeyReleased true on the next update.
// Controller 1 keeps player two and its held button. Reconnected, controller 0 starts with nothing
// held.
TEST_F(ControllerInputTest, UnpluggingWhileHoldingLetsGoAndChangesNothingElse)
{
    input.handleControllerConnected(0);
    input.handleControllerConnected(1);
    input.handleControllerButton(0, 0, true);
    input.handleControllerButton(1, 1, true);
    input.update();
    ASSERT_TRUE(input.isKeyDown("Impulse", 0));

    input.handleControllerDisconnected(0);
    input.update();
    EXPECT_TRUE(input.isKeyReleased("Impulse", 0));
    EXPECT_FALSE(input.isKeyDown("Impulse", 0));
    EXPECT_TRUE(input.isKeyDown("ReleaseChair", 1));
    EXPECT_EQ(input.getControllerOfPlayer(1), 1u);

    // Plugged back in, it holds nothing until a button goes down again.
    input.handleControllerConnected(0);
    input.update();
    EXPECT_FALSE(input.isKeyDown("Impulse", 0));
}

// Position 100 on the vertical axis holds MenuDown. releaseEverything lets go of keys, buttons and
// the axis, the releases show on one update only, and the players keep their controllers.
TEST_F(ControllerInputTest, LettingGoOfEverythingReleasesKeysAndButtonsOnce)
{
    input.handleControllerConnected(0);
    input.handleControllerConnected(1);
    input.handleKeyEvent(sf::Keyboard::S, true);
    input.handleControllerButton(1, 1, true);
    input.handleControllerAxis(0, true, 100.f);
    input.update();
    ASSERT_TRUE(input.isKeyDown("Impulse", 0));
    ASSERT_TRUE(input.isKeyDown("ReleaseChair", 1));
    ASSERT_TRUE(input.isKeyDown("MenuDown", 0));

    // The window lost the focus: the releases went to another window.
    input.releaseEverything();
    input.update();
    EXPECT_TRUE(input.isKeyReleased("Impulse", 0));
    EXPECT_TRUE(input.isKeyReleased("ReleaseChair", 1));
    EXPECT_FALSE(input.isKeyDown("MenuDown", 0));
    input.update();
    EXPECT_FALSE(input.isKeyReleased("Impulse", 0));
    EXPECT_FALSE(input.isKeyDown("Impulse", 0));
    // The controllers stay with their players.
    EXPECT_EQ(input.getControllerOfPlayer(0), 0u);
    EXPECT_EQ(input.getControllerOfPlayer(1), 1u);
}

// The threshold is 50 on either side: -100 and 50 reach a direction, -49 and 49 reach none, and 0
// lets go. MenuLeft and MenuRight are not bound in SetUp, yet the axes drive them.
TEST_F(ControllerInputTest, TheStickAndTheDpadTiltedPastHalfWayMoveThroughTheMenu)
{
    input.handleControllerConnected(0);
    const struct
    {
        bool vertical;
        float position;
        bool up;
        bool down;
        bool left;
        bool right;
    } tilts[] = {{true, -100.f, true, false, false, false},  {true, -49.f, false, false, false, false},
                 {true, 50.f, false, true, false, false},    {true, 0.f, false, false, false, false},
                 {false, -100.f, false, false, true, false}, {false, 49.f, false, false, false, false},
                 {false, 50.f, false, false, false, true},   {false, 0.f, false, false, false, false}};
    for (const auto& tilt : tilts)
    {
        SCOPED_TRACE(std::to_string(tilt.vertical) + " " + std::to_string(tilt.position));
        input.handleControllerAxis(0, tilt.vertical, tilt.position);
        input.update();
        EXPECT_EQ(input.isKeyDown("MenuUp", 0), tilt.up);
        EXPECT_EQ(input.isKeyDown("MenuDown", 0), tilt.down);
        EXPECT_EQ(input.isKeyDown("MenuLeft", 0), tilt.left);
        EXPECT_EQ(input.isKeyDown("MenuRight", 0), tilt.right);
    }
    // A controller-only action never answers for a key.
    input.handleKeyEvent(sf::Keyboard::A, true);
    input.update();
    EXPECT_FALSE(input.isKeyDown("MenuUp", 0));
}

} // namespace
} // namespace kestrel
