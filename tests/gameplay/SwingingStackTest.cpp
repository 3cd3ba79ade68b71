/*
 * Checks that the throw predictor follows a stack chair that is still swinging, by comparing each
 * prediction against the game stepped with the same input plan. The fixture builds a starting
 * chair, a swinging chair of player 0 registered as landed with a nonzero angular velocity, a
 * player and a chair in play. Each step feeds the plan's actions for that step to player 0 and
 * then updates the player, both chairs and the stack tracker in that order. Each case predicts the
 * throw twice, once with the swinging chair cleared from the view, and records whether only the
 * full view gets the outcome or end step right.
 */
#include "ThrowTestSupport.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/PlayerControlComponent.h"
#include "gameplay/PlayerView.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/ThrowPredictor.h"
#include "input/InputManager.h"
#include "input/SteppedAction.h"
#include "objects/GameObject.h"
#include "physics/BoxColliderComponent.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

using namespace kestrel;
using namespace kestrel::throwtest;

namespace
{

const sf::Vector2f HangingOrigin(16.f, 224.f);

// Player 1 throws past a chair of its own that landed on the stack while it hung and swings there
// still: every push of player 1's swings it too.
class SwingingStackTest : public ThrowTest
{
protected:
    void SetUp() override
    {
        ThrowTest::SetUp();
        // Stepped actions are begun so that each step's input comes from the plan, not from the
        // keyboard.
        InputManager::getInstance().beginSteppedActions();
        base = makeStartingChair({944.f, 3936.f});
        swinging = makeChair("Swinging", 0);
        place(*swinging, {930.f, 3660.f}, HangingOrigin, 150.f);
        swinging->getComponent<RelativeRotateComponent>()->setAngularVelocity(-60.f);
        // The chair is registered as landed while it still has angular velocity, so it keeps
        // swinging on the stack.
        ChairStackTracker::getInstance().addLandedChair(swinging->getComponent<BoxColliderComponent>().get());

        thrower = std::make_shared<GameObject>("Player1");
        thrower->addComponent<PlayerControlComponent>(0);
        thrown = makeChair("Thrown", 0);
        place(*thrown, {700.f, 3700.f}, HangingOrigin, 180.f);
        putInPlay(*thrown);
    }

    // One step of the game: the player's release check, the chairs, the tracker.
    void step(std::uint32_t actions)
    {
        // The update order is the one the predictor must reproduce step for step.
        InputManager::getInstance().stepActions(0, actions);
        thrower->update(ThrowPredictor::StepSeconds);
        swinging->update(ThrowPredictor::StepSeconds);
        thrown->update(ThrowPredictor::StepSeconds);
        ChairStackTracker::getInstance().update();
    }

    std::shared_ptr<GameObject> base;
    std::shared_ptr<GameObject> swinging;
    std::shared_ptr<GameObject> thrower;
    std::shared_ptr<GameObject> thrown;
};

struct SwingingCase
{
    std::string name;
    ThrowPlan plan;
    // A prediction that takes the stack's swinging chair for standing still gets this throw wrong.
    bool swingDecides;
};

void PrintTo(const SwingingCase& c, std::ostream* os)
{
    *os << c.name << ": pump " << c.plan.pumpSteps << " steps, let go at step " << c.plan.releaseStep;
}

class SwingingStackPrediction : public SwingingStackTest, public ::testing::WithParamInterface<SwingingCase>
{
};

TEST_P(SwingingStackPrediction, FollowsTheStacksSwingingChairAsTheGameMovesIt)
{
    const SwingingCase& c = GetParam();
    PlayerView view;
    view.lookAtMatch(0);
    view.lookAtStack();
    ASSERT_TRUE(view.chairInHand);
    ASSERT_EQ(view.swingingChairs.size(), 1u);
    const PredictedThrow predicted = ThrowPredictor(view).predict(c.plan);
    PlayerView standingStill = view;
    standingStill.swingingChairs.clear();
    const PredictedThrow ignoringTheSwing = ThrowPredictor(standingStill).predict(c.plan);

    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    int endStep = 0;
    // The loop runs until the tracker has no current chair; the game is capped at 1000 steps so
    // that a throw that never ends fails the test instead of hanging.
    for (; tracker.getCurrentChair() != nullptr; ++endStep)
    {
        ASSERT_LT(endStep, 1000);
        step(c.plan.actionsAt(endStep));
    }
    // The loop counts one past the step on which the throw ended, so this backs off to that step.
    --endStep;
    const bool landed =
        tracker.getLandedChairs().back() == thrown->getComponent<BoxColliderComponent>().get();
    // A score of one for player 0 means a score. Otherwise the thrown chair being the last landed
    // chair means it landed lower, and anything else is a miss.
    const ThrowOutcome outcome = TurnManager::getInstance().getScore(0) == 1 ? ThrowOutcome::Scores
                                 : landed                                    ? ThrowOutcome::LandsLower
                                                                             : ThrowOutcome::Misses;
    EXPECT_EQ(predicted.outcome, outcome);
    EXPECT_EQ(predicted.endStep, endStep);
    if (landed)
    {
        EXPECT_EQ(predicted.place, thrown->getPosition());
        EXPECT_EQ(predicted.rotation, thrown->getRotation());
    }
    // The case fails if ignoring the swing changes the result when swingDecides is false, or
    // leaves it unchanged when swingDecides is true.
    EXPECT_EQ(ignoringTheSwing.outcome != outcome || ignoringTheSwing.endStep != endStep, c.swingDecides);
}

INSTANTIATE_TEST_SUITE_P(Throws, SwingingStackPrediction,
                         ::testing::Values(SwingingCase{"ShortPumpPassesBelow", {0, 20, 60}, false},
                                           SwingingCase{"OntoTheSwingingChair", {0, 40, 105}, true},
                                           SwingingCase{"LongerPumpOntoIt", {0, 45, 125}, true},
                                           SwingingCase{"ShortPumpOntoIt", {0, 35, 95}, true},
                                           SwingingCase{"FlungPastIt", {0, 60, 76}, true},
                                           SwingingCase{"LetGoAsThePumpEnds", {0, 55, 60}, true}),
                         [](const auto& info) { return info.param.name; });

} // namespace
