/*
 * Checks that each message helper of Report and GameOutput writes its exact text to exactly one of
 * three streams: sf::err(), std::cerr or std::cout. A table of MessageCase rows drives one
 * parameterized test. For each row it captures all three streams, runs the row's write function,
 * then compares every capture with either the expected text or nothing. Separate tests check that
 * the error macro records the file and line it was called from. They also check that a
 * ScopedErrSilence mutes error-stream lines only while it lives and never touches std::cerr.
 */
#include "core/Report.h"

#include "core/GameOutput.h"
#include "core/ScopedErrSilence.h"
#include "support/OutputCapture.h"

#include <SFML/System/Err.hpp>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <ostream>
#include <string>

using kestrel::GameOutput;
using kestrel::Report;
using kestrel::test::OutputCapture;

namespace
{

// Names the capture that must receive a case's text; the other two captures must stay empty.
enum class Stream
{
    ErrorStream,
    StandardError,
    StandardOutput,
};

// One table row: a readable name, the call that prints, the stream it must reach and its exact
// expected bytes, trailing newline included.
struct MessageCase
{
    std::string name;
    std::function<void()> write;
    Stream stream;
    std::string expected;
};

// Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct and
// its std::function.
void PrintTo(const MessageCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each kind of message, the stream it must reach and its exact bytes. Numbers and paths are
// written as operator<< writes them: the texts players and tests read depend on it.
const MessageCase Cases[] = {
    {"error report", [] { Report::error("src/objects/Some.cpp", 42, "Something failed"); },
     Stream::ErrorStream, "src/objects/Some.cpp Line: 42 Something failed\n"},
    {"error stream line",
     [] {
         // A literal, a std::string, a std::size_t and a long long are joined with no separator
         // added. The path rows rely on std::filesystem::path's operator<<, which wraps the text
         // in double quotes, so "a b.png" is printed quoted.
         Report::errorStreamLine("Layer ", std::string("Ground"), " holds ", std::size_t{3}, " of its ", 4LL);
     },
     Stream::ErrorStream, "Layer Ground holds 3 of its 4\n"},
    {"error stream line with a quoted path",
     [] { Report::errorStreamLine("Could not load texture ", std::filesystem::path("a b.png")); },
     Stream::ErrorStream, "Could not load texture \"a b.png\"\n"},
    {"standard error line",
     [] { Report::standardErrorLine("Error loading ", std::filesystem::path("map.json")); },
     Stream::StandardError, "Error loading \"map.json\"\n"},
    {"tile map loading", [] { GameOutput::tileMapLoading(30, 20, 64, 32); }, Stream::StandardOutput,
     "Load tileMap with size: 30x20 and tile size: 64x32\n"},
    {"layer loading", [] { GameOutput::layerLoading("Ground", 30, 20); }, Stream::StandardOutput,
     "Load layer: Ground with width: 30 and height: 20\n"},
    {"empty layer", [] { GameOutput::emptyLayerSkipped(); }, Stream::StandardOutput,
     "Empty layer. Skipping...\n"},
    {"tileset loading", [] { GameOutput::tilesetLoading("Tiles", "tiles/ground.png", 64, 32); },
     Stream::StandardOutput,
     "Load tileset: Tiles width filename: \"tiles/ground.png\" and tile size: 64, 32\n"},
    {"level reloaded", [] { GameOutput::levelReloaded("../assets/levels/game_tilemap.tmj"); },
     Stream::StandardOutput, "Level reloaded: ../assets/levels/game_tilemap.tmj\n"},
    {"first stack top", [] { GameOutput::stackTopLowered(4000.f, std::numeric_limits<float>::infinity()); },
     Stream::StandardOutput, "lowest Y val: 4000.000000prev lowest Y val: inf\n"},
    {"stack top lowered", [] { GameOutput::stackTopLowered(3936.25f, 4000.f); }, Stream::StandardOutput,
     "lowest Y val: 3936.250000prev lowest Y val: 4000.000000\n"},
    {"chair destroyed", [] { GameOutput::chairDestroyed(); }, Stream::StandardOutput, "destroyed chair\n"},
    {"chair release pressed", [] { GameOutput::chairReleasePressed(); }, Stream::StandardOutput,
     "AAAAAAAAA\n"},
    {"chair spawning", [] { GameOutput::chairSpawning(1); }, Stream::StandardOutput,
     "Spawning chair for Player 1\n"},
    {"turn starting", [] { GameOutput::turnStarting(); }, Stream::StandardOutput, "Initializing new turn\n"},
    {"scores", [] { GameOutput::scores(3, -1); }, Stream::StandardOutput,
     "player scores:\nplayer 1: 3\nplayer 2: -1\n"},
    {"throw counts", [] { GameOutput::throwCounts(2, 7); }, Stream::StandardOutput,
     "throws since last point: 2\n total throws: 7\n"},
    {"game over", [] { GameOutput::gameOver(); }, Stream::StandardOutput, "Game Over\n"},
    {"player one wins", [] { GameOutput::playerOneWins(); }, Stream::StandardOutput, "Winner: Player 1\n"},
    {"player two wins", [] { GameOutput::playerTwoWins(); }, Stream::StandardOutput, "Winner: Player 2\n"},
    {"draw", [] { GameOutput::draw(); }, Stream::StandardOutput, "Draw\n"},
    {"unknown screen", [] { GameOutput::unknownScreen(1, 7); }, Stream::StandardOutput,
     "GUIManager::showScreen - screen id not contained in m_screens / GUIState: 1, Screen: 7\n"},
};

// Empty fixture: each instance only carries the MessageCase handed to it by
// INSTANTIATE_TEST_SUITE_P.
class ReportMessageTest : public ::testing::TestWithParam<MessageCase>
{
};

TEST_P(ReportMessageTest, ReachesItsOwnStreamOnly)
{
    const MessageCase& c = GetParam();
    // All three captures exist before the call, so a message sent to the wrong stream shows up as
    // unexpected text instead of escaping to the console.
    OutputCapture errorStream(sf::err());
    OutputCapture standardError(std::cerr);
    OutputCapture standardOutput(std::cout);

    c.write();

    // A stream must hold the expected text when it is the target and be empty otherwise, so a
    // message written to two streams also fails.
    EXPECT_EQ(errorStream.text(), c.stream == Stream::ErrorStream ? c.expected : "");
    EXPECT_EQ(standardError.text(), c.stream == Stream::StandardError ? c.expected : "");
    EXPECT_EQ(standardOutput.text(), c.stream == Stream::StandardOutput ? c.expected : "");
}

// GoogleTest accepts only letters, digits and underscores in test names. For example, "error
// stream line with a quoted path" becomes error_stream_line_with_a_quoted_path.
INSTANTIATE_TEST_SUITE_P(Messages, ReportMessageTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<MessageCase>& info)
                         {
                             std::string name;
                             for (char c : info.param.name)
                             {
                                 // The cast to unsigned char keeps std::isalnum away from negative
                                 // char values, for which its behaviour is undefined.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(Report, MacroNamesTheCallSite)
{
    // Built with no stream argument, this capture receives what errorStreamLine and the macro
    // write, as the expected strings below show.
    OutputCapture err;
    // The macro sits on the very next line, so inserting a line between the two breaks the
    // expected line number.
    const int line = __LINE__ + 1;
    KESTREL_REPORT_ERROR(std::string("at the call site"));
    // The macro's text has the same layout as Report::error, with the file spelled exactly as
    // __FILE__ gives it.
    EXPECT_EQ(err.text(), std::string(__FILE__) + " Line: " + std::to_string(line) + " at the call site\n");
}

TEST(Report, ErrorStreamLinesAreSilencedOnlyWhileASilencerLives)
{
    OutputCapture err;
    {
        // While this silencer lives, both errorStreamLine and the macro print nothing, not even
        // into the capture.
        kestrel::ScopedErrSilence silence;
        Report::errorStreamLine("swallowed");
        KESTREL_REPORT_ERROR("swallowed too");
    }
    // The inner block has destroyed the silencer, so error-stream lines are heard again.
    Report::errorStreamLine("after the silence");
    EXPECT_EQ(err.text(), "after the silence\n");
}

TEST(Report, SilencerLeavesStandardErrorAlone)
{
    OutputCapture standardError(std::cerr);
    // The silencer lives for the whole test, yet standardErrorLine's text still reaches std::cerr.
    kestrel::ScopedErrSilence silence;
    Report::standardErrorLine("still heard");
    EXPECT_EQ(standardError.text(), "still heard\n");
}

} // namespace
