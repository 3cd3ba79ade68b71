/*
 * Tests how a player's control component lets go of the chair hanging from it. Each test sets the
 * chair's angle and swing speed with hang, presses keys for one frame through frameWithKeys, calls
 * the control's update, then reads the chair's movement and swing components and the captured
 * output. A release should switch the chair's swing off, start it moving with a velocity taken
 * from the swing, and print one line. The turn manager's current player and the stack tracker's
 * chair in play decide whether a release happens at all.
 */
#include "gameplay/PlayerControlComponent.h"

#include "ThrowTestSupport.h"
#include "gameplay/ChairMoveComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/TurnManager.h"
#include "objects/GameObject.h"

#include <SFML/Window/Keyboard.hpp>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace kestrel;
using namespace kestrel::throwtest;

namespace
{

// A player without picture or chair pool, and one chair hanging from it, in play.
class PlayerControlComponentTest : public ThrowTest
{
protected:
    // Builds a player with only a control component and a swing about the pivot (32, 96), both for
    // player index 0. It then places a chair from the player's position at 180 degrees and puts it
    // in play, so the control has a chair to release.
    void SetUp() override
    {
        ThrowTest::SetUp();
        player = std::make_shared<GameObject>("Player1");
        control = player->addComponent<PlayerControlComponent>(0);
        player->addComponent<RelativeRotateComponent>(sf::Vector2f(32.f, 96.f), 0);
        chair = makeChair("Chair0");
        place(*chair, player->getPosition(), {16.f, 224.f}, 180.f);
        putInPlay(*chair);
    }

    // Sets only the chair's own angle and swing speed; the player's swing is left as it was.
    void hang(float rotation, float angularVelocity)
    {
        chair->setRotation(rotation);
        chair->getComponent<RelativeRotateComponent>()->setAngularVelocity(angularVelocity);
    }

    std::shared_ptr<GameObject> player;
    std::shared_ptr<PlayerControlComponent> control;
    std::shared_ptr<GameObject> chair;
};

struct ReleaseCase
{
    float rotation;
    float angularVelocity;
    sf::Vector2f velocity;
};

TEST_F(PlayerControlComponentTest, LetsTheChairGoAlongTheSwing)
{
    // Straight down and swinging clockwise, the chair leaves to the left, level; at rest it drops.
    for (const ReleaseCase& c :
         {ReleaseCase{180.f, 100.f, {-300.f, 0.f}}, ReleaseCase{180.f, 0.f, {0.f, 0.f}},
          ReleaseCase{180.f, -50.f, {150.f, 0.f}}, ReleaseCase{90.f, 100.f, {0.f, 300.f}},
          ReleaseCase{135.f, -200.f, {424.264f, -424.264f}}})
    {
        hang(c.rotation, c.angularVelocity);
        // The previous case left the swing off and the chair moving, so both are reset and the
        // output is cleared before each press.
        chair->getComponent<RelativeRotateComponent>()->setIsActive(true);
        chair->getComponent<ChairMoveComponent>()->setIsMoving(false);
        out->clear();
        frameWithKeys({sf::Keyboard::D});
        control->update(1.f / 60.f);
        // Lets the key go, so the next case's D is a new press; a held key releases only once.
        frameWithKeys({});

        const sf::Vector2f velocity = chair->getComponent<ChairMoveComponent>()->getVelocity();
        // The speed is three times the angular velocity, at right angles to the chair's angle. For
        // example, 100 at 180 degrees gives (-300, 0), and -200 at 135 degrees gives 600, split as
        // 424.264 on each axis.
        EXPECT_NEAR(velocity.x, c.velocity.x, 0.01f) << c.rotation << " " << c.angularVelocity;
        EXPECT_NEAR(velocity.y, c.velocity.y, 0.01f) << c.rotation << " " << c.angularVelocity;
        EXPECT_TRUE(chair->getComponent<ChairMoveComponent>()->isMoving());
        EXPECT_FALSE(chair->getComponent<RelativeRotateComponent>()->isActive());
        EXPECT_EQ(out->text(), "AAAAAAAAA\n");
    }
}

TEST_F(PlayerControlComponentTest, AReleaseAtRestDropsStraightDown)
{
    hang(180.f, 0.f);
    frameWithKeys({sf::Keyboard::D});
    control->update(1.f / 60.f);
    const sf::Vector2f before = chair->getPosition();
    // Advancing only the chair for 0.1 s shows the drop: x stays the same, y grows and the angle
    // stays at 180.
    chair->update(0.1f);
    EXPECT_FLOAT_EQ(chair->getPosition().x, before.x);
    EXPECT_GT(chair->getPosition().y, before.y);
    EXPECT_EQ(chair->getRotation(), 180.f);
}

TEST_F(PlayerControlComponentTest, ReleasesOnlyOnThePlayersOwnTurn)
{
    hang(180.f, 100.f);
    // It is index 1's turn while the control belongs to index 0, so D must change nothing.
    TurnManager::getInstance().setCurrentPlayer(1);
    frameWithKeys({sf::Keyboard::D});
    control->update(1.f / 60.f);
    EXPECT_EQ(out->text(), "");
    EXPECT_FALSE(chair->getComponent<ChairMoveComponent>()->isMoving());
    EXPECT_TRUE(chair->getComponent<RelativeRotateComponent>()->isActive());

    // Player 2's key does not release player 1's chair either.
    TurnManager::getInstance().setCurrentPlayer(0);
    frameWithKeys({sf::Keyboard::K});
    control->update(1.f / 60.f);
    EXPECT_EQ(out->text(), "");
    EXPECT_FALSE(chair->getComponent<ChairMoveComponent>()->isMoving());
}

TEST_F(PlayerControlComponentTest, HoldingTheKeyReleasesOnceOnly)
{
    hang(180.f, 100.f);
    frameWithKeys({sf::Keyboard::D});
    control->update(1.f / 60.f);
    // The key is still down in this second frame, so it is not a new press, and no second line is
    // printed.
    frameWithKeys({sf::Keyboard::D});
    control->update(1.f / 60.f);
    EXPECT_EQ(countOf(out->text(), "AAAAAAAAA"), 1);
}

TEST_F(PlayerControlComponentTest, WithoutAChairInPlayOnlyShouts)
{
    {
        // Captures sf::err while the tracker shuts down. The fresh init after it leaves no chair
        // in play, so D still prints its line but the chair keeps hanging.
        OutputCapture err(sf::err());
        ChairStackTracker::getInstance().shutdown();
    }
    ChairStackTracker::getInstance().init();
    hang(180.f, 100.f);
    frameWithKeys({sf::Keyboard::D});
    control->update(1.f / 60.f);
    EXPECT_EQ(out->text(), "AAAAAAAAA\n");
    EXPECT_FALSE(chair->getComponent<ChairMoveComponent>()->isMoving());
    EXPECT_TRUE(chair->getComponent<RelativeRotateComponent>()->isActive());
}

TEST_F(PlayerControlComponentTest, ASecondReleaseInFlightRestartsTheReleaseSpeed)
{
    hang(180.f, 100.f);
    frameWithKeys({sf::Keyboard::D});
    control->update(1.f / 60.f);
    // After 0.25 s of flight, the vertical speed has grown past 300 from the 0 it left with.
    chair->update(0.25f);
    EXPECT_GT(chair->getComponent<ChairMoveComponent>()->getVelocity().y, 300.f);

    frameWithKeys({});
    // After a frame without the key, D is a new press. The velocity is worked out again from the
    // unchanged angle 180 and speed 100, not added to the fall.
    frameWithKeys({sf::Keyboard::D});
    control->update(1.f / 60.f);
    const sf::Vector2f velocity = chair->getComponent<ChairMoveComponent>()->getVelocity();
    EXPECT_NEAR(velocity.x, -300.f, 0.01f);
    EXPECT_NEAR(velocity.y, 0.f, 0.01f);
}

TEST_F(PlayerControlComponentTest, SpawnChairWithoutAPoolSetsThePlayerToRestUpsideDown)
{
    player->setRotation(123.f);
    player->getComponent<RelativeRotateComponent>()->setAngularVelocity(77.f);
    chair->setRotation(99.f);
    control->spawnChair();
    EXPECT_EQ(out->text(), "Spawning chair for Player 0\n");
    EXPECT_EQ(player->getRotation(), 180.f);
    EXPECT_EQ(player->getComponent<RelativeRotateComponent>()->getAngularVelocity(), 0.f);
    // The chair in play is turned upside down with the player.
    EXPECT_EQ(chair->getRotation(), 180.f);
}

} // namespace
