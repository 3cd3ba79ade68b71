/*
 * Checks that ThrowSearch, run in budgeted slices, finds exactly the scoring (pump steps, release
 * step) pairs that a brute-force walk with the same predictor finds. The walk holds the swing idle
 * until PumpFrom, then adds one pumped step at a time. After each pumped step it tries every
 * coasting release until the swing ends. The search's windows are expanded into single pairs so
 * the two sets can be compared directly.
 */
#include "gameplay/ThrowSearch.h"

#include "HeadlessMatchSupport.h"
#include "gameplay/HeadlessMatch.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <utility>

using namespace kestrel;
using namespace kestrel::headlesstest;

namespace
{

// One match position for the search: a seed and the number of throws played before it.
struct SearchCase
{
    std::string name;
    std::uint64_t seed;
    int throwsBefore;
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name << ": seed " << c.seed << " after " << c.throwsBefore << " throws";
}

class ThrowSearchTest : public ::testing::TestWithParam<SearchCase>
{
};

// The scoring releases of every plan the search considers, predicted one by one.
std::set<std::pair<int, int>> everyScoringRelease(const ThrowPredictor& predictor, int pumpFrom)
{
    std::set<std::pair<int, int>> scoring;
    // Every plan starts from the same swing state, and swingStep advances it one step in place.
    ThrowPredictor::Swing pumped = predictor.getStart();
    bool ended = false;
    // Idle steps before pumping. A value from swingStep means the swing has ended, and then no
    // plan is left to try.
    for (int step = 0; step < pumpFrom && !ended; ++step)
        ended = predictor.swingStep(pumped, false).has_value();
    // pumped carries the pumping forward, so on each pass pump equals the number of pumped steps
    // taken so far.
    for (int pump = 0; pump <= ThrowSearch::MaxPumpSteps && !ended; ++pump)
    {
        // A copy, so that coasting does not disturb the pumped state the next pass builds on.
        ThrowPredictor::Swing coasting = pumped;
        for (int coast = 0; coast <= ThrowSearch::MaxCoastSteps; ++coast)
        {
            // For example, with pumpFrom 20, pump 3 and coast 5, the chair is let go at step 28.
            const int release = pumpFrom + pump + coast;
            if (predictor.fly(coasting, release).outcome == ThrowOutcome::Scores)
                scoring.insert({pump, release});
            // Once the swing ends, no later release exists on this path.
            if (predictor.swingStep(coasting, false))
                break;
        }
        ended = predictor.swingStep(pumped, true).has_value();
    }
    return scoring;
}

TEST_P(ThrowSearchTest, FindsEveryScoringReleaseThatItsPlansHold)
{
    // Its look at the chair's path only leaves out releases that cannot score.
    const SearchCase& c = GetParam();
    HeadlessMatch match(shippedLevel(), c.seed);
    PlannedThrows playerOne(ThrowPlan{0, 40, 110});
    PlannedThrows playerTwo(ThrowPlan{0, 50, 133});
    const PlayerView view = playUntilThrow(match, {&playerOne, &playerTwo}, c.throwsBefore);
    ASSERT_TRUE(view.chairInHand);

    constexpr int PumpFrom = 20;
    // The search works from the same view and the same idle start as the brute-force walk.
    ThrowSearch search(view, PumpFrom);
    int slices = 1;
    // advance returns true once the search is finished. Each call is one slice.
    while (!search.advance(20000))
        ++slices;
    std::set<std::pair<int, int>> found;
    for (const ThrowSearch::ScoringWindow& window : search.getScoringWindows())
    {
        // Windows are inclusive at both ends.
        for (int release = window.firstRelease; release <= window.lastRelease; ++release)
            found.insert({window.pumpSteps, release});
    }
    EXPECT_FALSE(found.empty());
    // Both sides use one predictor, so any difference comes from what the search leaves out.
    EXPECT_EQ(found, everyScoringRelease(search.getPredictor(), PumpFrom));
    EXPECT_GT(slices, 1) << "the work is spread over slices";
}

INSTANTIATE_TEST_SUITE_P(Stacks, ThrowSearchTest,
                         ::testing::Values(SearchCase{"PlayerOneOntoTheStartingChair", 3, 0},
                                           SearchCase{"PlayerTwoOntoTheStartingChair", 1, 0},
                                           SearchCase{"PlayerOneOntoFiveChairs", 3, 4},
                                           SearchCase{"PlayerTwoOntoSixChairs", 3, 5}),
                         [](const auto& info) { return info.param.name; });

} // namespace
