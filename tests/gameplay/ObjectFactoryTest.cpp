/*
 * Tests how the object factory turns the object layers of test maps into game objects. The fixture
 * parses a map, loads its object layers against the level data directory and its sprite manager,
 * and finds objects by id in what the load created. The fixture also records which render layer
 * each component was filed under. Each test loads one map and checks one kind of object: players,
 * the camera focus, the coin, trees, the starting chair and the cloud spawner. The last test feeds
 * a map with unusable properties and checks which objects are skipped and the exact error lines.
 */
#include "gameplay/ObjectFactory.h"

#include "MatchLevelTest.h"
#include "gameplay/ChairSpawnComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/CloudSpawnComponent.h"
#include "gameplay/CoinTossComponent.h"
#include "gameplay/PlayerControlComponent.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/TurnManager.h"
#include "physics/BoxColliderComponent.h"
#include "physics/RigidBodyComponent.h"
#include "render/SpriteAnimationComponent.h"
#include "render/SpriteRenderComponent.h"

#include <SFML/System/Err.hpp>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

using namespace kestrel;
using kestrel::leveltest::levelData;
using kestrel::leveltest::parseLevelData;
using kestrel::test::OutputCapture;

namespace
{

// Sprites record the full path of their texture, so expected texture files are built the same way.
std::string inLevelData(const std::string& file)
{
    return (levelData("") / file).string();
}

class ObjectFactoryTest : public leveltest::MatchLevelTest
{
protected:
    void loadObjects(const std::string& file)
    {
        // The map is parsed first; its objects are then loaded with texture paths resolved against
        // the level data directory.
        std::unique_ptr<tiled::Map> map = parseLevelData(file);
        loadObjectLayers(*map, levelData(""), *spriteManager);
    }

    // Loads objects.tmj and gives the object with this id, if it was made.
    std::shared_ptr<GameObject> loadAndFind(const std::string& id)
    {
        loadObjects("objects.tmj");
        return find(id);
    }

    // The render layer each component of the object was filed under, in filing order.
    std::vector<std::string> layersOf(const GameObject& object) const
    {
        std::vector<std::string> layers;
        for (const leveltest::Filed& entry : filed)
        {
            // Components are matched to the object by address, so only components of this very
            // object are counted.
            if (&entry.component->getGameObject() == &object)
            {
                layers.push_back(entry.layerName);
            }
        }
        return layers;
    }
};

TEST_F(ObjectFactoryTest, CreatesTheObjectsOfKnownTypesOnVisibleLayersInFileOrder)
{
    // Standard output is captured to keep the load's messages out of the test log; some tests read
    // them back.
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    loadObjects("objects.tmj");
    // Not created: the markers of unknown or no type, the "CloudSpawn" points and everything on the
    // hidden layer.
    EXPECT_EQ(createdIds(), (std::vector<std::string>{"Player1", "Player2", "CameraFocus", "Coin", "Tree1",
                                                      "StartingChair", "Clouds", "Tree2"}));
    // Empty error output shows that nothing was skipped or failed while loading.
    EXPECT_EQ(err.text(), "");
}

struct PlayerCase
{
    const char* id;
    sf::Vector2f origin;
    sf::Vector2f position;
    sf::IntRect picture;
    int playerIndex;
};

void PrintTo(const PlayerCase& c, std::ostream* os)
{
    *os << c.id;
}

class ObjectFactoryPlayers : public ObjectFactoryTest, public ::testing::WithParamInterface<PlayerCase>
{
};

TEST_P(ObjectFactoryPlayers, SwingAboutTheBottomCentreOfTheirMapObject)
{
    const PlayerCase& c = GetParam();
    OutputCapture out(std::cout);
    std::shared_ptr<GameObject> player = loadAndFind(c.id);
    ASSERT_NE(player, nullptr);
    // Player1 is 48 x 80, so its origin is half the width and the full height, (24, 80).
    EXPECT_EQ(player->getOrigin(), c.origin);
    // The position moves to the origin: (100 + 24, 200 + 80) is (124, 280), and for Player2 (300 +
    // 32, 200 + 90) is (332, 290).
    EXPECT_EQ(player->getPosition(), c.position);
    auto sprite = player->getComponent<SpriteRenderComponent>();
    ASSERT_NE(sprite, nullptr);
    // The picture starts at the texture's corner and takes the object's size, not the texture's.
    EXPECT_EQ(sprite->getSprite().getTextureRect(), c.picture);
    EXPECT_EQ(sprite->getTextureFile(), inLevelData("player_64x96.png"));
    EXPECT_EQ(sprite->getLayerName(), "Objects");
    ASSERT_NE(sprite->getTexture(), nullptr);
    // The texture itself keeps its own 64 x 96, unlike the rectangle taken from it.
    EXPECT_TRUE(sprite->getTexture()->getSize() == sf::Vector2u(64, 96));
    // The control and rotate components must carry the same player index.
    EXPECT_EQ(player->getComponent<PlayerControlComponent>()->getPlayerIndex(), c.playerIndex);
    EXPECT_EQ(player->getComponent<RelativeRotateComponent>()->getPlayerIndex(), c.playerIndex);
}

INSTANTIATE_TEST_SUITE_P(
    MapObjects, ObjectFactoryPlayers,
    ::testing::Values(
        // Placed 48 x 80 at (100, 200), with a 64 x 96 picture: the object's size counts, not the picture's.
        PlayerCase{"Player1", {24.f, 80.f}, {124.f, 280.f}, {0, 0, 48, 80}, 0},
        // 65 x 90 at (300, 200): an odd width is halved downwards; its texture is a "file" property.
        PlayerCase{"Player2", {32.f, 90.f}, {332.f, 290.f}, {0, 0, 65, 90}, 1}),
    [](const ::testing::TestParamInfo<PlayerCase>& info) { return std::string(info.param.id); });

TEST_F(ObjectFactoryTest, APlayerIsControlledFirstAndDrawsItsChairsOnItsLayer)
{
    OutputCapture out(std::cout);
    std::shared_ptr<GameObject> player = loadAndFind("Player1");
    ASSERT_NE(player, nullptr);

    // The player's own components come first, in this order; the first is the control.
    EXPECT_NE(std::dynamic_pointer_cast<PlayerControlComponent>(player->getComponent<IComponent>()), nullptr);

    // Its chairs are drawn on the player's layer.
    auto chairs = player->getComponent<ChairSpawnComponent>();
    ASSERT_NE(chairs, nullptr);
    // The size is checked before begin() is dereferenced below.
    ASSERT_EQ(chairs->getChairs().size(), 50u);
    // Only the first entry's chair is examined; its sprite shows how chairs are drawn.
    auto chairSprite = chairs->getChairs().begin()->second->getComponent<SpriteRenderComponent>();
    EXPECT_EQ(chairSprite->getLayerName(), "Objects");
    EXPECT_EQ(chairSprite->getTextureFile(), inLevelData("chairs_64x256.png"));
    // One chair frame of 32 x 64 is cut from the 64 x 256 chair sheet.
    EXPECT_EQ(chairSprite->getSprite().getTextureRect().width, 32);
    EXPECT_EQ(chairSprite->getSprite().getTextureRect().height, 64);
}

TEST_F(ObjectFactoryTest, ReadsTheClassWhereTheTypeIsMissingAndTheLastOfRepeatedProperties)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    loadObjects("class_objects.tmj");
    // The objects here have a class and no type, and they are still created.
    EXPECT_EQ(createdIds(), (std::vector<std::string>{"Player2", "CameraFocus", "NoIndex"}));
    // "PlayerIdx" 0, then 1.
    EXPECT_EQ(find("Player2")->getComponent<PlayerControlComponent>()->getPlayerIndex(), 1);
    // Without "PlayerIdx": player index 0.
    EXPECT_EQ(find("NoIndex")->getComponent<PlayerControlComponent>()->getPlayerIndex(), 0);
}

TEST_F(ObjectFactoryTest, APlayerThatFailsToInitialiseIsReportedAndStillKept)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    loadObjects("class_objects.tmj");
    ASSERT_NE(find("NoIndex"), nullptr);
    // Without "Texture" its picture cannot load: the object's own line, then the factory's.
    const std::vector<std::string> lines = err.lines();
    // The factory's line must come directly after the object's own line, so the two are looked up
    // as a pair.
    const auto own =
        std::find(lines.begin(), lines.end(), "Could not initialize component of object NoIndex");
    ASSERT_NE(own, lines.end());
    // This checks there is a next line before it is dereferenced.
    ASSERT_NE(own + 1, lines.end());
    // The expected text ends with a space after "TileMap" and must match exactly.
    EXPECT_EQ(*(own + 1), "Could not initialize go NoIndex in TileMap ");
}

TEST_F(ObjectFactoryTest, TheCameraFocusIsABarePoint)
{
    OutputCapture out(std::cout);
    std::shared_ptr<GameObject> focus = loadAndFind("CameraFocus");
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->getPosition(), sf::Vector2f(960.f, 3985.f));
    // The first component is null, so the focus has no components at all.
    EXPECT_EQ(focus->getComponent<IComponent>(), nullptr);
    EXPECT_TRUE(focus->isActive());
}

TEST_F(ObjectFactoryTest, TheCoinIsAnAnimationWithACoinToss)
{
    OutputCapture out(std::cout);
    std::shared_ptr<GameObject> coin = loadAndFind("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getPosition(), sf::Vector2f(900.f, 3600.f));
    auto sprite = coin->getComponent<SpriteRenderComponent>();
    ASSERT_NE(sprite, nullptr);
    // A 40 x 48 object with 24 x 32 frames: the picture is one frame.
    EXPECT_EQ(sprite->getSprite().getTextureRect(), sf::IntRect(0, 0, 24, 32));
    EXPECT_EQ(sprite->getLayerName(), "Objects");
    ASSERT_NE(coin->getComponent<SpriteAnimationComponent>(), nullptr);
    auto toss = coin->getComponent<CoinTossComponent>();
    ASSERT_NE(toss, nullptr);
    EXPECT_EQ(toss->getChairFrame(), 5);
    // Without "CloudFrame": frame 0.
    EXPECT_EQ(toss->getCloudFrame(), 0);
    // Initialised with the level: the result is drawn and handed to the turn manager.
    EXPECT_EQ(TurnManager::getInstance().getCurrentPlayer(), toss->getResult());

    // At 10 frames a second the next frame lies one frame height further down.
    coin->update(0.1f);
    EXPECT_EQ(sprite->getSprite().getTextureRect(), sf::IntRect(0, 32, 24, 32));
}

TEST_F(ObjectFactoryTest, TreesAreAnimatedOnTheirOwnLayer)
{
    OutputCapture out(std::cout);
    loadObjects("objects.tmj");
    for (const char* id : {"Tree1", "Tree2"})
    {
        SCOPED_TRACE(id);
        std::shared_ptr<GameObject> tree = find(id);
        ASSERT_NE(tree, nullptr);
        // The objects are larger than the 32 x 64 frames; the picture is one frame.
        EXPECT_EQ(tree->getComponent<SpriteRenderComponent>()->getSprite().getTextureRect(),
                  sf::IntRect(0, 0, 32, 64));
        EXPECT_NE(tree->getComponent<SpriteAnimationComponent>(), nullptr);
        EXPECT_EQ(tree->getComponent<CoinTossComponent>(), nullptr);
    }
    // One entry means exactly one of the tree's components was filed under a layer, and Tree1 and
    // Tree2 differ only in that layer.
    EXPECT_EQ(layersOf(*find("Tree1")), std::vector<std::string>{"Objects"});
    EXPECT_EQ(layersOf(*find("Tree2")), std::vector<std::string>{"Decoration"});
}

TEST_F(ObjectFactoryTest, TheStartingChairIsTheFootOfTheStack)
{
    OutputCapture out(std::cout);
    std::shared_ptr<GameObject> chair = loadAndFind("StartingChair");
    ASSERT_NE(chair, nullptr);
    EXPECT_TRUE(chair->isActive());
    auto sprite = chair->getComponent<SpriteRenderComponent>();
    EXPECT_EQ(sprite->getTextureFile(), inLevelData("empty_chair.png"));
    // Drawn at the map object's 40 x 72, while it collides as a 32 x 64 chair.
    EXPECT_EQ(sprite->getSprite().getTextureRect(), sf::IntRect(0, 0, 40, 72));
    ASSERT_NE(chair->getComponent<RigidBodyComponent>(), nullptr);
    EXPECT_EQ(chair->getComponent<RigidBodyComponent>()->getMass(), 2.f);
    auto collider = chair->getComponent<BoxColliderComponent>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->getLocalRect(), sf::FloatRect(0.f, 0.f, 32.f, 64.f));
    EXPECT_EQ(&collider->getRigidBody(), chair->getComponent<RigidBodyComponent>().get());

    // Placed at (960, 4000) in a fresh match: one new top, from infinity.
    std::vector<std::string> stackLines;
    for (const std::string& line : out.lines())
    {
        // An rfind at position 0 tests whether the line starts with the prefix.
        if (line.rfind("lowest Y val", 0) == 0)
        {
            stackLines.push_back(line);
        }
    }
    // The two values are printed with no separator; "inf" is the lowest Y before any chair landed.
    EXPECT_EQ(stackLines, std::vector<std::string>{"lowest Y val: 4000.000000prev lowest Y val: inf"});
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    EXPECT_EQ(tracker.getStackTop(), 4000.f);
    // After the first chair the previous top equals the new top.
    EXPECT_EQ(tracker.getPreviousStackTop(), 4000.f);
    // The starting chair is the only landed chair, known by its collider.
    EXPECT_EQ(tracker.getLandedChairs(), std::list<BoxColliderComponent*>{collider.get()});
    // Building colliders leaves no chair in play.
    EXPECT_EQ(tracker.getCurrentChair(), nullptr);
}

TEST_F(ObjectFactoryTest, TheCloudSpawnerTakesTheSpawnPointsOfItsOwnLayer)
{
    OutputCapture out(std::cout);
    std::shared_ptr<GameObject> spawner = loadAndFind("Clouds");
    ASSERT_NE(spawner, nullptr);
    auto clouds = spawner->getComponent<CloudSpawnComponent>();
    ASSERT_NE(clouds, nullptr);

    // The "CloudSpawn" point on the "Decoration" layer (pool 7) is not this spawner's.
    const std::vector<CloudSpawnPoint>& points = clouds->getSpawnPoints();
    // The pool sizes are 3 and 5, so the spawner makes 8 clouds in all.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].clouds.size(), 3u);
    EXPECT_EQ(points[0].position, sf::Vector2f(-200.f, 3600.f));
    EXPECT_EQ(points[0].direction, 1);
    EXPECT_EQ(points[0].minSprite, 1);
    EXPECT_EQ(points[0].maxSprite, 3);
    EXPECT_EQ(points[1].clouds.size(), 5u);
    EXPECT_EQ(points[1].position, sf::Vector2f(2100.f, 3500.f));
    EXPECT_EQ(points[1].direction, -1);
    EXPECT_EQ(points[1].minSprite, 0);
    EXPECT_EQ(points[1].maxSprite, 0);
    for (const CloudSpawnPoint& point : points)
    {
        // Every point starts with its timer at zero and the same 4-second interval.
        EXPECT_EQ(point.timer, 0.f);
        EXPECT_EQ(point.spawnInterval, 4.f);
    }
    EXPECT_EQ(clouds->getCloudCount(), 8);

    // Clouds drift on "Decoration" whatever layer the spawner is on.
    auto cloudSprite = points[0].clouds[0]->getComponent<SpriteRenderComponent>();
    EXPECT_EQ(cloudSprite->getLayerName(), "Decoration");
    EXPECT_EQ(cloudSprite->getTextureFile(), inLevelData("clouds_96x256.png"));
}

TEST_F(ObjectFactoryTest, AnObjectWithUnusablePropertiesIsSkippedAndTheRestLoads)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    loadObjects("malformed_objects.tmj");

    // Only the objects whose properties all had usable types and values were created.
    EXPECT_EQ(createdIds(), (std::vector<std::string>{"GoodTree", "Clouds"}));
    EXPECT_EQ(find("GoodTree")->getPosition(), sf::Vector2f(10.f, 20.f));
    // Of the four spawn points only the one with a usable pool size is kept.
    const auto& points = find("Clouds")->getComponent<CloudSpawnComponent>()->getSpawnPoints();
    // Spawn points 10, 11 and 13 are skipped by the error lines below, leaving one point with a
    // pool of 2.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].position, sf::Vector2f(300.f, 100.f));
    EXPECT_EQ(points[0].clouds.size(), 2u);

    // Each line names the object, its map id, the property and why it was rejected, in map order;
    // a wrong type, a missing required int, a negative pool size and one over 100 are each
    // reported.
    EXPECT_EQ(
        err.lines(),
        (std::vector<std::string>{
            "Skipping map object WrongIndex (id 1): property \"PlayerIdx\" is of type string, expected int",
            "Skipping map object WrongTexture (id 2): property \"Texture\" is of type int, expected string",
            "Skipping map object FloatRate (id 3): property \"FrameRate\" is of type float, expected int",
            "Skipping map object NoRate (id 4): required int property \"FrameRate\" is missing",
            "Skipping map object NoChairFrame (id 5): required int property \"ChairFrame\" is missing",
            "Skipping map object BoolCloudFrame (id 6): property \"CloudFrame\" is of type bool, expected "
            "int",
            "Skipping map object ColourTexture (id 7): property \"Texture\" is of type color, expected "
            "string",
            "Skipping map object CloudSpawn (id 10): property \"PoolSize\" is of type string, expected int",
            "Skipping map object CloudSpawn (id 11): property \"PoolSize\" is negative (-2)",
            "Skipping map object CloudSpawn (id 13): property \"PoolSize\" is 2147483647, more than 100",
        }));
}

} // namespace
