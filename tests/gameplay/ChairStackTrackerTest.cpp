/*
 * Tests the tracker singleton that holds the chairs of the stack, the chair in play and the stack
 * top. It covers how the top is raised and printed, when a flying or hanging chair lands and
 * scores, and when a chair leaving the play area is parked. It also covers what shutdown, init and
 * released chairs do to the tracker's state. Each test starts from ThrowTest, whose out capture
 * records the printed lines, and helpers build chairs, place their colliders and put them in play.
 * Within a test, the stack is built first, then the chair in play, and then update is called,
 * which counts the throw and passes the turn through the TurnManager singleton.
 */
#include "gameplay/ChairStackTracker.h"

#include "ThrowTestSupport.h"
#include "gameplay/ChairMoveComponent.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/TurnManager.h"
#include "physics/BoxColliderComponent.h"

#include <SFML/Graphics/Transform.hpp>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace kestrel;
using namespace kestrel::throwtest;

namespace
{

const sf::Vector2f NoOrigin(0.f, 0.f);
// With a 180-degree turn, this origin hangs a chair 160 to 224 below its position.
const sf::Vector2f HangingOrigin(16.f, 224.f);
// The starting chair is drawn at x 944..976, y 3936..4000: stack top 3936.
const sf::Vector2f StartingChairAt(944.f, 3936.f);

bool isLanded(const GameObject& chair)
{
    // Compares collider pointers, so a chair counts as landed only if its own collider is in the
    // tracker's list.
    const auto& landed = ChairStackTracker::getInstance().getLandedChairs();
    return std::find(landed.begin(), landed.end(), chair.getComponent<BoxColliderComponent>().get()) !=
           landed.end();
}

std::vector<std::string> stackTopLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> result;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(result),
                 [](const std::string& line) { return line.rfind("lowest Y val: ", 0) == 0; });
    return result;
}

float highestDrawnCorner(const sf::RectangleShape& shape)
{
    // Y grows downward, so the highest drawn point has the smallest y; starting from infinity, the
    // first corner always wins.
    float highest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < shape.getPointCount(); ++i)
    {
        // Uses the shape's full transform, so position, origin and rotation all count.
        highest = std::min(highest, shape.getTransform().transformPoint(shape.getPoint(i)).y);
    }
    return highest;
}

// A chair in flight whose collider is at the given transform.
std::shared_ptr<GameObject> makeFlyingChair(sf::Vector2f position, sf::Vector2f origin, float rotation)
{
    auto chair = makeChair("Chair0");
    place(*chair, position, origin, rotation);
    // Flying and not swinging, as a thrown chair is; putInPlay then makes it the tracker's chair
    // in play.
    chair->getComponent<ChairMoveComponent>()->setIsMoving(true);
    chair->getComponent<RelativeRotateComponent>()->setIsActive(false);
    putInPlay(*chair);
    return chair;
}

using ChairStackTrackerTest = ThrowTest;

TEST_F(ChairStackTrackerTest, FirstStackTopOfAMatchComesFromInfinity)
{
    // With no stack yet, the top is infinity, so the first chair's top always beats it.
    EXPECT_EQ(ChairStackTracker::getInstance().getStackTop(), std::numeric_limits<float>::infinity());
    auto startingChair = makeStartingChair(StartingChairAt);

    // The line prints the new top and then, with no separator, the top it replaced.
    EXPECT_EQ(out->lines(), std::vector<std::string>{"lowest Y val: 3936.000000prev lowest Y val: inf"});
    EXPECT_EQ(ChairStackTracker::getInstance().getStackTop(), 3936.f);
    // After the first stack of a match, the previous top equals the new top rather than infinity.
    EXPECT_EQ(ChairStackTracker::getInstance().getPreviousStackTop(), 3936.f);
    EXPECT_EQ(ChairStackTracker::getInstance().getCurrentChair(), nullptr);
}

TEST_F(ChairStackTrackerTest, UpdateStackTopPrintsEachCornerThatBeatsTheRunningTopAndTruncates)
{
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    tracker.setStackTop(100.f);
    sf::RectangleShape shape(sf::Vector2f(32.f, 64.f));
    shape.setPosition(0.f, 80.f);
    shape.setRotation(-10.f); // the right-hand corners rise: (0, 80) first, then (32, 0) higher
    // Corners are visited in the shape's order; each one above the running top replaces it and
    // prints a line, and the result is the final top truncated toward zero.
    EXPECT_EQ(tracker.updateStackTop(shape), static_cast<int>(highestDrawnCorner(shape)));
    const std::vector<std::string> lines = out->lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "lowest Y val: 80.000000prev lowest Y val: 100.000000");
    // Corner (32, 0) turned by -10 degrees rises by 32 * sin 10, about 5.56, to y 74.44.
    EXPECT_EQ(lines[1].rfind("lowest Y val: 74.44", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("prev lowest Y val: 80.000000"), std::string::npos) << lines[1];
    // The previous top is 80, the one replaced by the last raise, not the 100 the call started
    // from.
    EXPECT_EQ(tracker.getPreviousStackTop(), 80.f);

    out->clear();
    // No corner beats 74.44 now, so nothing is printed and the same truncated 74 is returned.
    EXPECT_EQ(tracker.updateStackTop(shape), 74);
    EXPECT_EQ(out->text(), "");
}

struct LandingCase
{
    std::string name;
    sf::Vector2f position; // with highestCornerAt set, only x counts
    sf::Vector2f origin;
    float rotation;
    float highestCornerAt; // 0: place at position as given
    // Whether the tracker adds the chair to the stack and ends its flight.
    bool lands;
    // Whether player 0 gains a point, which needs the stack top to rise.
    bool scores;
    // The stored top is truncated: a corner at 3871.4 leaves 3871.
    float stackTopAfter;
    // How many "lowest Y val: " lines update prints.
    std::size_t stackTopLines;
};

void PrintTo(const LandingCase& c, std::ostream* os)
{
    *os << c.name << ": chair at (" << c.position.x << ", " << c.position.y << "), origin (" << c.origin.x
        << ", " << c.origin.y << "), turned " << c.rotation;
    if (c.highestCornerAt != 0.f)
    {
        *os << ", highest corner raised to " << c.highestCornerAt;
    }
    *os << (c.lands ? ", lands" : ", does not land") << (c.scores ? " and scores" : "") << ", stack top "
        << c.stackTopAfter << ", " << c.stackTopLines << " stack-top lines printed";
}

class LandingTest : public ThrowTest, public ::testing::WithParamInterface<LandingCase>
{
};

TEST_P(LandingTest, LandsOnTheStackAndEndsTheTurn)
{
    const LandingCase& c = GetParam();
    auto startingChair = makeStartingChair(StartingChairAt);
    auto chair = makeFlyingChair(c.position, c.origin, c.rotation);
    if (c.highestCornerAt != 0.f)
    {
        // raise is how far the highest corner lies below the target, so moving the chair up by it
        // puts that corner at highestCornerAt while x stays.
        const float raise =
            highestDrawnCorner(chair->getComponent<BoxColliderComponent>()->getShape()) - c.highestCornerAt;
        place(*chair, c.position - sf::Vector2f(0.f, raise), c.origin, c.rotation);
    }
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    TurnManager& turns = TurnManager::getInstance();
    // Drops the lines printed while the stack was built, so only update's lines are counted.
    out->clear();

    tracker.update();

    EXPECT_EQ(isLanded(*chair), c.lands);
    EXPECT_EQ(chair->getComponent<ChairMoveComponent>()->isMoving(), !c.lands);
    EXPECT_TRUE(chair->isActive());
    // Landing clears the chair in play, while a miss leaves it.
    EXPECT_EQ(tracker.getCurrentChair(),
              c.lands ? nullptr : chair->getComponent<BoxColliderComponent>().get());
    EXPECT_EQ(tracker.getStackTop(), c.stackTopAfter);
    EXPECT_EQ(turns.getTotalThrows(), c.lands ? 1 : 0);
    EXPECT_EQ(turns.getScore(0), c.scores ? 1 : 0);
    // A counted throw passes the turn from player 0 to player 1.
    EXPECT_EQ(turns.getCurrentPlayer(), c.lands ? 1 : 0);
    const std::vector<std::string> lines = stackTopLines(out->lines());
    EXPECT_EQ(lines.size(), c.stackTopLines);
    if (c.highestCornerAt != 0.f && !lines.empty())
    {
        const std::string newTop = lines.back().substr(std::string("lowest Y val: ").size());
        // The newest line carries the exact corner, while the stored top is truncated.
        EXPECT_NEAR(std::stof(newTop), c.highestCornerAt, 0.001f) << lines.back();
    }
    EXPECT_EQ(countOf(out->text(), "destroyed chair"), 0);
}

// Worked: unturned at (944, 3900), the chair spans y 3900..3964 over the stack's 3936..4000. It
// lands, and its top 3900 prints one line, since the second top corner only equals it. At (964,
// 3950) its top is below 3936, so it lands without a point. At x 976 its left edge only meets the
// stack's right edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, LandingTest,
    ::testing::Values(
        // Tilted 10 degrees, it reaches the starting chair's top with its low corners: the two
        // corners above 3936 each print a line.
        LandingCase{
            "RaisesFromACornerAt3871_4", {980.f, 0.f}, HangingOrigin, 190.f, 3871.4f, true, true, 3871.f, 2},
        LandingCase{
            "RaisesWithTheTopExactlyAt3900", {944.f, 3900.f}, NoOrigin, 0.f, 0.f, true, true, 3900.f, 1},
        LandingCase{
            "LandsBelowTheTopWithoutAPoint", {964.f, 3950.f}, NoOrigin, 0.f, 0.f, true, false, 3936.f, 0},
        // The test rectangles would touch, but boxes that only touch are not tested further.
        LandingCase{"BoundingBoxesOnlyTouch", {976.f, 3936.f}, NoOrigin, 0.f, 0.f, false, false, 3936.f, 0},
        LandingCase{"FarFromTheStack", {500.f, 3000.f}, NoOrigin, 0.f, 0.f, false, false, 3936.f, 0}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return info.param.name; });

TEST_F(ChairStackTrackerTest, SwitchedOffChairsOfTheStackAreIgnored)
{
    auto startingChair = makeStartingChair(StartingChairAt);
    auto switchedOff = makeChair("Chair5");
    place(*switchedOff, {600.f, 3000.f}, NoOrigin, 0.f);
    switchedOff->setActive(false);
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    // This switched-off chair of the stack sits exactly where the flying chair is, yet it is
    // skipped as a landing target.
    tracker.addLandedChair(switchedOff->getComponent<BoxColliderComponent>().get());

    auto chair = makeFlyingChair({600.f, 3000.f}, NoOrigin, 0.f);
    tracker.update();
    EXPECT_FALSE(isLanded(*chair));
    EXPECT_EQ(tracker.getCurrentChair(), chair->getComponent<BoxColliderComponent>().get());

    switchedOff->setActive(true);
    // Switched on again, the same chair catches the flying one.
    tracker.update();
    EXPECT_TRUE(isLanded(*chair));
}

TEST_F(ChairStackTrackerTest, WithoutAStackNothingLands)
{
    // With no landed chairs, nothing lands even where the starting chair would be, and the flight
    // goes on.
    auto chair = makeFlyingChair(StartingChairAt, NoOrigin, 0.f);
    ChairStackTracker::getInstance().update();
    EXPECT_FALSE(isLanded(*chair));
    EXPECT_TRUE(chair->getComponent<ChairMoveComponent>()->isMoving());
}

TEST_F(ChairStackTrackerTest, ASwitchedOffChairInPlayIsNotChecked)
{
    auto startingChair = makeStartingChair(StartingChairAt);
    auto chair = makeFlyingChair(StartingChairAt, NoOrigin, 0.f);
    // A switched-off chair in play is tested neither for landing nor for leaving the play area.
    chair->setActive(false);
    ChairStackTracker::getInstance().update();
    EXPECT_FALSE(isLanded(*chair));

    // x 3000 is past the right limit, yet this switched-off chair is not parked.
    auto gone = makeFlyingChair({3000.f, 3000.f}, NoOrigin, 0.f);
    gone->setActive(false);
    ChairStackTracker::getInstance().update();
    EXPECT_EQ(countOf(out->text(), "destroyed chair"), 0);
}

struct FallCase
{
    std::string name;
    sf::Vector2f position; // of an unturned chair drawn at x..x+32, y..y+64
    // True when the chair should be parked.
    bool falls;
};

void PrintTo(const FallCase& c, std::ostream* os)
{
    *os << c.name << ": chair at (" << c.position.x << ", " << c.position.y << ")"
        << (c.falls ? " is parked" : " stays in play");
}

class FallTest : public ThrowTest, public ::testing::WithParamInterface<FallCase>
{
};

TEST_P(FallTest, AChairLeavingThePlayAreaIsParked)
{
    const FallCase& c = GetParam();
    auto startingChair = makeStartingChair(StartingChairAt);
    auto chair = makeFlyingChair(c.position, NoOrigin, 0.f);
    // Switched on so that the test can see a fall switch it off.
    chair->getComponent<RelativeRotateComponent>()->setIsActive(true);
    out->clear();

    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    tracker.update();

    EXPECT_EQ(countOf(out->text(), "destroyed chair\n"), c.falls ? 1 : 0);
    EXPECT_EQ(chair->isActive(), !c.falls);
    EXPECT_EQ(chair->getComponent<ChairMoveComponent>()->isMoving(), !c.falls);
    EXPECT_EQ(chair->getComponent<RelativeRotateComponent>()->isActive(), !c.falls);
    EXPECT_FALSE(isLanded(*chair));
    EXPECT_EQ(TurnManager::getInstance().getTotalThrows(), c.falls ? 1 : 0);
    EXPECT_EQ(TurnManager::getInstance().getScore(0), 0);
    if (c.falls)
    {
        // A fallen chair is parked at (976, 3956) with its collider, and the chair in play is
        // cleared.
        EXPECT_EQ(chair->getPosition(), sf::Vector2f(976.f, 3956.f));
        EXPECT_EQ(chair->getComponent<BoxColliderComponent>()->getShape().getPosition(),
                  sf::Vector2f(976.f, 3956.f));
        EXPECT_EQ(tracker.getCurrentChair(), nullptr);
    }
    else
    {
        EXPECT_EQ(chair->getPosition(), c.position);
    }
}

// The limits are inclusive: a right edge at 2000, a bottom at 5000 or a left edge at -100 stays in
// play, and half a pixel beyond falls. No limit is hit even far above the view.
INSTANTIATE_TEST_SUITE_P(Cases, FallTest,
                         ::testing::Values(FallCase{"RightEdgeAt2000", {1968.f, 3000.f}, false},
                                           FallCase{"RightEdgeAt2000_5", {1968.5f, 3000.f}, true},
                                           FallCase{"BottomAt5000", {500.f, 4936.f}, false},
                                           FallCase{"BottomAt5000_5", {500.f, 4936.5f}, true},
                                           FallCase{"LeftEdgeAtMinus100", {-100.f, 3000.f}, false},
                                           FallCase{"LeftEdgeAtMinus100_5", {-100.5f, 3000.f}, true},
                                           FallCase{"FarAboveTheView", {500.f, -20000.f}, false}),
                         [](const ::testing::TestParamInfo<FallCase>& info) { return info.param.name; });

TEST_F(ChairStackTrackerTest, AChairThatLandsDoesNotAlsoFallInTheSameFrame)
{
    auto startingChair = makeStartingChair(StartingChairAt);
    // A chair of the stack near the right edge, and a chair landing on it that sticks out.
    auto edgeChair = makeChair("Chair7");
    place(*edgeChair, {1960.f, 3000.f}, NoOrigin, 0.f);
    // The edge chair is added to the stack directly, as if it had landed earlier.
    ChairStackTracker::getInstance().addLandedChair(edgeChair->getComponent<BoxColliderComponent>().get());
    // This chair spans x 1975..2007, past the right limit, but landing is decided first and keeps
    // it in play.
    auto chair = makeFlyingChair({1975.f, 2990.f}, NoOrigin, 0.f);

    ChairStackTracker::getInstance().update();
    EXPECT_TRUE(isLanded(*chair));
    EXPECT_TRUE(chair->isActive());
    EXPECT_EQ(chair->getPosition(), sf::Vector2f(1975.f, 2990.f));
    EXPECT_EQ(countOf(out->text(), "destroyed chair"), 0);
    EXPECT_EQ(TurnManager::getInstance().getTotalThrows(), 1);
}

TEST_F(ChairStackTrackerTest, AHangingChairIsCheckedToo)
{
    auto startingChair = makeStartingChair(StartingChairAt);
    auto chair = makeChair("Chair0");
    // Hanging upside down from a pivot right above the stack, it reaches down into it (y 3900..3964).
    place(*chair, {950.f, 3740.f}, HangingOrigin, 180.f);
    // Neither flying nor switched off from swinging, the hanging chair is still tested against the
    // stack.
    putInPlay(*chair);
    ChairStackTracker::getInstance().update();
    EXPECT_TRUE(isLanded(*chair));
    // Landing leaves the swing component switched on.
    EXPECT_TRUE(chair->getComponent<RelativeRotateComponent>()->isActive());
}

TEST_F(ChairStackTrackerTest, BuildingAColliderLeavesNoChairInPlaySpawningOneSetsIt)
{
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    auto first = makeChair("Chair0");
    EXPECT_EQ(tracker.getCurrentChair(), nullptr);
    putInPlay(*first);
    // putInPlay makes a chair the one in play.
    EXPECT_EQ(tracker.getCurrentChair(), first->getComponent<BoxColliderComponent>().get());

    // A chair built later announces a collider its object does not list yet.
    auto second = makeChair("Chair1");
    // Building any chair's collider clears the chair in play.
    EXPECT_EQ(tracker.getCurrentChair(), nullptr);
}

TEST_F(ChairStackTrackerTest, ShutdownForgetsTheStackAndTheChairInPlayAndStopsListening)
{
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    auto startingChair = makeStartingChair(StartingChairAt);
    auto chair = makeChair("Chair0");
    putInPlay(*chair);

    {
        OutputCapture err(sf::err());
        // Anything shutdown writes to sf::err is captured within this block.
        tracker.shutdown();
    }
    EXPECT_TRUE(tracker.getLandedChairs().empty());
    EXPECT_EQ(tracker.getCurrentChair(), nullptr);
    // The stack top is kept, although the stack itself is emptied.
    EXPECT_EQ(tracker.getStackTop(), 3936.f);

    putInPlay(*chair);
    // The tracker no longer listens, so putting a chair in play goes unseen.
    EXPECT_EQ(tracker.getCurrentChair(), nullptr);
}

TEST_F(ChairStackTrackerTest, AChairThatGoesIsForgottenByTheStackAndThePlay)
{
    // A map object named like the starting chair replaces it in the game object manager, which
    // releases it while the stack still lists it.
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    auto startingChair = makeStartingChair(StartingChairAt);
    auto keptChair = makeStartingChair(StartingChairAt + sf::Vector2f(200.f, 0.f));
    // 40 above the starting chair, this chair's y 3896..3960 overlaps only that chair; the kept
    // chair lies 200 to the right, out of reach.
    auto chair = makeFlyingChair(StartingChairAt + sf::Vector2f(0.f, -40.f), NoOrigin, 0.f);
    ASSERT_EQ(tracker.getLandedChairs().size(), 2u);

    // Releasing the object removes its collider from the stack at once.
    startingChair.reset();
    EXPECT_EQ(tracker.getLandedChairs(),
              (std::list<BoxColliderComponent*>{keptChair->getComponent<BoxColliderComponent>().get()}));
    tracker.update();
    EXPECT_FALSE(isLanded(*chair)) << "the chair it would have landed on is gone";

    // Releasing the chair in play clears it from the tracker, and the update after it runs with no
    // chair in play.
    chair.reset();
    EXPECT_EQ(tracker.getCurrentChair(), nullptr);
    tracker.update();
}

TEST_F(ChairStackTrackerTest, ANextMatchWithoutALevelDoesNotTouchTheLastMatchsChair)
{
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    TurnManager& turns = TurnManager::getInstance();
    auto chair = makeChair("Chair0");
    putInPlay(*chair);

    // Leave the match; the chair goes with its level.
    {
        OutputCapture err(sf::err());
        tracker.shutdown();
    }
    // The chair is released while the tracker is shut down.
    chair.reset();

    // Enter again with a level that did not load: no collider is built, no players are found.
    tracker.init();
    turns.reset();
    turns.setPlayers(nullptr, nullptr);
    turns.startNewTurn();
    // The released chair does not come back as the chair in play.
    EXPECT_EQ(tracker.getCurrentChair(), nullptr);
    tracker.update();
    // The test passes if the update and switching on the missing players both run through.
    turns.setPlayersActive(true);
}

} // namespace
