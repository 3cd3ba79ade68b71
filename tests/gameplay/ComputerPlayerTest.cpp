/*
 * Tests the computer opponent. It reads and writes strength names, and over a whole match it
 * waits, pumps once and holds it, then lets go exactly once per throw. It changes the match only
 * through its actions, so replaying its recorded actions on the same seed reproduces the scores
 * and the generator state. Its first throw scores whenever its timing error is zero. Against a
 * stack it cannot reach, it still throws the chair that way. play runs a headless match by
 * refreshing both sides' views before asking either side for actions. Recorder wraps a source and
 * logs, for each step, its actions and whether the chair was in hand.
 */
#include "gameplay/ComputerPlayer.h"

#include "HeadlessMatchSupport.h"
#include "ThrowTestSupport.h"
#include "core/Random.h"
#include "gameplay/HeadlessMatch.h"
#include "gameplay/ScriptedActions.h"
#include "gameplay/TurnManager.h"
#include "input/SteppedAction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace kestrel;
using namespace kestrel::headlesstest;

namespace
{

struct NameCase
{
    std::string text;
    std::optional<ComputerStrength> strength;
};

class ComputerStrengthName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ComputerStrengthName, IsReadInAnyCase)
{
    // Names are matched regardless of case but otherwise exactly, so "hard " with a trailing blank
    // is rejected.
    EXPECT_EQ(computerStrengthFromString(GetParam().text), GetParam().strength);
}

INSTANTIATE_TEST_SUITE_P(Names, ComputerStrengthName,
                         ::testing::Values(NameCase{"easy", ComputerStrength::Easy},
                                           NameCase{"Normal", ComputerStrength::Normal},
                                           NameCase{"HARD", ComputerStrength::Hard},
                                           NameCase{"expert", std::nullopt}, NameCase{"", std::nullopt},
                                           NameCase{"hard ", std::nullopt}),
                         [](const auto& info)
                         {
                             // gtest needs alphanumeric test names, so the empty text and "hard "
                             // (index 5) are given names of their own.
                             return info.param.text.empty() ? std::string("Empty")
                                    : info.index == 5       ? std::string("TrailingBlank")
                                                            : info.param.text;
                         });

TEST(ComputerStrengthName, IsWrittenAsTheScoreCardShowsIt)
{
    EXPECT_STREQ(toString(ComputerStrength::Easy), "Easy");
    EXPECT_STREQ(toString(ComputerStrength::Normal), "Normal");
    EXPECT_STREQ(toString(ComputerStrength::Hard), "Hard");
}

// Passes a player's actions on and keeps them, step by step.
class Recorder : public IActionSource
{
public:
    // Recorder keeps only a reference, so the wrapped player must outlive it.
    explicit Recorder(IActionSource& player) : m_player(player) {}

    std::uint32_t actionsFor(std::uint64_t step, PlayerView& view) override
    {
        const std::uint32_t actions = m_player.actionsFor(step, view);
        held.push_back(actions);
        // play fills in the view before this call, so inHand records what the player saw when it
        // chose this step's actions.
        inHand.push_back(view.chairInHand);
        return actions;
    }

    std::vector<std::uint32_t> held;
    std::vector<bool> inHand;

private:
    IActionSource& m_player;
};

// Plays the match until it is over or steps have run, each player's actions from its source.
void play(HeadlessMatch& match, std::array<IActionSource*, 2> players, std::uint64_t steps)
{
    std::array<PlayerView, 2> views;
    while (!match.isOver() && match.getSteps() < steps)
    {
        views[0].lookAtMatch(0);
        views[1].lookAtMatch(1);
        const std::uint32_t one = players[0]->actionsFor(match.getSteps(), views[0]);
        const std::uint32_t two = players[1]->actionsFor(match.getSteps(), views[1]);
        match.step(one, two);
    }
}

class ComputerPlayerTest : public ::testing::TestWithParam<ComputerStrength>
{
};

TEST_P(ComputerPlayerTest, WaitsAMomentThenPumpsOnceAndLetsGoOncePerThrow)
{
    HeadlessMatch match(shippedLevel(), 5);
    ComputerPlayer computer(0, GetParam(), 5);
    ComputerPlayer other(1, GetParam(), 5);
    Recorder recorder(computer);
    play(match, {&recorder, &other}, 1500);

    // Each stretch of steps with the chair in hand is one throw.
    int throws = 0;
    std::size_t step = 0;
    const std::vector<std::uint32_t>& held = recorder.held;
    // The recording is walked as runs of consecutive chair-in-hand steps, and outside those runs
    // every action must be zero.
    while (step < held.size())
    {
        if (!recorder.inHand[step])
        {
            EXPECT_EQ(held[step], 0u) << "step " << step << ": it acts without its chair in hand";
            ++step;
            continue;
        }
        const std::size_t inHandFrom = step;
        std::vector<std::size_t> pumps;
        std::vector<std::size_t> releases;
        for (; step < held.size() && recorder.inHand[step]; ++step)
        {
            if (held[step] & ImpulseAction)
                pumps.push_back(step);
            if (held[step] & ReleaseChairAction)
                releases.push_back(step);
        }
        // A throw still going on when the recording ends is not counted.
        if (step == held.size())
        {
            break; // the recording ends in the middle of this throw
        }
        ++throws;
        ASSERT_EQ(releases.size(), 1u) << "throw " << throws;
        ASSERT_FALSE(pumps.empty()) << "throw " << throws;
        // A third of a second at least, as a person takes a moment before pumping.
        EXPECT_GE(pumps.front() - inHandFrom, 18u) << "throw " << throws;
        // The pumps are contiguous when the span from first to last matches their count: pumps at
        // steps 30, 31 and 32 give 32 - 30 + 1 = 3.
        EXPECT_EQ(pumps.back() - pumps.front() + 1, pumps.size()) << "one pump, held throughout";
        EXPECT_GE(releases.front(), pumps.front());
    }
    EXPECT_GE(throws, 3);
}

TEST(ComputerPlayer, MovesTheMatchOnlyThroughItsActions)
{
    // A match of two computers, then the same seed with their recorded actions played back: the same
    // match, to the state of the game's generator. Their thinking draws nothing from the game.
    std::array<std::vector<std::uint32_t>, 2> held;
    std::array<int, 2> scores{};
    std::uint64_t randomState = 0;
    {
        HeadlessMatch match(shippedLevel(), 11);
        ComputerPlayer one(0, ComputerStrength::Hard, 11);
        ComputerPlayer two(1, ComputerStrength::Easy, 11);
        Recorder recordOne(one);
        Recorder recordTwo(two);
        play(match, {&recordOne, &recordTwo}, 1800);
        held = {recordOne.held, recordTwo.held};
        scores = {TurnManager::getInstance().getScore(0), TurnManager::getInstance().getScore(1)};
        // The generator state is read while the first match still exists.
        randomState = Random::getInstance().getState();
    }
    // A match in which nobody scored would make the score comparison say little.
    ASSERT_GT(scores[0] + scores[1], 0);

    HeadlessMatch replay(shippedLevel(), 11);
    ScriptedActions one(held[0]);
    ScriptedActions two(held[1]);
    // The replay runs as many steps as were recorded, so both matches stop after the same number
    // of steps.
    play(replay, {&one, &two}, held[0].size());
    EXPECT_EQ(TurnManager::getInstance().getScore(0), scores[0]);
    EXPECT_EQ(TurnManager::getInstance().getScore(1), scores[1]);
    EXPECT_EQ(Random::getInstance().getState(), randomState);
}

TEST_P(ComputerPlayerTest, ScoresItsFirstThrowOntoTheStartingChairWhenTheTimingHolds)
{
    // The first throw leaves room for every strength's plan: only a timing error far off it misses.
    int scored = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed)
    {
        HeadlessMatch match(shippedLevel(), seed);
        // The thrower is read right after the match is built, and only that side gets the
        // computer; the other side keeps the idle plan.
        const int thrower = TurnManager::getInstance().getCurrentPlayer();
        ComputerPlayer computer(thrower, GetParam(), seed);
        PlannedThrows idle(ThrowPlan{0, 0, -1});
        std::array<IActionSource*, 2> players = {&idle, &idle};
        players[static_cast<std::size_t>(thrower)] = &computer;
        // The match advances one step at a time, so the loop stops on the very step on which the
        // first throw is counted, or at 2000 steps.
        while (TurnManager::getInstance().getTotalThrows() == 0 && match.getSteps() < 2000)
            play(match, players, match.getSteps() + 1);
        ASSERT_TRUE(computer.getLastThrow().has_value());
        EXPECT_TRUE(computer.getLastThrow()->scoringThrowExisted);
        // Only a throw with zero timing error is required to score; others may miss.
        const bool timingHeld = computer.getLastThrow()->timingError == 0;
        const bool hasScored = TurnManager::getInstance().getScore(thrower) == 1;
        if (timingHeld)
        {
            EXPECT_TRUE(hasScored) << "seed " << seed;
        }
        scored += hasScored ? 1 : 0;
    }
    // With seeds 1 to 6, Hard has to score on all six.
    if (GetParam() == ComputerStrength::Hard)
    {
        EXPECT_EQ(scored, 6);
    }
}

// Its chair hangs from a pivot at (700, 3700); the stack's top stands far above any throw's reach.
class UnreachableStackTest : public throwtest::ThrowTest,
                             public ::testing::WithParamInterface<ComputerStrength>
{
protected:
    void SetUp() override
    {
        ThrowTest::SetUp();
        // Stepped actions are switched on for the input manager before the chair is put in play
        // and the computer is driven.
        InputManager::getInstance().beginSteppedActions();
        stack = throwtest::makeStartingChair({944.f, 2600.f});
        chair = throwtest::makeChair("Thrown", 0);
        throwtest::place(*chair, {700.f, 3700.f}, {16.f, 224.f}, 180.f);
        throwtest::putInPlay(*chair);
    }

    std::shared_ptr<GameObject> stack;
    std::shared_ptr<GameObject> chair;
};

TEST_P(UnreachableStackTest, WithoutAScoringThrowItStillPumpsAndThrowsTowardsTheStack)
{
    PlayerView view;
    view.lookAtMatch(0);
    ASSERT_TRUE(view.chairInHand);
    ComputerPlayer computer(0, GetParam(), 3);
    std::vector<std::uint32_t> held;
    // The computer is given the same unchanged view for 400 steps, so it plans and carries out a
    // single throw.
    for (int step = 0; step < 400; ++step)
        held.push_back(computer.act(view));

    ASSERT_TRUE(computer.getLastThrow().has_value());
    const ComputerPlayer::ThrowRecord& record = *computer.getLastThrow();
    EXPECT_FALSE(record.scoringThrowExisted);
    EXPECT_GT(record.plan.pumpSteps, 0);
    // Its hands carry the plan out, off by its timing error.
    ThrowPlan carriedOut = record.plan;
    // The release moves by the timing error but never comes before the pumping starts. For
    // example, releaseStep 60, error -80 and pumpFrom 20 give max(-20, 20) = 20.
    carriedOut.releaseStep = std::max(record.plan.releaseStep + record.timingError, record.plan.pumpFrom);
    for (std::size_t step = 0; step < held.size(); ++step)
        EXPECT_EQ(held[step], carriedOut.actionsAt(static_cast<int>(step))) << "step " << step;
    view.lookAtStack();
    // The predicted landing x must lie beyond the pivot's x of 700, which is towards the stack at
    // x = 944.
    EXPECT_GT(ThrowPredictor(view).predict(carriedOut).place.x, 700.f) << "thrown the stack's way";
}

INSTANTIATE_TEST_SUITE_P(Strengths, UnreachableStackTest,
                         ::testing::Values(ComputerStrength::Easy, ComputerStrength::Normal,
                                           ComputerStrength::Hard),
                         [](const auto& info) { return std::string(toString(info.param)); });

INSTANTIATE_TEST_SUITE_P(Strengths, ComputerPlayerTest,
                         ::testing::Values(ComputerStrength::Easy, ComputerStrength::Normal,
                                           ComputerStrength::Hard),
                         [](const auto& info) { return std::string(toString(info.param)); });

} // namespace
