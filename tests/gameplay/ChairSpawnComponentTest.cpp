/*
 * Tests the pool of chairs a player object owns. It covers how chairs are built and parked
 * switched off, and which idle chair a spawn hands out and how it hangs from the pivot. It also
 * checks that the collider follows at once, that an exhausted pool does nothing, and that update
 * moves only chairs in use. The fixture builds a SpriteManager on an unopened window only when a
 * display exists, and makeSpawner dereferences it, so every test first calls
 * KESTREL_REQUIRE_DISPLAY. currentChairId reads the chair in play from the ChairStackTracker
 * singleton, which a spawn sets.
 */
#include "gameplay/ChairSpawnComponent.h"

#include "ThrowTestSupport.h"
#include "core/Random.h"
#include "gameplay/ChairMoveComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/TurnManager.h"
#include "objects/BoxColliderCreateEvent.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "physics/BoxColliderComponent.h"
#include "physics/RigidBodyComponent.h"
#include "render/SpriteManager.h"
#include "render/SpriteRenderComponent.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace kestrel;
using namespace kestrel::throwtest;

namespace
{

// The texture is 64 x 256: one 32-wide column per player and four 64-high designs down each
// column.
const std::string ChairImage = std::string(WOBBLETON_TEST_DATA_DIR) + "/gameplay/chairs_64x256.png";

// A player object with a pool of chairs. The window is never opened (the chairs only need it to
// draw), but any window needs a display.
class ChairSpawnComponentTest : public ThrowTest
{
protected:
    void SetUp() override
    {
        ThrowTest::SetUp();
        // Without a display no window can be made, and spriteManager then stays null.
        if (test::hasDisplay())
        {
            window = std::make_unique<sf::RenderWindow>();
            spriteManager = std::make_unique<SpriteManager>(*window);
        }
    }

    // The 32 x 64 rect is the size of one design; playerIndex picks the texture column, 0 or 32.
    std::shared_ptr<ChairSpawnComponent> makeSpawner(int chairCount, int playerIndex = 0)
    {
        player = std::make_shared<GameObject>("Player1");
        return player->addComponent<ChairSpawnComponent>(*spriteManager, ChairImage, "Objects", chairCount,
                                                         sf::IntRect(0, 0, 32, 64), playerIndex);
    }

    static std::string currentChairId()
    {
        BoxColliderComponent* current = ChairStackTracker::getInstance().getCurrentChair();
        // "none" stands for no chair in play.
        return current != nullptr ? current->getGameObject().getId() : "none";
    }

    std::unique_ptr<sf::RenderWindow> window;
    std::unique_ptr<SpriteManager> spriteManager;
    std::shared_ptr<GameObject> player;
};

TEST_F(ChairSpawnComponentTest, BuildsParkedSwitchedOffChairsWithARandomDesignFromThePlayersColumn)
{
    KESTREL_REQUIRE_DISPLAY();
    for (int playerIndex : {0, 1})
    {
        // Seeding twice with 11 makes the twelve draws recorded here the same as those the spawner
        // makes, one per chair in creation order.
        Random::getInstance().seed(11);
        std::vector<int> tops;
        for (int i = 0; i < 12; ++i)
        {
            // below(4) picks a design row from 0 to 3, so the top is 0, 64, 128 or 192.
            tops.push_back(Random::getInstance().below(4) * 64);
        }
        Random::getInstance().seed(11);
        auto spawner = makeSpawner(12, playerIndex);

        std::vector<std::string> ids;
        for (const auto& [id, chair] : spawner->getChairs())
        {
            ids.push_back(id);
            EXPECT_FALSE(chair->isActive()) << id;
            // Every chair is parked at (992, 4020) with its origin at (16, 64), the bottom middle
            // of the 32 x 64 chair, and its collider matches.
            EXPECT_EQ(chair->getPosition(), sf::Vector2f(992.f, 4020.f)) << id;
            EXPECT_EQ(chair->getOrigin(), sf::Vector2f(16.f, 64.f)) << id;
            ASSERT_TRUE(chair->getComponent<RigidBodyComponent>()) << id;
            EXPECT_EQ(chair->getComponent<RigidBodyComponent>()->getMass(), 2.f);
            EXPECT_FALSE(chair->getComponent<ChairMoveComponent>()->isMoving()) << id;
            const auto collider = chair->getComponent<BoxColliderComponent>();
            EXPECT_EQ(collider->getShape().getPosition(), sf::Vector2f(992.f, 4020.f)) << id;
            EXPECT_EQ(collider->getShape().getOrigin(), sf::Vector2f(16.f, 64.f)) << id;

            // substr(5) drops "Chair", leaving the creation number that indexes tops, while the
            // map itself is walked in string order.
            const int number = std::stoi(id.substr(5));
            const auto sprite = chair->getComponent<SpriteRenderComponent>();
            EXPECT_EQ(sprite->getSprite().getTextureRect(),
                      sf::IntRect(playerIndex == 0 ? 0 : 32, tops[static_cast<std::size_t>(number)], 32, 64))
                << id;
            ASSERT_NE(sprite->getTexture(), nullptr) << id;
            EXPECT_EQ(sprite->getTexture()->getSize(), sf::Vector2u(64, 256)) << id;
            EXPECT_EQ(sprite->getLayerName(), "Objects");
        }
        // Ids compare as strings, so Chair10 and Chair11 come before Chair2.
        EXPECT_EQ(ids,
                  (std::vector<std::string>{"Chair0", "Chair1", "Chair10", "Chair11", "Chair2", "Chair3",
                                            "Chair4", "Chair5", "Chair6", "Chair7", "Chair8", "Chair9"}));
        // Building chairs puts none of them in play.
        EXPECT_EQ(currentChairId(), "none");
    }
}

TEST_F(ChairSpawnComponentTest, HandsOutIdleChairsInIdOrderUpsideDownAtThePivot)
{
    KESTREL_REQUIRE_DISPLAY();
    auto spawner = makeSpawner(12);
    std::vector<std::string> handedOut;
    for (int i = 0; i < 3; ++i)
    {
        // Each pivot is one further to the right, so Chair10, the third handed out, must sit at x
        // 702.
        spawner->spawnChair({700.f + i, 3600.f});
        handedOut.push_back(currentChairId());
    }
    EXPECT_EQ(handedOut, (std::vector<std::string>{"Chair0", "Chair1", "Chair10"}));

    const GameObject& chair = *spawner->getChairs().at("Chair10");
    EXPECT_TRUE(chair.isActive());
    // With origin (16, 224) and a turn of 180 degrees, the chair hangs upside down, 160 to 224
    // below the pivot.
    EXPECT_EQ(chair.getOrigin(), sf::Vector2f(16.f, 224.f));
    EXPECT_EQ(chair.getPosition(), sf::Vector2f(702.f, 3600.f));
    EXPECT_EQ(chair.getRotation(), 180.f);
    EXPECT_TRUE(chair.getComponent<RelativeRotateComponent>()->isActive());
    // The swing component is switched on but starts at rest.
    EXPECT_EQ(chair.getComponent<RelativeRotateComponent>()->getAngularVelocity(), 0.f);
    EXPECT_FALSE(chair.getComponent<ChairMoveComponent>()->isMoving());
}

TEST_F(ChairSpawnComponentTest, AParkedChairIsHandedOutAgainBeforeLaterOnes)
{
    KESTREL_REQUIRE_DISPLAY();
    auto spawner = makeSpawner(12);
    for (int i = 0; i < 3; ++i)
    {
        spawner->spawnChair({700.f, 3600.f});
    }
    // Chair1 fell and was parked; it is still flagged as flying and swinging off, as the tracker
    // leaves it.
    GameObject& fallen = *spawner->getChairs().at("Chair1");
    fallen.setActive(false);
    fallen.getComponent<RelativeRotateComponent>()->setIsActive(false);
    fallen.getComponent<RelativeRotateComponent>()->setAngularVelocity(55.f);
    fallen.getComponent<ChairMoveComponent>()->setIsMoving(true);

    // Chair1 comes before the never-used Chair10 in id order, so it is handed out again, and each
    // flag set above is reset.
    spawner->spawnChair({800.f, 3500.f});
    EXPECT_EQ(currentChairId(), "Chair1");
    EXPECT_TRUE(fallen.isActive());
    EXPECT_TRUE(fallen.getComponent<RelativeRotateComponent>()->isActive());
    EXPECT_EQ(fallen.getComponent<RelativeRotateComponent>()->getAngularVelocity(), 0.f);
    EXPECT_FALSE(fallen.getComponent<ChairMoveComponent>()->isMoving());
    EXPECT_EQ(fallen.getPosition(), sf::Vector2f(800.f, 3500.f));
}

TEST_F(ChairSpawnComponentTest, ASpawnedChairsColliderHangsWithItAtOnce)
{
    KESTREL_REQUIRE_DISPLAY();
    // A starting chair right beside the parking place: a collider left where the chair was parked
    // would touch it.
    auto startingChair = makeStartingChair({960.f, 3936.f});
    auto spawner = makeSpawner(2);
    // The collider must move with the chair inside spawnChair, not on the next update.
    spawner->spawnChair({700.f, 3600.f});

    const GameObject& chair = *spawner->getChairs().at("Chair0");
    const auto collider = chair.getComponent<BoxColliderComponent>();
    EXPECT_EQ(collider->getShape().getPosition(), sf::Vector2f(700.f, 3600.f));
    EXPECT_EQ(collider->getShape().getOrigin(), sf::Vector2f(16.f, 224.f));
    EXPECT_EQ(collider->getShape().getRotation(), 180.f);
    // The collider's world rect is the chair's own transform applied to the 32 x 64 local box.
    EXPECT_EQ(collider->getWorldRect(),
              chair.getTransform().transformRect(sf::FloatRect(0.f, 0.f, 32.f, 64.f)));

    // The coin toss lets the players in after the objects' update: the tracker sees the chair
    // before it has updated itself.
    ChairStackTracker::getInstance().update();
    EXPECT_EQ(ChairStackTracker::getInstance().getLandedChairs().size(), 1u);
    EXPECT_EQ(currentChairId(), "Chair0");
    // Only the starting chair is in the stack, and Chair0 did not land on it, so no throw was
    // counted.
    EXPECT_EQ(TurnManager::getInstance().getTotalThrows(), 0);
}

TEST_F(ChairSpawnComponentTest, AnExhaustedPoolHandsOutNothing)
{
    KESTREL_REQUIRE_DISPLAY();
    auto spawner = makeSpawner(2);
    int announced = 0;
    // Each spawn that hands out a chair announces one collider on the event bus, so the count
    // shows whether a spawn did anything.
    EventBus::getInstance().addListener(BoxColliderCreateEvent::Type,
                                        [&](std::shared_ptr<IEvent>) { ++announced; });
    spawner->spawnChair({700.f, 3600.f});
    spawner->spawnChair({700.f, 3600.f});
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(currentChairId(), "Chair1");

    // Both chairs are in use, so this spawn changes neither the chair in play nor any position.
    spawner->spawnChair({100.f, 100.f});
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(currentChairId(), "Chair1");
    for (const auto& [id, chair] : spawner->getChairs())
    {
        EXPECT_EQ(chair->getPosition(), sf::Vector2f(700.f, 3600.f)) << id;
    }
}

TEST_F(ChairSpawnComponentTest, UpdatesTheChairsInUseOnly)
{
    KESTREL_REQUIRE_DISPLAY();
    auto spawner = makeSpawner(2);
    spawner->spawnChair({700.f, 3600.f});
    GameObject& inUse = *spawner->getChairs().at("Chair0");
    GameObject& idle = *spawner->getChairs().at("Chair1");
    for (GameObject* chair : {&inUse, &idle})
    {
        chair->getComponent<RelativeRotateComponent>()->setIsActive(false);
        chair->getComponent<ChairMoveComponent>()->setIsMoving(true);
        chair->getComponent<ChairMoveComponent>()->setVelocity({100.f, 0.f});
    }

    // Only Chair0 is active, so it alone falls under gravity; Chair1 stays parked though its
    // flight flag is set.
    spawner->update(0.5f);
    EXPECT_GT(inUse.getPosition().y, 3600.f);
    EXPECT_EQ(idle.getPosition(), sf::Vector2f(992.f, 4020.f));
    // The collider followed the chair within the same update.
    EXPECT_EQ(inUse.getComponent<BoxColliderComponent>()->getShape().getPosition(), inUse.getPosition());

    // Parked and handed out again, the chair is still moved once per update.
    inUse.setActive(false);
    spawner->spawnChair({700.f, 3600.f});
    ASSERT_EQ(currentChairId(), "Chair0");
    inUse.getComponent<RelativeRotateComponent>()->setIsActive(false);
    inUse.getComponent<ChairMoveComponent>()->setIsMoving(true);
    inUse.getComponent<ChairMoveComponent>()->setVelocity({100.f, 0.f});
    spawner->update(0.5f);
    // 700 + 100 * 0.5 = 750: a chair handed out twice is still moved only once per update.
    EXPECT_FLOAT_EQ(inUse.getPosition().x, 750.f);
    // A parked chair is no longer updated.
    inUse.setActive(false);
    const sf::Vector2f parked = inUse.getPosition();
    spawner->update(0.5f);
    EXPECT_EQ(inUse.getPosition(), parked);
}

} // namespace
