/*
 * Checks kestrel::truncateToInt against a table of floats. Fractions go toward zero. Values at or
 * above 2^31, including plus infinity, clamp to 2147483520, the largest float below 2^31. Values
 * at or below int's minimum clamp to that minimum, and NaN gives 0. Each row also checks that the
 * result, converted back to float, truncates to itself.
 */
#include "core/TruncateToInt.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace
{

struct TruncateCase
{
    std::string name;
    float value;
    int expected;
};

// Lets gtest print a failing case as its name, value and expected int rather than as raw bytes.
void PrintTo(const TruncateCase& c, std::ostream* out)
{
    *out << c.name << ": " << std::to_string(c.value) << " -> " << c.expected;
}

class TruncateToIntTest : public ::testing::TestWithParam<TruncateCase>
{
};

// Run in the sanitizer build, every row is also a check that no conversion leaves int's range.
TEST_P(TruncateToIntTest, DropsTheFractionAndClampsToWhatFloatAndIntBothHold)
{
    const TruncateCase& c = GetParam();
    EXPECT_EQ(kestrel::truncateToInt(c.value), c.expected);
    // The result goes back to float unchanged, as the stack's top does.
    if (!std::isnan(c.value))
    {
        // For IntMaxAsFloat, int's maximum rounds up to 2^31 as a float, so only a result clamped
        // below 2^31 survives this second call unchanged.
        EXPECT_EQ(kestrel::truncateToInt(static_cast<float>(c.expected)), c.expected);
    }
}

constexpr float Infinity = std::numeric_limits<float>::infinity();

// The last argument makes each row's name the test's suffix, so names must stay unique and usable
// as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruncateToIntTest,
    ::testing::Values(
        TruncateCase{"Zero", 0.f, 0}, TruncateCase{"PositiveFraction", 3871.9f, 3871},
        TruncateCase{"NegativeFractionTowardsZero", -7.9f, -7},
        TruncateCase{"LargestFloatBelowTwoToThe31", 2147483520.f, 2147483520},
        TruncateCase{"TwoToThe31", 2147483648.f, 2147483520},
        TruncateCase{"IntMaxAsFloat", static_cast<float>(std::numeric_limits<int>::max()), 2147483520},
        TruncateCase{"MinusTwoToThe31", -2147483648.f, std::numeric_limits<int>::min()},
        TruncateCase{"FirstFloatBelowMinusTwoToThe31", -2147483904.f, std::numeric_limits<int>::min()},
        TruncateCase{"TenToThe30", 1e30f, 2147483520},
        TruncateCase{"MinusTenToThe30", -1e30f, std::numeric_limits<int>::min()},
        TruncateCase{"LargestFloat", std::numeric_limits<float>::max(), 2147483520},
        TruncateCase{"LowestFloat", std::numeric_limits<float>::lowest(), std::numeric_limits<int>::min()},
        TruncateCase{"PlusInfinity", Infinity, 2147483520},
        TruncateCase{"MinusInfinity", -Infinity, std::numeric_limits<int>::min()},
        TruncateCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const ::testing::TestParamInfo<TruncateCase>& info) { return info.param.name; });

} // namespace
