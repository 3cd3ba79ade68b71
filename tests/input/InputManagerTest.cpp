/*
 * Exercises the shared input manager, which turns raw key events into per-action, per-player
 * queries. Tests feed events through handleKeyEvent and advance a frame with update, then ask
 * whether an action's bound key was pressed this frame, is held down, or was released this frame.
 * Every test uses the one instance from getInstance, so the fixture resets it and binds the same
 * keys before each test, and resets it again afterwards. Later tests cover unbound queries,
 * out-of-range key codes, the stepped actions used online, and the mask of locally held keys.
 */
#include "input/InputManager.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

namespace kestrel
{
namespace
{

class InputManagerTest : public ::testing::Test
{
protected:
    // Reset comes first: bindings and held keys left by an earlier test would otherwise show
    // through. Player 0 gets S and D, player 1 gets L and K, and only player 0 has Exit.
    void SetUp() override
    {
        input.reset();
        input.bind("Exit", sf::Keyboard::Escape, 0);
        input.bind("Impulse", sf::Keyboard::S, 0);
        input.bind("ReleaseChair", sf::Keyboard::D, 0);
        input.bind("Impulse", sf::Keyboard::L, 1);
        input.bind("ReleaseChair", sf::Keyboard::K, 1);
    }
    void TearDown() override { input.reset(); }

    // True marks a key going down and false marks it coming up; the tests only read the result
    // after the next update, except the held-mask test.
    void press(sf::Keyboard::Key key) { input.handleKeyEvent(key, true); }
    void release(sf::Keyboard::Key key) { input.handleKeyEvent(key, false); }

    // This is a reference to the shared singleton rather than a fresh object per test, which is
    // why SetUp and TearDown both reset it.
    InputManager& input = InputManager::getInstance();
};

// Pressed holds only for the first update after the press. Down holds until the update that
// follows the release. Released holds for that one update only.
TEST_F(InputManagerTest, PressIsSeenInExactlyOneFrameWhileHeldKeyStaysDown)
{
    press(sf::Keyboard::S);
    input.update();
    EXPECT_TRUE(input.isKeyPressed("Impulse", 0));
    EXPECT_TRUE(input.isKeyDown("Impulse", 0));

    // Three more frames, each with a repeated press event, must not raise the pressed edge again.
    for (int frame = 0; frame < 3; ++frame)
    {
        press(sf::Keyboard::S); // the system's key repeat changes nothing
        input.update();
        EXPECT_FALSE(input.isKeyPressed("Impulse", 0));
        EXPECT_TRUE(input.isKeyDown("Impulse", 0));
        EXPECT_FALSE(input.isKeyReleased("Impulse", 0));
    }

    release(sf::Keyboard::S);
    input.update();
    EXPECT_TRUE(input.isKeyReleased("Impulse", 0));
    EXPECT_FALSE(input.isKeyDown("Impulse", 0));
    // An update with no new events clears the released edge.
    input.update();
    EXPECT_FALSE(input.isKeyReleased("Impulse", 0));
}

// Both events arrive before one update, and the test expects the frame to end with the key up and
// no edge reported, so a tap shorter than a frame goes unseen.
TEST_F(InputManagerTest, PressAndReleaseInOneFrameCancelOut)
{
    press(sf::Keyboard::D);
    release(sf::Keyboard::D);
    input.update();
    EXPECT_FALSE(input.isKeyDown("ReleaseChair", 0));
    EXPECT_FALSE(input.isKeyPressed("ReleaseChair", 0));
    EXPECT_FALSE(input.isKeyReleased("ReleaseChair", 0));
}

// K is player 1's ReleaseChair key and D is player 0's. Each query looks only at its own player's
// binding. In the second frame K is still held, so player 1 no longer reports pressed.
TEST_F(InputManagerTest, EachPlayerAnswersOnlyForOwnKeys)
{
    press(sf::Keyboard::K);
    input.update();
    EXPECT_TRUE(input.isKeyPressed("ReleaseChair", 1));
    EXPECT_FALSE(input.isKeyPressed("ReleaseChair", 0));

    press(sf::Keyboard::D);
    input.update();
    EXPECT_TRUE(input.isKeyPressed("ReleaseChair", 0));
    EXPECT_FALSE(input.isKeyPressed("ReleaseChair", 1));
}

// This covers player 1's missing Exit, an action that was never bound, and players 2, 3 and 7, who
// have no bindings at all. getKeyForAction gives 0 for each, which is the code of sf::Keyboard::A.
TEST_F(InputManagerTest, UnboundActionsAnswerForTheAKey)
{
    struct Query
    {
        const char* action;
        int player;
    };
    const Query unbound[] = {{"Exit", 1}, {"debugdraw", 0}, {"Impulse", 2}, {"Exit", 3}, {"Impulse", 7}};

    for (const auto& query : unbound)
        EXPECT_EQ(input.getKeyForAction(query.action, query.player), 0)
            << query.action << " " << query.player;

    // Because every unbound query resolves to code 0, a press and release of A reads as a release
    // on each of them.
    press(sf::Keyboard::A);
    input.update();
    release(sf::Keyboard::A);
    input.update();
    for (const auto& query : unbound)
        EXPECT_TRUE(input.isKeyReleased(query.action, query.player)) << query.action << " " << query.player;
}

// A second bind for the same action and player replaces S rather than adding another key.
TEST_F(InputManagerTest, BindingAgainReplacesTheKey)
{
    input.bind("Impulse", sf::Keyboard::Space, 0);
    EXPECT_EQ(input.getKeyForAction("Impulse", 0), sf::Keyboard::Space);
}

// None of these codes names a real key. The loop then probes every valid code through a throwaway
// binding for player 3 and expects none of them to read as held.
TEST_F(InputManagerTest, UnknownKeyCodesChangeNothing)
{
    input.handleKeyEvent(sf::Keyboard::Unknown, true);
    input.handleKeyEvent(101, true);
    input.handleKeyEvent(-7, true);
    input.update();
    for (int key = 0; key < InputManager::KeyCount; ++key)
    {
        input.bind("probe", key, 3);
        EXPECT_FALSE(input.isKeyDown("probe", 3)) << key;
    }
}

// Online, the match's players act on the inputs both games agreed for each step.
TEST_F(InputManagerTest, SteppedActionsAnswerForTheirPlayersStepByStep)
{
    // From here on, Impulse and ReleaseChair are fed from steps rather than from the keyboard. In
    // stepActions(player, mask), bit 0 is Impulse and bit 1 is ReleaseChair, so 0b10 presses
    // player 0's ReleaseChair and 0b01 presses player 1's Impulse.
    input.beginSteppedActions();
    press(sf::Keyboard::S); // this keyboard's keys no longer move player 1 ...
    input.update();
    EXPECT_FALSE(input.isKeyDown("Impulse", 0));

    input.stepActions(0, 0b10);
    input.stepActions(1, 0b01);
    EXPECT_TRUE(input.isKeyPressed("ReleaseChair", 0));
    EXPECT_FALSE(input.isKeyDown("Impulse", 0));
    EXPECT_TRUE(input.isKeyPressed("Impulse", 1));
    input.update(); // ... and frames change nothing: only steps do
    EXPECT_TRUE(input.isKeyPressed("ReleaseChair", 0));

    // On the second step, player 0 keeps bit 1, so ReleaseChair stays down but is no longer
    // pressed. Player 1 drops to 0, so Impulse reports released.
    input.stepActions(0, 0b10);
    input.stepActions(1, 0b00);
    EXPECT_FALSE(input.isKeyPressed("ReleaseChair", 0));
    EXPECT_TRUE(input.isKeyDown("ReleaseChair", 0));
    EXPECT_TRUE(input.isKeyReleased("Impulse", 1));

    // Actions outside the stepped ones still answer from the keys.
    press(sf::Keyboard::Escape);
    // Exit is not a stepped action, so it keeps following the keyboard through update.
    input.update();
    EXPECT_TRUE(input.isKeyPressed("Exit", 0));

    // After endSteppedActions the stepped state is dropped and the keys answer again: S, held
    // since the start, drives Impulse, and D was never pressed.
    input.endSteppedActions();
    EXPECT_TRUE(input.isKeyDown("Impulse", 0)) << "S is still held";
    EXPECT_FALSE(input.isKeyDown("ReleaseChair", 0));
}

// getLocallyHeldMask folds every local key into one mask with the same bit layout as stepActions,
// whoever owns the key. K (a ReleaseChair key) sets bit 1 and S (an Impulse key) sets bit 0. The A
// key sets nothing.
TEST_F(InputManagerTest, EveryLocalLayoutAndControllerDrivesTheOnlinePlayer)
{
    EXPECT_EQ(input.getLocallyHeldMask(), 0u);
    press(sf::Keyboard::K); // player 2's release key
    EXPECT_EQ(input.getLocallyHeldMask(), 0b10u) << "seen before the frame's update";
    press(sf::Keyboard::S);
    EXPECT_EQ(input.getLocallyHeldMask(), 0b11u);
    release(sf::Keyboard::K);
    release(sf::Keyboard::S);
    press(sf::Keyboard::A); // what an unbound action answers for offline is no player's key online
    EXPECT_EQ(input.getLocallyHeldMask(), 0u);
    release(sf::Keyboard::A);
    // A connected controller's button 0 counts as Impulse here: with it held, the mask reads 0b01.
    input.handleControllerConnected(3);
    input.handleControllerButton(3, 0, true);
    EXPECT_EQ(input.getLocallyHeldMask(), 0b01u);
}

} // namespace
} // namespace kestrel
