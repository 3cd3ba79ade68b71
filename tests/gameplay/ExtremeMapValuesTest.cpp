/*
 * Loads a one-layer map, built in memory from number text as a map file holds it, with a starting
 * chair and two players at extreme positions and sizes, and checks where the level puts them and
 * that a match still runs there. Each ExtremeCase gives the raw numbers and the expected
 * whole-number position, player size and whether a chair can land; mapText turns a case into map
 * JSON. The fixture's frame steps the level as the gameplay state does, and TearDown clears the
 * shared TurnManager. The test puts player 1's chair on the starting chair, runs one frame, then
 * thirty more, and checks the stack top.
 */
#include "MatchLevelTest.h"
#include "ThrowTestSupport.h"
#include "gameplay/ChairSpawnComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/ObjectFactory.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/TurnManager.h"
#include "physics/BoxColliderComponent.h"
#include "render/SpriteRenderComponent.h"
#include "tiled/MapParser.h"

#include <SFML/System/Err.hpp>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace kestrel;
using kestrel::leveltest::levelData;
using kestrel::test::OutputCapture;

namespace
{

// A starting chair and two players placed with the given map values, written as a map file writes
// them, and where the game puts them.
struct ExtremeCase
{
    // Becomes the test's name through the generator lambda, and leads what PrintTo writes.
    std::string name;
    // These fields are number text spliced unquoted into the JSON, so they can carry exponents
    // such as 1e30 or values past the range of int.
    std::string chairX;
    std::string chairY;
    std::string playerX;
    std::string playerY;
    std::string playerWidth;
    std::string playerHeight;
    std::string rotation; // of every object; the game does not use it
    // The expected position after loading. For example "2147483648" gives 2147483520.f, the
    // largest float below 2^31, and "-3000000000" gives -2147483648.f.
    sf::Vector2f chairPosition;
    // The expected texture size in whole pixels. -2147483647 - 1 writes INT_MIN as an int, because
    // the literal 2147483648 does not fit an int before it is negated.
    sf::Vector2i playerSize;
    // Near 2^31 floats are 128 apart: a chair there is a point that touches nothing, and it is out
    // of the play area.
    bool chairsCanLand;
};

// Used by googletest to describe a case in a failure message. It prints the raw map values rather
// than only the name, so a failing case can be read without the table.
void PrintTo(const ExtremeCase& c, std::ostream* os)
{
    *os << c.name << ": chair at (" << c.chairX << ", " << c.chairY << "), players at (" << c.playerX << ", "
        << c.playerY << ") sized " << c.playerWidth << " x " << c.playerHeight << ", rotation " << c.rotation;
}

// Builds one map object as JSON text. The numbers go in unquoted so the parser reads them as
// numbers. An empty properties string gives an empty property array, as the starting chair has.
std::string objectText(int id, const std::string& name, const std::string& type, const std::string& x,
                       const std::string& y, const std::string& width, const std::string& height,
                       const std::string& rotation, const std::string& properties)
{
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"" + name + "\", \"type\": \"" + type +
           "\", \"x\": " + x + ", \"y\": " + y + ", \"width\": " + width + ", \"height\": " + height +
           ", \"rotation\": " + rotation + ", \"visible\": true, \"properties\": [" + properties + "]}";
}

// The custom properties a Player object carries: its chair texture, its PlayerIdx (0 or 1) and its
// own texture, joined by commas with none after the last.
std::string playerProperties(int playerIndex)
{
    return "{\"name\": \"ChairTexture\", \"type\": \"string\", \"value\": \"chairs_64x256.png\"},"
           "{\"name\": \"PlayerIdx\", \"type\": \"int\", \"value\": " +
           std::to_string(playerIndex) +
           "},"
           "{\"name\": \"Texture\", \"type\": \"string\", \"value\": \"player_64x96.png\"}";
}

// A 1×1-tile orthogonal map with one object layer. The chair comes first, then two players sharing
// one place and size. That order is the order the test expects the objects to be created in.
std::string mapText(const ExtremeCase& c)
{
    const std::string objects =
        objectText(1, "StartingChair", "StartingChair", c.chairX, c.chairY, "32", "64", c.rotation, "") +
        "," +
        objectText(2, "Player1", "Player", c.playerX, c.playerY, c.playerWidth, c.playerHeight, c.rotation,
                   playerProperties(0)) +
        "," +
        objectText(3, "Player2", "Player", c.playerX, c.playerY, c.playerWidth, c.playerHeight, c.rotation,
                   playerProperties(1));
    return "{\"type\": \"map\", \"orientation\": \"orthogonal\", \"infinite\": false, \"width\": 1, "
           "\"height\": 1, \"tilewidth\": 32, \"tileheight\": 32, \"layers\": [{\"id\": 1, \"name\": "
           "\"Objects\", \"type\": \"objectgroup\", \"visible\": true, \"opacity\": 1, \"x\": 0, \"y\": 0, "
           "\"objects\": [" +
           objects + "]}]}";
}

class ExtremeMapValuesTest : public leveltest::MatchLevelTest,
                             public ::testing::WithParamInterface<ExtremeCase>
{
protected:
    // TurnManager is a single shared instance. Its players are detached and its state is reset
    // before the level is torn down, so the next case does not start with this case's players or
    // throw count.
    void TearDown() override
    {
        TurnManager& turns = TurnManager::getInstance();
        turns.setPlayers(nullptr, nullptr);
        turns.reset();
        MatchLevelTest::TearDown();
    }

    // One frame of the gameplay state's update, over the level's objects.
    void frame()
    {
        // Queued events are delivered first. Each active object then advances by a fixed 1/60 s,
        // and only after that do the tracker and the end-of-match check look at where things
        // moved.
        EventBus::getInstance().processEvents();
        for (const std::shared_ptr<GameObject>& object : created)
        {
            // Inactive objects are skipped. A chair that fell where chairs cannot land is left
            // inactive and no longer updates.
            if (object->isActive())
            {
                object->update(1.f / 60.f);
            }
        }
        ChairStackTracker::getInstance().update();
        // This may print "Game Over", which the test counts after the last frame.
        TurnManager::getInstance().checkForEndOfMatch();
    }
};

TEST_P(ExtremeMapValuesTest, ObjectsAreClampedToWholeNumbersThatFloatAndIntBothHoldAndTheMatchRuns)
{
    const ExtremeCase& c = GetParam();
    // Standard output is captured so the "destroyed chair" and "Game Over" lines can be checked.
    // SFML's error stream is captured so the load can be shown to stay silent.
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    std::unique_ptr<tiled::Map> map = tiled::parseMapFromMemory(mapText(c), levelData("extreme.tmj"));
    ASSERT_EQ(map->getStatus(), tiled::ParseStatus::OK) << map->getStatusMessage();
    loadObjectLayers(*map, levelData(""), *spriteManager);
    // Objects are expected in map order. None may be dropped, even when its numbers lie far
    // outside the range of int.
    ASSERT_EQ(createdIds(), (std::vector<std::string>{"StartingChair", "Player1", "Player2"}));
    EXPECT_EQ(err.text(), "");

    // The starting chair's top, a whole number, is the stack's top.
    std::shared_ptr<GameObject> startingChair = find("StartingChair");
    // Exact float equality: the loaded place must be the whole number from the table. For example,
    // 2^31 must come out as 2147483520, not as 2^31 itself.
    EXPECT_EQ(startingChair->getPosition(), c.chairPosition);
    // The map's rotation, even 360, -90 or 1e30, leaves the chair unrotated.
    EXPECT_EQ(startingChair->getRotation(), 0.f);
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    // Before any throw, the stack's top and its previous top are both the starting chair's y.
    EXPECT_EQ(tracker.getStackTop(), c.chairPosition.y);
    EXPECT_EQ(tracker.getPreviousStackTop(), c.chairPosition.y);

    // The players swing about the bottom centre of their whole-pixel size.
    std::shared_ptr<GameObject> playerOne = find("Player1");
    std::shared_ptr<GameObject> playerTwo = find("Player2");
    for (const std::shared_ptr<GameObject>& player : {playerOne, playerTwo})
    {
        // The sprite shows a rectangle of the expected size. In the HugeSizes case its height is
        // INT_MIN, which is negative.
        EXPECT_EQ(player->getComponent<SpriteRenderComponent>()->getSprite().getTextureRect(),
                  sf::IntRect(0, 0, c.playerSize.x, c.playerSize.y));
        // The origin is the bottom centre. Its x is integer half the width, so 64 gives 32 and
        // -2147483648 gives -1073741824, converted to float after the division.
        EXPECT_EQ(player->getOrigin(),
                  sf::Vector2f(static_cast<float>(c.playerSize.x / 2), static_cast<float>(c.playerSize.y)));
    }

    // The match starts; player 1's chair is put down exactly on the starting chair. It lands there
    // without raising the stack, or falls where chairs cannot land; either way the throw is over.
    throwtest::beginMatch(playerOne, playerTwo);
    // beginMatch leaves player 1's chair as the tracker's current chair; without it the next lines
    // would have no chair to move.
    ASSERT_NE(tracker.getCurrentChair(), nullptr);
    GameObject& thrown = tracker.getCurrentChair()->getGameObject();
    // With its rotation component stopped, the chair keeps the zero rotation set below during the
    // frame. Zero origin and the starting chair's position lay it exactly on top of that chair.
    thrown.getComponent<RelativeRotateComponent>()->setIsActive(false);
    thrown.setOrigin(0.f, 0.f);
    thrown.setPosition(startingChair->getPosition());
    thrown.setRotation(0.f);
    // Earlier output is dropped, so the first captured line is the first one printed during this
    // frame.
    out.clear();
    frame();
    // Only the cases placed at the level's own coordinates (944, 3936) expect a landing.
    if (c.chairsCanLand)
    {
        // A landing makes two landed chairs: the starting chair and the thrown one, which is added
        // last.
        EXPECT_EQ(tracker.getLandedChairs().size(), 2u);
        EXPECT_EQ(tracker.getLandedChairs().back(), thrown.getComponent<BoxColliderComponent>().get());
        EXPECT_TRUE(thrown.isActive());
    }
    else
    {
        // The starting chair stays the only landed chair. The thrown chair is deactivated, and its
        // destruction is the first line printed.
        EXPECT_EQ(tracker.getLandedChairs().size(), 1u);
        EXPECT_FALSE(thrown.isActive());
        const std::vector<std::string> thrownLines = out.lines();
        ASSERT_FALSE(thrownLines.empty());
        EXPECT_EQ(thrownLines.front(), "destroyed chair");
    }
    // The next player's chair, hanging far out of the play area, may fall in the same frame.
    const TurnManager& turns = TurnManager::getInstance();
    EXPECT_GE(turns.getTotalThrows(), 1);
    // Player 1 scores nothing, because the chair did not raise the stack.
    EXPECT_EQ(turns.getScore(0), 0);
    EXPECT_EQ(tracker.getStackTop(), c.chairPosition.y);

    // The next chairs hang from the players' pivots, wherever those are: they land, fall or swing.
    for (int f = 0; f < 30; ++f)
    {
        frame();
    }
    const float top = tracker.getStackTop();
    // Whatever landed, fell or swung, the stack top must stay a whole number, no lower on screen
    // (greater y) than the starting chair, and not below -2^31. In MinusTwoToThe31 that leaves it
    // exactly at -2147483648.
    EXPECT_EQ(top, std::trunc(top));
    EXPECT_LE(top, c.chairPosition.y);
    EXPECT_GE(top, -2147483648.f);
    const std::vector<std::string> lines = out.lines();
    // Chairs may fall in several of these frames, but the match may report its end at most once.
    EXPECT_LE(std::count(lines.begin(), lines.end(), "Game Over"), 1);
}

// The largest float below 2^31 and -2^31 bound every position and size.
INSTANTIATE_TEST_SUITE_P(Cases, ExtremeMapValuesTest,
                         ::testing::Values(ExtremeCase{"TheLevelsOwnPlaces",
                                                       "944",
                                                       "3936",
                                                       "668",
                                                       "3504",
                                                       "64",
                                                       "96",
                                                       "0",
                                                       {944.f, 3936.f},
                                                       {64, 96},
                                                       true},
                                           ExtremeCase{"JustBelowTwoToThe31",
                                                       "2147483520",
                                                       "2147483520",
                                                       "2147483520",
                                                       "2147483520",
                                                       "64",
                                                       "96",
                                                       "360",
                                                       {2147483520.f, 2147483520.f},
                                                       {64, 96},
                                                       false},
                                           ExtremeCase{"TwoToThe31",
                                                       "2147483648",
                                                       "2147483648",
                                                       "2147483648",
                                                       "2147483648",
                                                       "64",
                                                       "96",
                                                       "0",
                                                       {2147483520.f, 2147483520.f},
                                                       {64, 96},
                                                       false},
                                           ExtremeCase{"MinusTwoToThe31",
                                                       "-2147483648",
                                                       "-2147483648",
                                                       "-2147483648",
                                                       "-2147483648",
                                                       "64",
                                                       "96",
                                                       "-90",
                                                       {-2147483648.f, -2147483648.f},
                                                       {64, 96},
                                                       false},
                                           ExtremeCase{"BeyondIntBothWays",
                                                       "-3000000000",
                                                       "3000000000",
                                                       "3000000000",
                                                       "-3000000000",
                                                       "64",
                                                       "96",
                                                       "0",
                                                       {-2147483648.f, 2147483520.f},
                                                       {64, 96},
                                                       false},
                                           ExtremeCase{"TenToThe30",
                                                       "1e30",
                                                       "-1e30",
                                                       "-1e30",
                                                       "1e30",
                                                       "64",
                                                       "96",
                                                       "1e30",
                                                       {2147483520.f, -2147483648.f},
                                                       {64, 96},
                                                       false},
                                           ExtremeCase{"LargestFloats",
                                                       "3.4028234e38",
                                                       "-3.4028234e38",
                                                       "-3.4028234e38",
                                                       "3.4028234e38",
                                                       "64",
                                                       "96",
                                                       "-3.4028234e38",
                                                       {2147483520.f, -2147483648.f},
                                                       {64, 96},
                                                       false},
                                           ExtremeCase{"HugeSizes",
                                                       "944",
                                                       "3936",
                                                       "668",
                                                       "3504",
                                                       "1e30",
                                                       "-1e30",
                                                       "1e30",
                                                       {944.f, 3936.f},
                                                       {2147483520, -2147483647 - 1},
                                                       true},
                                           ExtremeCase{"SizesPastIntBothWays",
                                                       "944",
                                                       "3936",
                                                       "668",
                                                       "3504",
                                                       "-3000000000",
                                                       "2147483648",
                                                       "0",
                                                       {944.f, 3936.f},
                                                       {-2147483647 - 1, 2147483520},
                                                       true}),
                         [](const ::testing::TestParamInfo<ExtremeCase>& info) { return info.param.name; });

} // namespace
