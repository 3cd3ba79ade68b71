#include "app/SimCommand.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace kestrel;

namespace
{

struct ArgumentsCase
{
    std::string name;
    std::vector<std::string> arguments;
    // Empty when the arguments are good.
    std::string problem;
    ComputerStrength playerOne = ComputerStrength::Hard;
    ComputerStrength playerTwo = ComputerStrength::Normal;
    int matches = 100;
    std::uint64_t seed = 1;
};

void PrintTo(const ArgumentsCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::string UsageNote = std::string(" (") + SimCommand::Usage + ")";

const ArgumentsCase ArgumentsCases[] = {
    {"Nothing", {}, ""},
    {"All",
     {"--p1", "easy", "--p2", "HARD", "--matches", "200", "--seed", "7"},
     "",
     ComputerStrength::Easy,
     ComputerStrength::Hard,
     200,
     7},
    {"LastOneCounts",
     {"--p2", "easy", "--p2", "normal"},
     "",
     ComputerStrength::Hard,
     ComputerStrength::Normal},
    {"UnknownStrength", {"--p1", "expert"}, "Not a strength: \"expert\" (easy, normal or hard)"},
    {"NoMatches", {"--matches", "0"}, "Not a number of matches: \"0\" (1 or more)"},
    {"MatchesNotANumber", {"--matches", "12x"}, "Not a number of matches: \"12x\" (1 or more)"},
    {"NegativeSeed", {"--seed", "-1"}, "Not a seed: \"-1\" (a whole number, 0 or more)"},
    {"MissingValue", {"--seed"}, "No value after --seed" + UsageNote},
    {"UnknownArgument", {"--keys", "match.keys"}, "Unknown argument \"--keys\"" + UsageNote},
};

class SimCommandArguments : public ::testing::TestWithParam<ArgumentsCase>
{
};

TEST_P(SimCommandArguments, AreReadOrRefusedWithTheReason)
{
    const ArgumentsCase& c = GetParam();
    std::string problem;
    const auto command = SimCommand::parse(c.arguments, problem);
    EXPECT_EQ(problem, c.problem);
    ASSERT_EQ(command.has_value(), c.problem.empty());
    if (!command)
        return;
    EXPECT_EQ(command->playerOne, c.playerOne);
    EXPECT_EQ(command->playerTwo, c.playerTwo);
    EXPECT_EQ(command->matches, c.matches);
    EXPECT_EQ(command->seed, c.seed);
}

INSTANTIATE_TEST_SUITE_P(Cases, SimCommandArguments, ::testing::ValuesIn(ArgumentsCases),
                         [](const auto& info) { return info.param.name; });

TEST(SimCommand, ReportsEachSidesWinsPointsAndThrows)
{
    SimCommand command;
    command.playerOne = ComputerStrength::Easy;
    command.matches = 4;
    command.seed = 3;
    SeriesResult series;
    series.matches = 4;
    series.outcomes = {1, 2, 1};
    series.steps = 10000;
    series.throws[0] = {20, 5, 16, 4};
    series.throws[1] = {18, 9, 18, 9};
    EXPECT_EQ(
        command.describe(series, 0.1),
        "4 matches from seed 3\n"
        "Player 1, Easy: won 25.0 %, 0.25 points per throw, 5.0 throws per match, scored 25.0 % where a "
        "scoring throw existed\n"
        "Player 2, Normal: won 50.0 %, 0.50 points per throw, 4.5 throws per match, scored 50.0 % where a "
        "scoring throw existed\n"
        "Drawn: 25.0 %\n"
        "Time: 25.0 ms of processor per match, 100000 simulated steps per second\n");
}

} // namespace
