/*
 * Reads high scores as pairs of lines, a name followed by its score. read takes the lines two at a
 * time through readLine and parses each score line with parseScore. A pair whose score is not a
 * 32-bit integer is reported and skipped, and reading goes on with the next pair.
 */
#include "ui/HighScoreReader.h"

#include "core/Report.h"

#include <cctype>
#include <limits>

namespace kestrel
{
namespace
{

// A line ends at a line feed; a carriage return before it is not part of the line.
bool readLine(std::istream& input, std::string& line)
{
    // A last line without a line feed is still read.
    if (!std::getline(input, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

} // namespace

std::vector<HighScoreEntry> HighScoreReader::read(std::istream& input, const std::string& sourceName)
{
    std::vector<HighScoreEntry> entries;
    std::string name;
    std::string scoreLine;
    int lineNumber = 0;

    while (readLine(input, name))
    {
        ++lineNumber;
        // A name with no score line after it ends the reading and is not kept.
        if (!readLine(input, scoreLine))
            break;
        ++lineNumber;

        const auto score = parseScore(scoreLine);
        if (!score)
        {
            // At this point lineNumber is the number of the score line.
            Report::errorStreamLine(sourceName, " line ", lineNumber, ": \"", scoreLine,
                                    "\" is not a score; the entry \"", name, "\" is skipped");
            continue;
        }
        entries.push_back({name, *score});
    }
    return entries;
}

std::optional<std::int32_t> HighScoreReader::parseScore(const std::string& line)
{
    std::size_t position = 0;
    while (position < line.size() && std::isspace(static_cast<unsigned char>(line[position])))
        ++position;

    bool negative = false;
    if (position < line.size() && (line[position] == '+' || line[position] == '-'))
    {
        negative = line[position] == '-';
        ++position;
    }

    // Accumulate as a negative number so that the lowest 32-bit value fits too.
    const std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    bool hasDigit = false;
    for (; position < line.size() && std::isdigit(static_cast<unsigned char>(line[position])); ++position)
    {
        hasDigit = true;
        // Each step checks against the lowest value, so before the multiply value is at least the
        // int32 minimum and cannot overflow int64.
        value = value * 10 - (line[position] - '0');
        if (value < lowest)
            return std::nullopt;
    }
    // A sign on its own, or a line without leading digits, is not a score. Text after the digits
    // is ignored, so "120 pts" gives 120.
    if (!hasDigit)
        return std::nullopt;

    if (!negative)
    {
        value = -value;
        // "2147483648" builds -2147483648, which fits, and fails here once negated. "-2147483648"
        // skips this branch and returns the minimum.
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace kestrel
