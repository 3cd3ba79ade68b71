/*
 * Checks ThrowPredictor against the game itself. Each case plays a headless match up to the throw
 * it predicts, asks the predictor what a ThrowPlan will do, then plays that plan in the game. It
 * compares the outcome, the step the throw ends on and, when a chair lands, its exact position and
 * rotation. The earlier throws always use the two fixed plans, so each seed and throw count gives
 * the same stack every run.
 */
#include "gameplay/ThrowPredictor.h"

#include "HeadlessMatchSupport.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/HeadlessMatch.h"
#include "gameplay/TurnManager.h"
#include "objects/GameObject.h"
#include "physics/BoxColliderComponent.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace kestrel;
using namespace kestrel::headlesstest;

namespace
{

// Gives a readable name for failure messages. Misses breaks out to the shared return, so a value
// outside the three cases also prints "misses".
const char* nameOf(ThrowOutcome outcome)
{
    switch (outcome)
    {
    case ThrowOutcome::Scores:
        return "scores";
    case ThrowOutcome::LandsLower:
        return "lands lower";
    case ThrowOutcome::Misses:
        break;
    }
    return "misses";
}

} // namespace

namespace kestrel
{
// Lives in kestrel beside ThrowOutcome so that gtest finds it by argument-dependent lookup when it
// prints an outcome.
void PrintTo(ThrowOutcome outcome, std::ostream* os)
{
    *os << nameOf(outcome);
}
} // namespace kestrel

namespace
{

// The throws before the one predicted, the same every time for each player: they build the stack.
const ThrowPlan PlayerOneThrows{0, 40, 110};
const ThrowPlan PlayerTwoThrows{0, 50, 133};

// One row of the table below, printed by the PrintTo that follows when a case fails.
struct PredictionCase
{
    std::string name;
    std::uint64_t seed;
    // Throws made before the predicted one: 0 predicts the first throw onto the starting chair.
    int throwsBefore;
    ThrowPlan plan;
    // What the game does with it: the table holds each outcome for each player.
    ThrowOutcome outcome;
};

// Prints the whole case in a failure message, not just its bytes.
void PrintTo(const PredictionCase& c, std::ostream* os)
{
    *os << c.name << ": seed " << c.seed << ", after " << c.throwsBefore << " throws, pump from step "
        << c.plan.pumpFrom << " for " << c.plan.pumpSteps << " steps, let go at step " << c.plan.releaseStep
        << ": " << nameOf(c.outcome);
}

// Seed 3 gives player 1 the first throw, seed 1 player 2. After 4 throws of seed 3 player 1 throws
// onto a stack of five chairs, after 5 player 2 onto six.
const PredictionCase PredictionCases[] = {
    {"FirstThrowPumpedAndLetGoOnTheWayBack", 3, 0, {0, 40, 110}, ThrowOutcome::Scores},
    {"FirstThrowLetGoLate", 3, 0, {0, 40, 116}, ThrowOutcome::LandsLower},
    {"FirstThrowLetGoAsThePumpEnds", 3, 0, {0, 55, 69}, ThrowOutcome::Misses},
    {"FirstThrowDroppedWithoutAPump", 3, 0, {0, 0, 30}, ThrowOutcome::Misses},
    {"FirstThrowAfterAPause", 3, 0, {10, 45, 124}, ThrowOutcome::Scores},
    {"PlayerTwosFirstThrow", 1, 0, {0, 50, 133}, ThrowOutcome::Scores},
    {"PlayerTwosFirstThrowLetGoEarly", 1, 0, {0, 60, 70}, ThrowOutcome::Misses},
    {"OntoFiveChairs", 3, 4, {0, 40, 112}, ThrowOutcome::Scores},
    {"OntoFiveChairsShort", 3, 4, {0, 40, 105}, ThrowOutcome::LandsLower},
    {"OntoFiveChairsLong", 3, 4, {0, 40, 120}, ThrowOutcome::Misses},
    {"OntoFiveChairsAsThePumpEnds", 3, 4, {0, 55, 58}, ThrowOutcome::Scores},
    {"OntoFiveChairsJustAfterThePump", 3, 4, {0, 55, 61}, ThrowOutcome::LandsLower},
    {"PlayerTwoOntoSixChairs", 3, 5, {0, 50, 138}, ThrowOutcome::Scores},
    {"PlayerTwoOntoSixChairsShort", 3, 5, {0, 50, 131}, ThrowOutcome::LandsLower},
    {"PlayerTwoOntoSixChairsLong", 3, 5, {0, 50, 150}, ThrowOutcome::Misses},
    {"PlayerTwoOntoSixChairsAfterAPause", 3, 5, {10, 45, 135}, ThrowOutcome::Scores},
};

class ThrowPredictorTest : public ::testing::TestWithParam<PredictionCase>
{
};

TEST_P(ThrowPredictorTest, PredictsTheOutcomeStepAndPlaceTheGameGivesTheThrow)
{
    const PredictionCase& c = GetParam();
    // The seed decides which player throws first, so the same seed always replays the same match.
    HeadlessMatch match(shippedLevel(), c.seed);
    ASSERT_TRUE(match.isPlaying());
    PlannedThrows playerOne(PlayerOneThrows);
    PlannedThrows playerTwo(PlayerTwoThrows);
    // Both players throw their fixed plans until throwsBefore throws are done. The view returned
    // describes the player now holding the chair.
    const PlayerView view = playUntilThrow(match, {&playerOne, &playerTwo}, c.throwsBefore);
    ASSERT_TRUE(view.chairInHand);
    TurnManager& turns = TurnManager::getInstance();
    // Makes sure the prediction is for the throw the case names and not a later one.
    ASSERT_EQ(turns.getTotalThrows(), c.throwsBefore);

    // The prediction is made before the game moves a step, so it can only use what the view holds.
    const PredictedThrow predicted = ThrowPredictor(view).predict(c.plan);

    // The same keys in the game itself.
    const ChairStackTracker& tracker = ChairStackTracker::getInstance();
    // A baseline: a landed chair shows up as a longer list, and a point as a higher score.
    const std::size_t standing = tracker.getLandedChairs().size();
    const int score = turns.getScore(view.playerIndex);
    int endStep = 0;
    // A throw has ended when the total throw count moves on. endStep counts the steps played so
    // far.
    while (turns.getTotalThrows() == c.throwsBefore)
    {
        // Stops a throw that never ends instead of looping forever.
        ASSERT_LT(endStep, 1000) << "the throw never ended";
        const std::uint32_t actions = c.plan.actionsAt(endStep);
        // Only the thrower gets the plan's actions for this step; the other player's input stays
        // empty.
        match.step(view.playerIndex == 0 ? actions : 0u, view.playerIndex == 1 ? actions : 0u);
        ++endStep;
    }
    // The loop counts one step past the one that ended the throw. For example, if the count
    // changes during step 119, the loop exits with endStep 120, and the decrement gives back 119.
    --endStep;
    const bool landed = tracker.getLandedChairs().size() > standing;
    // A point wins over a landing, so a chair that scores counts as Scores even though it also
    // lands.
    const ThrowOutcome outcome = turns.getScore(view.playerIndex) > score ? ThrowOutcome::Scores
                                 : landed                                 ? ThrowOutcome::LandsLower
                                                                          : ThrowOutcome::Misses;
    // The table is checked against the game first, so a wrong row shows up apart from a wrong
    // prediction.
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(predicted.outcome, outcome);
    EXPECT_EQ(predicted.endStep, endStep);
    if (landed)
    {
        // To the last bit: the chair stays where it landed.
        const GameObject& chair = tracker.getLandedChairs().back()->getGameObject();
        // Exact float equality: the prediction has to reproduce the game's own arithmetic.
        EXPECT_EQ(predicted.place, chair.getPosition());
        EXPECT_EQ(predicted.rotation, chair.getRotation());
    }
}

INSTANTIATE_TEST_SUITE_P(Throws, ThrowPredictorTest, ::testing::ValuesIn(PredictionCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
