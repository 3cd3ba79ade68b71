/*
 * Tests how HighScoreReader turns text of alternating name and score lines into entries, and when
 * it writes a report. Every whole-file test goes through readText, which wraps the text in a
 * string stream under the source name "scores.txt", and parseScore is also tested on its own.
 * OutputCapture points sf::err() at its own buffer for as long as it lives, so a test can check
 * whether anything was reported.
 */
#include "ui/HighScoreReader.h"

#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>
#include <sstream>

namespace kestrel
{
namespace
{

// Captures what the reader reports on sf::err() while it lives.
class OutputCapture
{
public:
    // m_captured is declared before m_previous, so it already exists when this initializer hands
    // its buffer to sf::err(); rdbuf returns the buffer it replaces, which is kept for the
    // destructor.
    OutputCapture() : m_previous(sf::err().rdbuf(m_captured.rdbuf())) {}
    // The destructor body runs before the members are destroyed, so sf::err() gets its old buffer
    // back before m_captured goes away.
    ~OutputCapture() { sf::err().rdbuf(m_previous); }
    std::string text() const { return m_captured.str(); }

private:
    std::stringstream m_captured;
    std::streambuf* m_previous;
};

std::vector<HighScoreEntry> readText(const std::string& text)
{
    std::istringstream input(text);
    return HighScoreReader::read(input, "scores.txt");
}

using Entries = std::vector<HighScoreEntry>;

TEST(HighScoreReader, KeepsFileOrderNeverSorts)
{
    EXPECT_EQ(readText("Alice\n120\nBob\n80"), (Entries{{"Alice", 120}, {"Bob", 80}}));
    EXPECT_EQ(readText("Bob\n80\nAlice\n120"), (Entries{{"Bob", 80}, {"Alice", 120}}));
}

TEST(HighScoreReader, NamesAreTakenAsWrittenBlanksEmptyAndDuplicates)
{
    // The first name is an empty line, the second keeps its surrounding spaces, and the third
    // equals the second once trimmed, yet each pair becomes its own entry.
    EXPECT_EQ(readText("\n5\n Ann Lee \n7\nAnn Lee\n7"),
              (Entries{{"", 5}, {" Ann Lee ", 7}, {"Ann Lee", 7}}));
}

TEST(HighScoreReader, CarriageReturnsBeforeLineFeedsAreNotPartOfALine)
{
    // Text ending in \r\n, including a trailing break, must give the same entries as plain \n
    // text.
    EXPECT_EQ(readText("Alice\r\n120\r\nBob\r\n80\r\n"), (Entries{{"Alice", 120}, {"Bob", 80}}));
}

TEST(HighScoreReader, ParsesScoresLikeAStrictDecimalReader)
{
    struct Case
    {
        const char* line;
        std::optional<std::int32_t> expected;
    };
    // Leading blanks and one sign are accepted, and text after the digits is ignored ("12abc"
    // gives 12). Values past the 32-bit signed range, lines with no digits and a doubled sign all
    // give nullopt.
    const Case cases[] = {
        {"-5", -5},
        {" 17", 17},
        {"\t+3", 3},
        {"12abc", 12},
        {"42 points", 42},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-3", std::nullopt},
        {"abc", std::nullopt},
        {"\xff\xfe", std::nullopt},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(HighScoreReader::parseScore(testCase.line), testCase.expected)
            << '"' << testCase.line << '"';
}

TEST(HighScoreReader, MalformedFilesStopOrSkipCleanly)
{
    struct Case
    {
        const char* text;
        Entries expected;
        bool reports;
    };
    // A name with no score line after it ends the read without a report, while a bad score drops
    // its pair, reports it and goes on. For "\n\n\n", the first blank name has a blank score,
    // which is reported, and the third blank name has no score line, so no entries come back.
    const Case cases[] = {
        {"", {}, false},
        {"Alice\n120\n", {{"Alice", 120}}, false},           // a line break after the last score
        {"Alice\n120\nBob", {{"Alice", 120}}, false},        // a name without a score line
        {"Alice\nlots\nBob\n80", {{"Bob", 80}}, true},       // a score that is not a number
        {"Alice\n9999999999\nBob\n80", {{"Bob", 80}}, true}, // out of range
        {"\n\n\n", {}, true},                                // blank lines only
    };
    for (const auto& testCase : cases)
    {
        // A fresh capture for each case keeps one case's report from counting for the next.
        OutputCapture err;
        EXPECT_EQ(readText(testCase.text), testCase.expected) << testCase.text;
        EXPECT_EQ(!err.text().empty(), testCase.reports) << err.text();
    }
}

TEST(HighScoreReader, ReportNamesTheSourceAndLine)
{
    OutputCapture err;
    readText("Alice\n1\nBob\nnone");
    EXPECT_NE(err.text().find("scores.txt line 4"), std::string::npos) << err.text();
}

} // namespace
} // namespace kestrel
