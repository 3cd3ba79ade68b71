/*
 * Tests a runner that plays whole matches on the shipped level between two action sources and
 * reports whether the match finished, the winner, the scores and per-player throw counts. One
 * runner, built on first use, serves every test. The tests cover scripted drops that never score,
 * a seed and pair of computer players replayed twice, and a level file that cannot be read. A
 * parameterised contest then plays one computer strength against another over two series, swapping
 * sides halfway, and checks the win share and the scoring rates.
 */
#include "gameplay/MatchRunner.h"

#include "HeadlessMatchSupport.h"
#include "gameplay/ComputerPlayer.h"
#include "gameplay/ScriptedActions.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace kestrel;
using namespace kestrel::headlesstest;

namespace
{

// The runner is a function-local static, so the level is loaded on the first call and every later
// test gets the same object.
MatchRunner& shippedLevelRunner()
{
    // The level path is built from a directory the build supplies, so the test finds the shipped
    // level wherever it runs.
    static MatchRunner runner(std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj");
    return runner;
}

// Three throws each, six in all, none scoring: the scores stay 0 and 0, and the result reports
// winner 2 for this draw.
TEST(MatchRunner, ThrowsThatAllMissEndTheMatchAsADrawAfterSixThrows)
{
    // Each player lets the chair drop from its swing at rest.
    PlannedThrows dropper(ThrowPlan{0, 0, 20});
    PlannedThrows otherDropper(ThrowPlan{0, 0, 20});
    const MatchResult result = shippedLevelRunner().play(1, dropper, otherDropper);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.winner, 2);
    EXPECT_EQ(result.scores, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(result.throws[0].made, 3);
    EXPECT_EQ(result.throws[1].made, 3);
    EXPECT_EQ(result.throws[0].scored + result.throws[1].scored, 0);
    // Scripts do not tell whether they could have scored.
    EXPECT_EQ(result.throws[0].withScoringThrow + result.throws[1].withScoringThrow, 0);
}

TEST(MatchRunner, PlaysAMatchTheSameWayForTheSameSeedAndPlayers)
{
    // The players are built inside each call, so the two runs differ only in being run twice; one
    // seed drives the runner and both players.
    const auto play = [](std::uint64_t seed)
    {
        ComputerPlayer one(0, ComputerStrength::Normal, seed);
        ComputerPlayer two(1, ComputerStrength::Easy, seed);
        return shippedLevelRunner().play(seed, one, two);
    };
    const MatchResult first = play(4);
    const MatchResult second = play(4);
    EXPECT_TRUE(first.finished);
    // Equal step counts and scores from two runs with seed 4 show that nothing but the seed and
    // the players steers the match.
    EXPECT_EQ(first.steps, second.steps);
    EXPECT_EQ(first.scores, second.scores);
    EXPECT_EQ(first.throws[0].made, second.throws[0].made);
    EXPECT_EQ(first.throws[1].scored, second.throws[1].scored);
}

TEST(MatchRunner, ALevelThatCannotBeReadPlaysNoMatch)
{
    // A path that the test data does not hold: the runner reports not ready and gives a non-empty
    // problem text, and `play` then returns an unfinished result even with a script of no actions.
    MatchRunner runner(std::filesystem::path(WOBBLETON_TEST_DATA_DIR) / "no_such_level.tmj");
    EXPECT_FALSE(runner.isReady());
    EXPECT_FALSE(runner.getProblem().empty());
    ScriptedActions nobody({});
    EXPECT_FALSE(runner.play(1, nobody, nobody).finished);
}

// One strength against another over fixed seeds, each on either side in turn.
struct Contest
{
    ComputerStrength stronger;
    ComputerStrength weaker;
    int matches;
};

void PrintTo(const Contest& c, std::ostream* os)
{
    *os << toString(c.stronger) << " against " << toString(c.weaker) << ", " << c.matches << " matches";
}

// Totals seen from the stronger side, whichever player slot it held in each series.
struct ContestFigures
{
    int strongerWins = 0;
    MatchResult::Throws stronger;
    MatchResult::Throws weaker;
};

// Half the matches with the stronger as player 1, half as player 2.
ContestFigures holdContest(const Contest& contest)
{
    MatchRunner& runner = shippedLevelRunner();
    // Integer halving: with 8 matches each series plays 4.
    const int half = contest.matches / 2;
    const SeriesResult first = runner.playSeries(1, half, MatchRunner::computerPlayers(contest.stronger),
                                                 MatchRunner::computerPlayers(contest.weaker));
    // The second series starts its seeds at 1 + half and swaps the sides, so with 8 matches the
    // first uses seeds from 1 and the second from 5.
    const SeriesResult second =
        runner.playSeries(1 + half, half, MatchRunner::computerPlayers(contest.weaker),
                          MatchRunner::computerPlayers(contest.stronger));
    EXPECT_EQ(first.unfinished + second.unfinished, 0);
    ContestFigures figures;
    // Outcomes are indexed by player slot: the stronger is slot 0 in the first series and slot 1
    // in the second; for example 3 + 4 gives 7 wins.
    figures.strongerWins = first.outcomes[0] + second.outcomes[1];
    figures.stronger = first.throws[0];
    // The second series' counts are added onto the first's; the stronger held slot 1 in the second
    // series.
    figures.stronger += second.throws[1];
    figures.weaker = first.throws[1];
    figures.weaker += second.throws[0];
    return figures;
}

double share(int part, int whole)
{
    // An empty whole gives 0.0 instead of dividing by zero.
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

class StrengthContest : public ::testing::TestWithParam<Contest>
{
};

TEST_P(StrengthContest, TheStrongerWinsFourMatchesOfFiveAndTheScoringRatesHold)
{
    const Contest& contest = GetParam();
    const ContestFigures figures = holdContest(contest);
    // Over 8 matches 0.8 takes at least 7 wins: 6 of 8 is 0.75, 7 of 8 is 0.875.
    EXPECT_GE(share(figures.strongerWins, contest.matches), 0.8) << figures.strongerWins << " wins";

    // Where a scoring throw was there to be made: Hard scores nine in ten, Easy one in four.
    const auto scoringRate = [](const MatchResult::Throws& throws)
    {
        return share(throws.scoredWithScoringThrow, throws.withScoringThrow);
    };
    // ASSERT stops the test here, so the rates below come from real throws and not from share's
    // zero fallback.
    ASSERT_GT(figures.stronger.withScoringThrow, 0);
    ASSERT_GT(figures.weaker.withScoringThrow, 0);
    if (contest.stronger == ComputerStrength::Hard)
    {
        EXPECT_GE(scoringRate(figures.stronger), 0.9);
    }
    if (contest.weaker == ComputerStrength::Easy)
    {
        EXPECT_GE(scoringRate(figures.weaker), 0.25);
    }
    // This holds for every contest, whatever the two strengths are.
    EXPECT_GT(scoringRate(figures.stronger), scoringRate(figures.weaker));
}

INSTANTIATE_TEST_SUITE_P(Strengths, StrengthContest,
                         ::testing::Values(Contest{ComputerStrength::Hard, ComputerStrength::Normal, 8},
                                           Contest{ComputerStrength::Normal, ComputerStrength::Easy, 8}),
                         [](const auto& info) {
                             // The test name joins the two strengths' names with "Against".
                             return std::string(toString(info.param.stronger)) + "Against" +
                                    toString(info.param.weaker);
                         });

} // namespace
