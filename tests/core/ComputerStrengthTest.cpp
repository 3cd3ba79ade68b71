/*
 * Checks strength names in both directions. computerStrengthFromString reads easy, normal and hard
 * in any letter case and gives an empty optional for any other text. toString gives the
 * capitalised name shown on the score card, and toLowerCaseName gives a name that reads back to
 * the same strength.
 */
#include "core/ComputerStrength.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace kestrel;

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
    EXPECT_EQ(computerStrengthFromString(GetParam().text), GetParam().strength);
}

// The empty text and the one with a trailing blank are both refused, so the text is not trimmed
// before matching.
INSTANTIATE_TEST_SUITE_P(Names, ComputerStrengthName,
                         ::testing::Values(NameCase{"easy", ComputerStrength::Easy},
                                           NameCase{"Normal", ComputerStrength::Normal},
                                           NameCase{"HARD", ComputerStrength::Hard},
                                           NameCase{"expert", std::nullopt}, NameCase{"", std::nullopt},
                                           NameCase{"hard ", std::nullopt}),
                         [](const auto& info)
                         {
                             // Test names may hold only letters, digits and underscores, so the
                             // empty text and "hard " (index 5 in the list) get names of their
                             // own, and the rest use their text. Moving a case in the list changes
                             // which one is renamed.
                             return info.param.text.empty() ? std::string("Empty")
                                    : info.index == 5       ? std::string("TrailingBlank")
                                                            : info.param.text;
                         });

TEST(ComputerStrengthName, IsWrittenAsTheScoreCardShowsItAndReadBackFromTheLowerCaseName)
{
    EXPECT_STREQ(toString(ComputerStrength::Easy), "Easy");
    EXPECT_STREQ(toString(ComputerStrength::Normal), "Normal");
    EXPECT_STREQ(toString(ComputerStrength::Hard), "Hard");
    for (const ComputerStrength strength :
         {ComputerStrength::Easy, ComputerStrength::Normal, ComputerStrength::Hard})
        EXPECT_EQ(computerStrengthFromString(toLowerCaseName(strength)), strength) << toString(strength);
}

} // namespace
