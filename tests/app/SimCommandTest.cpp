/*
 * Checks the command that pits computer or key-script players against each other over a series of
 * matches. parse turns an argument list into a SimCommand, or into a problem text. loadKeyScripts
 * reads the script files and may take the seed from them. describe and describeMatch format the
 * results, and playerMaker supplies each side to a MatchRunner. The tests follow the order parse,
 * then loadKeyScripts, then playing; parse opens no script file, so an unreadable script only
 * fails at loading.
 */
#include "app/SimCommand.h"

#include "support/OutputCapture.h"
#include "support/ScratchFolder.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace kestrel;

namespace
{

// One row of the argument table. The expected fields default to what parse gives for no arguments,
// so a row lists only what it changes.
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
    // Index 0 is player 1's script and index 1 is player 2's; an empty string means that side has
    // no script.
    std::array<std::string, 2> keyScriptFiles{};
};

// Lets gtest print only the case name, rather than the whole struct, when a case fails.
void PrintTo(const ArgumentsCase& c, std::ostream* os)
{
    *os << c.name;
}

// Appended only to errors about the shape of the line, such as a missing value or an unknown
// argument; errors about a value carry their own allowed range instead.
const std::string UsageNote = std::string(" (") + SimCommand::Usage + ")";

// "All" reads "HARD" in capitals, so strengths are matched in any case. "LastOneCounts" shows that
// a repeated option overrides the earlier one, leaving player 2 Normal. "KeyScripts" gives
// --p1-keys second, yet its file still lands at index 0.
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
    {"KeyScripts",
     {"--p2-keys", "two.keys", "--p1-keys", "one.keys"},
     "",
     ComputerStrength::Hard,
     ComputerStrength::Normal,
     100,
     1,
     {"one.keys", "two.keys"}},
    // For either side the last of a strength and a script counts.
    {"StrengthAfterScript",
     {"--p1-keys", "one.keys", "--p1", "easy", "--p2", "easy", "--p2-keys", "two.keys"},
     "",
     ComputerStrength::Easy,
     ComputerStrength::Easy,
     100,
     1,
     {"", "two.keys"}},
    {"MissingScript", {"--p2-keys"}, "No value after --p2-keys" + UsageNote},
};

class SimCommandArguments : public ::testing::TestWithParam<ArgumentsCase>
{
};

TEST_P(SimCommandArguments, AreReadOrRefusedWithTheReason)
{
    const ArgumentsCase& c = GetParam();
    std::string problem;
    // parse reports failure in two ways, an empty optional and a filled problem, and both are
    // checked so the two cannot drift apart.
    const auto command = SimCommand::parse(c.arguments, problem);
    EXPECT_EQ(problem, c.problem);
    // The ASSERT ends the test on a mismatch, so the field checks below never dereference an empty
    // optional.
    ASSERT_EQ(command.has_value(), c.problem.empty());
    if (!command)
        return;
    EXPECT_EQ(command->playerOne, c.playerOne);
    EXPECT_EQ(command->playerTwo, c.playerTwo);
    EXPECT_EQ(command->matches, c.matches);
    EXPECT_EQ(command->seed, c.seed);
    EXPECT_EQ(command->keyScriptFiles, c.keyScriptFiles);
}

INSTANTIATE_TEST_SUITE_P(Cases, SimCommandArguments, ::testing::ValuesIn(ArgumentsCases),
                         [](const auto& info) { return info.param.name; });

TEST(SimCommand, ReportsEachSidesWinsPointsAndThrows)
{
    SimCommand command;
    command.playerOne = ComputerStrength::Easy;
    // Once a side has a script, the report names the script instead of the side's strength, as the
    // expected line for player 2 shows.
    command.keyScriptFiles[1] = "two.keys";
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
        "Player 2, key script two.keys: won 50.0 %, 0.50 points per throw, 4.5 throws per match, scored 50.0 "
        "% where a "
        "scoring throw existed\n"
        "Drawn: 25.0 %\n"
        "Time: 25.0 ms of processor per match, 100000 simulated steps per second\n");
}

// The seed of the first match: --seed, else a script's (player 1's first), else 1.
struct SeedCase
{
    std::string name;
    std::vector<std::string> arguments;
    // The seed expected once loadKeyScripts has run.
    std::uint64_t seed;
};

void PrintTo(const SeedCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimCommandSeed : public ::testing::TestWithParam<SeedCase>
{
};

TEST_P(SimCommandSeed, ComesFromTheCommandThenTheScripts)
{
    test::ScratchFolder folder;
    // Two scripts open with a seed line; the third has only a key line and therefore no seed.
    folder.write("seven.keys", "seed 7\n10 press S\n");
    folder.write("nine.keys", "seed 9\n");
    folder.write("none.keys", "10 press L\n");
    std::vector<std::string> arguments;
    // Arguments that name a .keys file are rewritten as paths inside the scratch folder; every
    // other argument, such as a --seed value, passes through unchanged.
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(
            argument.find(".keys") == std::string::npos ? argument : (folder.path() / argument).string());
    std::string problem;
    auto command = SimCommand::parse(arguments, problem);
    ASSERT_TRUE(command) << problem;
    // The seed is only settled here, after the scripts are read; right after parse it still holds
    // the default or the --seed value.
    ASSERT_TRUE(command->loadKeyScripts(problem)) << problem;
    EXPECT_TRUE(command->hasKeyScripts());
    EXPECT_EQ(command->seed, GetParam().seed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimCommandSeed,
    ::testing::Values(
        SeedCase{"PlayerOnesScript", {"--p1-keys", "seven.keys"}, 7},
        SeedCase{"PlayerOnesFirst", {"--p1-keys", "seven.keys", "--p2-keys", "nine.keys"}, 7},
        SeedCase{"PlayerTwosWhenOnesHasNone", {"--p1-keys", "none.keys", "--p2-keys", "nine.keys"}, 9},
        SeedCase{"NoneInTheScript", {"--p2-keys", "none.keys"}, 1},
        SeedCase{"SeedArgumentFirst", {"--seed", "3", "--p1-keys", "seven.keys"}, 3}),
    [](const auto& info) { return info.param.name; });

TEST(SimCommand, AScriptThatCannotBeReadIsNamed)
{
    std::string problem;
    // The path is relative and is not checked by parse, so the failure shows only when loading.
    auto command = SimCommand::parse({"--p2-keys", "no/such.keys"}, problem);
    ASSERT_TRUE(command);
    test::OutputCapture err;
    EXPECT_FALSE(command->loadKeyScripts(problem));
    EXPECT_EQ(problem, "Cannot play the key script \"no/such.keys\"");
    // Besides setting the short problem text, loadKeyScripts writes the path to the output that
    // err captures.
    EXPECT_NE(err.text().find("no/such.keys"), std::string::npos) << err.text();
}

TEST(SimCommand, ReportsEachMatchAsTheGameEndsIt)
{
    MatchResult won;
    won.finished = true;
    // winner is zero-based, so winner 1 prints "Player 2"; winner 2 is the value that means a
    // draw.
    won.winner = 1;
    won.scores = {2, 7};
    won.steps = 4000;
    EXPECT_EQ(SimCommand::describeMatch(3, 12, won),
              "Match 3 (seed 12): player 1: 2, player 2: 7, Winner: Player 2, 4000 steps\n");
    MatchResult drawn = won;
    drawn.winner = 2;
    drawn.scores = {1, 1};
    EXPECT_EQ(SimCommand::describeMatch(1, 4, drawn),
              "Match 1 (seed 4): player 1: 1, player 2: 1, Draw, 4000 steps\n");
    MatchResult unfinished;
    // A default MatchResult is unfinished with a 0 to 0 score; the expected text shows MaxSteps as
    // 216000.
    unfinished.steps = MatchRunner::MaxSteps;
    EXPECT_EQ(SimCommand::describeMatch(1, 4, unfinished),
              "Match 1 (seed 4): player 1: 0, player 2: 0, unfinished, 216000 steps\n");
}

// The expected numbers are tied to the shipped script and level. Seed 40 comes from the script,
// since no --seed is given. Outcomes {1, 0, 0} means one win for player 1 and no win for player 2
// and no draw. The 1281 steps must equal the game's own run, so a change to stepping, the
// computer's play or the level breaks this test.
TEST(SimCommand, PlaysAKeyScriptsSideAsTheGameDoes)
{
    // The script of the end-to-end match against the computer: player 1 scores, Easy misses three
    // times, and player 1 wins at step 1281 in the game as here.
    std::string problem;
    auto command = SimCommand::parse(
        {"--p1-keys", std::string(WOBBLETON_TEST_DATA_DIR) + "/../e2e/alone_player_scores.keys", "--p2",
         "easy"},
        problem);
    ASSERT_TRUE(command);
    ASSERT_TRUE(command->loadKeyScripts(problem)) << problem;
    MatchRunner runner(std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj");
    const SeriesResult series =
        runner.playSeries(command->seed, 1, command->playerMaker(0), command->playerMaker(1));
    EXPECT_EQ(command->seed, 40u);
    EXPECT_EQ(series.outcomes, (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(series.steps, 1281u);
    EXPECT_EQ(series.throws[0].scored, 1);
}

} // namespace
