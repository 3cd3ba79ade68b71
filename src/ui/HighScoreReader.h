#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace kestrel
{

struct HighScoreEntry
{
    std::string name;
    std::int32_t score = 0;

    bool operator==(const HighScoreEntry& other) const { return name == other.name && score == other.score; }
};

// Reads the high-score table: records of two lines, a name and then a score, in file order.
// The table is kept in the order its author wrote it; it is never sorted.
class HighScoreReader
{
public:
    // A record whose score line is not a number (or out of range) is skipped with one line on
    // sf::err() naming the source and the line; the reading goes on with the next record. A name
    // without a score line ends the table.
    static std::vector<HighScoreEntry> read(std::istream& input, const std::string& sourceName);

    // A base-10 integer after optional leading blanks and one sign, up to the first other
    // character; empty when there is no digit or the value does not fit 32 bits.
    static std::optional<std::int32_t> parseScore(const std::string& line);
};

} // namespace kestrel
