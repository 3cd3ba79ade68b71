/*
 * Tests the swing that turns a player about a pivot. makeSwing builds a bare object carrying the
 * swing component at a chosen angle and speed. Each test presses keys through frameWithKeys, runs
 * steps of 1/60 s and reads back the angular velocity and rotation. The push only counts on the
 * swing's own player's turn, and each player's speed limit holds on one side only. Without a push,
 * the swing is pulled towards 180 degrees and can settle close to it.
 */
#include "gameplay/RelativeRotateComponent.h"

#include "ThrowTestSupport.h"
#include "gameplay/TurnManager.h"
#include "objects/GameObject.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace kestrel;
using namespace kestrel::throwtest;

namespace
{

// Every step in this file is one frame at 60 per second, and the expected speeds below are worked
// out with it.
constexpr float SwingStepTime = 1.f / 60.f;

using RelativeRotateComponentTest = ThrowTest;

// A player hanging at rest, ready for its turn.
struct Swing
{
    std::shared_ptr<GameObject> object;
    std::shared_ptr<RelativeRotateComponent> swing;
};

// By default the swing hangs straight down (180 degrees) at rest; the index decides whose key and
// turn it answers to.
Swing makeSwing(int playerIndex, float rotation = 180.f, float angularVelocity = 0.f)
{
    Swing result;
    result.object = std::make_shared<GameObject>("Player");
    result.swing =
        result.object->addComponent<RelativeRotateComponent>(sf::Vector2f(32.f, 96.f), playerIndex);
    result.object->setRotation(rotation);
    result.swing->setAngularVelocity(angularVelocity);
    return result;
}

TEST_F(RelativeRotateComponentTest, TurnsAboutTheOriginWithoutMovingTheSprite)
{
    auto object = std::make_shared<GameObject>("Player1");
    object->setPosition(100.f, 200.f);
    object->addComponent<RelativeRotateComponent>(sf::Vector2f(32.f, 96.f), 0);
    // Adding the swing sets the origin to the pivot (32, 96) and moves the position by the same
    // amount. The local corner (0, 0) therefore still lands on (100, 200), so the sprite does not
    // move.
    EXPECT_EQ(object->getOrigin(), sf::Vector2f(32.f, 96.f));
    EXPECT_EQ(object->getPosition(), sf::Vector2f(132.f, 296.f));
    EXPECT_EQ(object->getTransform().transformPoint(0.f, 0.f), sf::Vector2f(100.f, 200.f));
}

struct ImpulseCase
{
    int playerIndex;
    sf::Keyboard::Key key;
    float after60Frames;
    float limit;
};

TEST_F(RelativeRotateComponentTest, HoldingImpulseSpeedsTheSwingUpToItsLimit)
{
    for (const ImpulseCase& c :
         {ImpulseCase{0, sf::Keyboard::S, 300.f, 400.f}, ImpulseCase{1, sf::Keyboard::L, -300.f, -400.f}})
    {
        TurnManager::getInstance().setCurrentPlayer(c.playerIndex);
        Swing player = makeSwing(c.playerIndex);
        // Frame 60 checks the rise of 5 per frame: 60 × 5 = 300, negative for index 1. Reaching
        // 400 needs 80 frames, so frame 79 must still fall short, and frames 80 to 100 must hold
        // the limit exactly.
        for (int frame = 1; frame <= 100; ++frame)
        {
            frameWithKeys({c.key});
            player.swing->update(SwingStepTime);
            if (frame == 60)
            {
                EXPECT_NEAR(player.swing->getAngularVelocity(), c.after60Frames, 0.01f) << c.playerIndex;
            }
            if (frame == 79)
            {
                EXPECT_NE(player.swing->getAngularVelocity(), c.limit) << c.playerIndex;
            }
        }
        // 400 degrees per second are reached after 1.33 s and kept.
        EXPECT_EQ(player.swing->getAngularVelocity(), c.limit) << c.playerIndex;
    }
}

TEST_F(RelativeRotateComponentTest, EachPlayersLimitHoldsInOneDirectionOnly)
{
    struct Case
    {
        int playerIndex;
        sf::Keyboard::Key key;
        float before;
        float after;
    };
    // Player 1's limit catches a fast swing either way and sends it to -400.
    for (const Case& c : {Case{0, sf::Keyboard::S, -450.f, -445.f}, Case{0, sf::Keyboard::S, 398.f, 400.f},
                          Case{1, sf::Keyboard::L, 450.f, -400.f}, Case{1, sf::Keyboard::L, -398.f, -400.f},
                          Case{1, sf::Keyboard::L, 200.f, 195.f}})
    {
        // Each case is one frame from the given speed. Index 0 adds 5 and caps only the upper
        // side, so -450 gives -445 and 398 gives 400 rather than 403. Index 1 subtracts 5; -398 is
        // capped at -400, and 450 is sent straight to -400.
        TurnManager::getInstance().setCurrentPlayer(c.playerIndex);
        Swing player = makeSwing(c.playerIndex, 180.f, c.before);
        frameWithKeys({c.key});
        player.swing->update(SwingStepTime);
        EXPECT_FLOAT_EQ(player.swing->getAngularVelocity(), c.after) << c.playerIndex << " from " << c.before;
    }
}

TEST_F(RelativeRotateComponentTest, ImpulseOnlyCountsOnThePlayersOwnTurn)
{
    // The swing belongs to index 0 but it is index 1's turn, so S is ignored.
    TurnManager::getInstance().setCurrentPlayer(1);
    Swing player = makeSwing(0, 180.f, 0.f);
    frameWithKeys({sf::Keyboard::S});
    player.swing->update(SwingStepTime);
    // The return pull, not the push of 5 per frame.
    const float pulled = SwingStepTime * 500.f;
    // From rest at 180, the pull adds 500 / 60 ≈ 8.333, and the step then takes off 8.333 × 0.997
    // / 60 ≈ 0.138, leaving about 8.195.
    EXPECT_FLOAT_EQ(player.swing->getAngularVelocity(), pulled - pulled * 0.997f * SwingStepTime);
}

TEST_F(RelativeRotateComponentTest, WithoutImpulseTheSwingIsPulledTowardsHangingStraightDown)
{
    struct Case
    {
        float rotation;
        float sign; // of the pull
    };
    // 180 itself counts as the right half: a swing at rest there is pushed clockwise.
    for (const Case& c :
         {Case{180.f, 1.f}, Case{90.f, 1.f}, Case{180.5f, -1.f}, Case{270.f, -1.f}, Case{0.f, -1.f}})
    {
        Swing player = makeSwing(0, c.rotation, 0.f);
        frameWithKeys({});
        player.swing->update(SwingStepTime);
        const float pulled = c.sign * SwingStepTime * 500.f;
        EXPECT_FLOAT_EQ(player.swing->getAngularVelocity(), pulled - pulled * 0.997f * SwingStepTime)
            << c.rotation;
        float expectedRotation = c.rotation + SwingStepTime * player.swing->getAngularVelocity();
        // A negative angle wraps by adding 360. From 0 the pull is negative, so the expected angle
        // is about 359.86.
        expectedRotation += expectedRotation < 0.f ? 360.f : 0.f;
        EXPECT_FLOAT_EQ(player.object->getRotation(), expectedRotation) << c.rotation;
    }
}

TEST_F(RelativeRotateComponentTest, ASwingAllButStoppedAtTheBottomComesToRest)
{
    struct Case
    {
        float rotation;
        float angularVelocity;
        bool settles;
    };
    for (const Case& c : {
             Case{180.005f, 0.f, true},   // pulled back to a negative speed: settles
             Case{180.005f, 8.f, true},   // still slower than the pull: settles
             Case{180.005f, 20.f, false}, // fast enough to keep a positive speed
             Case{179.995f, 0.f, false},  // pulled clockwise: positive speed
             Case{179.995f, -20.f, true}, // any negative speed counts
             Case{180.02f, 0.f, false},   // outside the band
             Case{179.98f, -20.f, false}, // outside the band
         })
    {
        // The cases mark a narrow band around 180. Inside it, a step that leaves the speed zero or
        // negative settles, while a positive speed keeps swinging; 0.02 away, nothing settles.
        Swing player = makeSwing(0, c.rotation, c.angularVelocity);
        frameWithKeys({});
        player.swing->update(SwingStepTime);
        if (c.settles)
        {
            EXPECT_EQ(player.swing->getAngularVelocity(), 0.f) << c.rotation << " " << c.angularVelocity;
            // A settled swing also keeps its starting angle exactly; the step does not move it.
            EXPECT_EQ(player.object->getRotation(), c.rotation);
        }
        else
        {
            EXPECT_NE(player.swing->getAngularVelocity(), 0.f) << c.rotation << " " << c.angularVelocity;
        }
    }
}

TEST_F(RelativeRotateComponentTest, ASwitchedOffSwingKeepsItsAngle)
{
    Swing player = makeSwing(0, 150.f, 100.f);
    // Once switched off, the swing ignores the push and keeps both its angle and its 100 degrees
    // per second.
    player.swing->setIsActive(false);
    frameWithKeys({sf::Keyboard::S});
    player.swing->update(SwingStepTime);
    EXPECT_EQ(player.object->getRotation(), 150.f);
    EXPECT_EQ(player.swing->getAngularVelocity(), 100.f);
}

} // namespace
