#include "ThrowTestSupport.h"
#include "gameplay/ChairMoveComponent.h"
#include "gameplay/ChairSpawnComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/PlayerControlComponent.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/TurnManager.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "physics/BoxColliderComponent.h"
#include "physics/RigidBodyComponent.h"
#include "render/SpriteManager.h"
#include "render/SpriteRenderComponent.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace kestrel;
using namespace kestrel::throwtest;

namespace
{

const std::string Image = std::string(WOBBLETON_TEST_DATA_DIR) + "/gameplay/chairs_64x256.png";
constexpr float FrameTime = 1.f / 60.f;

// The level as the loader builds it: two 64 x 96 players whose pivots are at (700, 3600) and
// (1220, 3600), and the starting chair drawn at x 944..976, y 3936..4000.
class ScriptedThrowTest : public ThrowTest
{
protected:
    void SetUp() override
    {
        ThrowTest::SetUp();
        if (!test::hasDisplay())
        {
            return;
        }
        window = std::make_unique<sf::RenderWindow>();
        spriteManager = std::make_unique<SpriteManager>(*window);
        std::srand(3);

        playerOne = makePlayer("Player1", {668.f, 3504.f}, 0);
        playerTwo = makePlayer("Player2", {1188.f, 3504.f}, 1);
        startingChair = std::make_shared<GameObject>("StartingChair");
        startingChair->setPosition(944.f, 3936.f);
        startingChair->addComponent<SpriteRenderComponent>(*window, Image, "Objects");
        auto rigidBody = startingChair->addComponent<RigidBodyComponent>(2);
        auto collider = startingChair->addComponent<BoxColliderComponent>(
            *rigidBody, sf::FloatRect(0.f, 0.f, 32.f, 64.f));
        startingChair->init();
        ChairStackTracker& tracker = ChairStackTracker::getInstance();
        tracker.addLandedChair(collider.get());
        tracker.setStackTop(static_cast<float>(tracker.updateStackTop(collider->getShape())));
        tracker.setPreviousStackTop(static_cast<float>(tracker.updateStackTop(collider->getShape())));
        for (const auto& object : {playerOne, playerTwo, startingChair})
        {
            objects.addGameObject(object);
        }

        // The match starts: player 0 won the coin toss, which ends after the first turn began.
        TurnManager& turns = TurnManager::getInstance();
        turns.reset();
        turns.setPlayers(playerOne, playerTwo);
        turns.setCurrentPlayer(0);
        turns.startNewTurn();
        turns.setPlayersActive(true);
    }

    std::shared_ptr<GameObject> makePlayer(const std::string& id, sf::Vector2f mapPosition, int playerIndex)
    {
        auto player = std::make_shared<GameObject>(id);
        player->setPosition(mapPosition);
        player->addComponent<PlayerControlComponent>(playerIndex);
        auto sprite = player->addComponent<SpriteRenderComponent>(*window, Image, "Objects");
        player->addComponent<RelativeRotateComponent>(sf::Vector2f(32.f, 96.f), playerIndex);
        player->addComponent<ChairSpawnComponent>(*spriteManager, Image, "Objects", 50,
                                                  sf::IntRect(0, 0, 32, 64), playerIndex);
        sprite->getSprite().setTextureRect(sf::IntRect(0, 0, 64, 96));
        player->init();
        return player;
    }

    // One frame of the gameplay state's update.
    void frame(const std::vector<sf::Keyboard::Key>& keysDown)
    {
        frameWithKeys(keysDown);
        EventBus::getInstance().processEvents();
        objects.update(FrameTime);
        ChairStackTracker::getInstance().update();
        TurnManager::getInstance().checkForEndOfMatch();
    }

    GameObject& chairOf(const GameObject& player, const std::string& id)
    {
        return *player.getComponent<ChairSpawnComponent>()->getChairs().at(id);
    }

    std::unique_ptr<sf::RenderWindow> window;
    std::unique_ptr<SpriteManager> spriteManager;
    GameObjectManager objects;
    std::shared_ptr<GameObject> playerOne;
    std::shared_ptr<GameObject> playerTwo;
    std::shared_ptr<GameObject> startingChair;
};

TEST_F(ScriptedThrowTest, ASwungAndReleasedChairLandsOnTheStartingChairAndThePlayersChange)
{
    KESTREL_REQUIRE_DISPLAY();
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    TurnManager& turns = TurnManager::getInstance();
    GameObject& thrown = chairOf(*playerOne, "Chair0");
    ASSERT_EQ(tracker.getCurrentChair(), thrown.getComponent<BoxColliderComponent>().get());
    ASSERT_EQ(thrown.getPosition(), sf::Vector2f(700.f, 3600.f));

    // Push for half a second, let the swing come back, let go on its way back up to the right.
    int landedInFrame = 0;
    for (int f = 1; f <= 300 && landedInFrame == 0; ++f)
    {
        std::vector<sf::Keyboard::Key> keys;
        if (f <= 30)
        {
            keys.push_back(sf::Keyboard::S);
        }
        if (f == 78)
        {
            keys.push_back(sf::Keyboard::D);
        }
        frame(keys);
        if (tracker.getLandedChairs().back() == thrown.getComponent<BoxColliderComponent>().get())
        {
            landedInFrame = f;
        }
    }

    // Where an independent step-by-step model of the same rules puts it.
    EXPECT_EQ(landedInFrame, 101);
    EXPECT_NEAR(thrown.getPosition().x, 940.55f, 0.5f);
    EXPECT_NEAR(thrown.getPosition().y, 3715.06f, 0.5f);
    EXPECT_NEAR(thrown.getRotation(), 178.20f, 0.05f);
    EXPECT_TRUE(thrown.isActive());
    EXPECT_FALSE(thrown.getComponent<ChairMoveComponent>()->isMoving());
    EXPECT_FALSE(thrown.getComponent<RelativeRotateComponent>()->isActive());
    EXPECT_EQ(tracker.getLandedChairs().size(), 2u);
    const sf::FloatRect& landedBox = thrown.getComponent<BoxColliderComponent>()->getWorldRect();
    EXPECT_TRUE(landedBox.intersects(startingChair->getComponent<BoxColliderComponent>()->getWorldRect()));

    // It reached above the starting chair (top 3936) with its highest corner at about 3874.5.
    EXPECT_EQ(tracker.getStackTop(), 3874.f);
    EXPECT_EQ(turns.getScore(0), 1);
    EXPECT_EQ(turns.getScore(1), 0);

    // Player 2's turn has begun with the first chair of their own pool.
    EXPECT_EQ(turns.getCurrentPlayer(), 1);
    GameObject& next = chairOf(*playerTwo, "Chair0");
    EXPECT_EQ(tracker.getCurrentChair(), next.getComponent<BoxColliderComponent>().get());
    EXPECT_TRUE(next.isActive());
    EXPECT_EQ(next.getPosition(), sf::Vector2f(1220.f, 3600.f));
    EXPECT_EQ(next.getRotation(), 180.f);
    EXPECT_EQ(playerTwo->getRotation(), 180.f);
    EXPECT_FALSE(turns.isEndScreenShown());

    const std::string text = out->text();
    EXPECT_EQ(countOf(text, "AAAAAAAAA\n"), 1);
    EXPECT_EQ(countOf(text, "Spawning chair for Player 0\n"), 1);
    EXPECT_EQ(countOf(text, "Spawning chair for Player 1\n"), 1);
    EXPECT_NE(
        text.find("player scores:\nplayer 1: 1\nplayer 2: 0\nthrows since last point: 1\n total throws: 1\n"
                  "Initializing new turn\nSpawning chair for Player 1\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(countOf(text, "destroyed chair"), 0);
}

TEST_F(ScriptedThrowTest, PlayerTwosKeysDoNothingDuringPlayerOnesTurn)
{
    KESTREL_REQUIRE_DISPLAY();
    GameObject& hanging = chairOf(*playerOne, "Chair0");
    for (int f = 1; f <= 60; ++f)
    {
        frame(f == 30 ? std::vector<sf::Keyboard::Key>{sf::Keyboard::L, sf::Keyboard::K}
                      : std::vector<sf::Keyboard::Key>{sf::Keyboard::L});
    }
    // Player 1's chair still hangs, only trembling about straight down (a push would have
    // brought it to 300 degrees per second); player 2 has no chair out.
    EXPECT_TRUE(hanging.getComponent<RelativeRotateComponent>()->isActive());
    EXPECT_LT(std::abs(hanging.getComponent<RelativeRotateComponent>()->getAngularVelocity()), 10.f);
    EXPECT_NEAR(hanging.getRotation(), 180.f, 1.f);
    EXPECT_FALSE(chairOf(*playerTwo, "Chair0").isActive());
    EXPECT_EQ(out->text().find("AAAAAAAAA"), std::string::npos);
}

} // namespace
