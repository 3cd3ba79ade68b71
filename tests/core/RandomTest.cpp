/*
 * Checks Random, the generator the game shares. Seeding with the same value replays the same
 * sequence, and getState and setState capture a sequence and resume it midway. below and fraction
 * stay in range, and each helper uses exactly one draw so that two games seeded alike keep drawing
 * alike. getInstance must return the same object every time.
 */
#include "core/Random.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using kestrel::Random;

namespace
{

// Collects count values from next, in the order drawn.
std::vector<std::uint32_t> draws(Random& random, int count)
{
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i)
    {
        values.push_back(random.next());
    }
    return values;
}

TEST(Random, SeedFortyTwoGivesThePublishedPcg32Sequence)
{
    // The reference output of PCG32 for seed 42 on stream 54.
    Random random;
    random.seed(42);
    // Pins the first draws to fixed values, so any change to the seeding or to the step of the
    // generator fails here.
    EXPECT_EQ(draws(random, 6), (std::vector<std::uint32_t>{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                                            0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}));
}

TEST(Random, EqualSeedsGiveEqualSequencesAndOtherSeedsOtherOnes)
{
    Random first;
    Random second;
    first.seed(3);
    second.seed(3);
    EXPECT_EQ(draws(first, 100), draws(second, 100));

    // Seeding again starts over, whatever was drawn before.
    first.seed(3);
    const std::vector<std::uint32_t> again = draws(first, 100);
    second.seed(3);
    EXPECT_EQ(again, draws(second, 100));

    second.seed(4);
    EXPECT_NE(again, draws(second, 100));
    // Seeds beyond 32 bits count too.
    first.seed(3 + (std::uint64_t{1} << 40));
    EXPECT_NE(again, draws(first, 100));
}

TEST(Random, TheStateReadBackContinuesTheSameSequence)
{
    Random random;
    random.seed(1234);
    // The state read right after seeding is a starting point. Set into another generator, it
    // replays the same ten draws and leaves the same state behind.
    const std::uint64_t seeded = random.getState();
    const std::vector<std::uint32_t> fromSeed = draws(random, 10);
    const std::uint64_t drawn = random.getState();
    EXPECT_NE(drawn, seeded);
    const std::vector<std::uint32_t> afterTen = draws(random, 10);

    Random other;
    other.setState(seeded);
    EXPECT_EQ(other.getState(), seeded);
    EXPECT_EQ(draws(other, 10), fromSeed);
    EXPECT_EQ(other.getState(), drawn);
    other.setState(drawn);
    EXPECT_EQ(draws(other, 10), afterTen);

    // The same seed always leaves the same state.
    other.seed(1234);
    EXPECT_EQ(other.getState(), seeded);
}

// n is the range and draws is a count large enough that every value below n turns up; for example,
// 50000 draws over 1000 values is about 50 each.
struct BelowCase
{
    int n;
    int draws;
};

void PrintTo(const BelowCase& c, std::ostream* os)
{
    *os << "below(" << c.n << ") in " << c.draws << " draws";
}

class RandomBelow : public ::testing::TestWithParam<BelowCase>
{
};

TEST_P(RandomBelow, StaysInRangeAndReachesEveryValue)
{
    const BelowCase c = GetParam();
    Random random;
    random.seed(7);
    std::set<int> seen;
    for (int i = 0; i < c.draws; ++i)
    {
        const int value = random.below(c.n);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, c.n);
        seen.insert(value);
    }
    // With seed 7 fixed the result is the same on every run, so a missing value is one the
    // generator did not reach from this seed.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.n));
}

// The ranges the game asks for: the coin, the chair designs, a cloud's height, and odd sizes.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomBelow,
                         ::testing::Values(BelowCase{1, 10}, BelowCase{2, 100}, BelowCase{3, 100},
                                           BelowCase{4, 100}, BelowCase{7, 200}, BelowCase{200, 5000},
                                           BelowCase{1000, 50000}),
                         [](const auto& info) { return "Below" + std::to_string(info.param.n); });

TEST(Random, BelowNothingIsZero)
{
    Random random;
    random.seed(9);
    // A zero or negative range gives 0 rather than a value outside any range.
    for (int n : {0, -1, -200})
    {
        EXPECT_EQ(random.below(n), 0) << n;
    }
}

TEST(Random, FractionsFillZeroUpToOne)
{
    Random random;
    random.seed(11);
    double lowest = 1.0;
    double highest = 0.0;
    int belowHalf = 0;
    for (int i = 0; i < 10000; ++i)
    {
        const double value = random.fraction();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        belowHalf += value < 0.5 ? 1 : 0;
    }
    // Both ends must be reached within 0.001 over 10000 draws. The tolerance of 200 around 5000 is
    // four times the standard deviation of a fair count, which is 50.
    EXPECT_LT(lowest, 0.001);
    EXPECT_GT(highest, 0.999);
    EXPECT_NEAR(belowHalf, 5000, 200);
}

struct HelperCase
{
    std::string name;
    std::function<void(Random&)> call;
};

void PrintTo(const HelperCase& c, std::ostream* os)
{
    *os << c.name;
}

class RandomHelper : public ::testing::TestWithParam<HelperCase>
{
};

// A call site's number of draws must not depend on what it asks for, or two games would drift apart.
TEST_P(RandomHelper, UsesExactlyOneDraw)
{
    // helper makes the call under test while plain draws once with next. Equal states afterwards
    // prove the call took exactly one draw, whether it asked for a range of 2, 200, 1, 0 or a
    // negative one, or for a fraction.
    Random helper;
    Random plain;
    helper.seed(5);
    plain.seed(5);
    GetParam().call(helper);
    plain.next();
    EXPECT_EQ(helper.getState(), plain.getState());
}

INSTANTIATE_TEST_SUITE_P(Helpers, RandomHelper,
                         ::testing::Values(HelperCase{"BelowTwo",
                                                      [](Random& r)
                                                      {
                                                          r.below(2);
                                                      }},
                                           HelperCase{"BelowTwoHundred",
                                                      [](Random& r)
                                                      {
                                                          r.below(200);
                                                      }},
                                           HelperCase{"BelowOne",
                                                      [](Random& r)
                                                      {
                                                          r.below(1);
                                                      }},
                                           HelperCase{"BelowZero",
                                                      [](Random& r)
                                                      {
                                                          r.below(0);
                                                      }},
                                           HelperCase{"BelowNegative",
                                                      [](Random& r)
                                                      {
                                                          r.below(-5);
                                                      }},
                                           HelperCase{"Fraction",
                                                      [](Random& r)
                                                      {
                                                          r.fraction();
                                                      }}),
                         [](const auto& info) { return info.param.name; });

TEST(Random, TheGameHasOneGenerator)
{
    // Equal addresses show that getInstance hands out a single object.
    EXPECT_EQ(&Random::getInstance(), &Random::getInstance());
}

} // namespace
