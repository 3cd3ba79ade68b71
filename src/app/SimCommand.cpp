/*
 * Reads wobbleton-sim's arguments into a SimCommand and writes the report of a finished series.
 * parse walks the arguments as name and value pairs and stops at the first bad one, leaving its
 * reason in problem. describe turns a SeriesResult's counts into shares through share, which gives
 * 0 instead of dividing by zero.
 */
#include "app/SimCommand.h"

#include <charconv>
#include <iomanip>
#include <sstream>

namespace kestrel
{

namespace
{

template<typename Number>
std::optional<Number> readNumber(const std::string& text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number, so empty text fails because from_chars finds no digits. An
    // unsigned Number refuses a minus sign.
    if (error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

double share(int part, int whole)
{
    // Zero or negative whole gives 0: share(3, 0) is 0.0 and share(3, 4) is 0.75.
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

} // namespace

std::optional<SimCommand> SimCommand::parse(const std::vector<std::string>& arguments, std::string& problem)
{
    SimCommand command;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& name = arguments[i];
        // Every known name takes a value. A name given twice keeps its later value.
        const bool known = name == "--p1" || name == "--p2" || name == "--matches" || name == "--seed";
        if (!known)
        {
            problem = "Unknown argument \"" + name + "\" (" + Usage + ")";
            return std::nullopt;
        }
        if (i + 1 == arguments.size())
        {
            problem = "No value after " + name + " (" + Usage + ")";
            return std::nullopt;
        }
        // Consumes the value, so the loop resumes at the next name. A value that looks like a
        // name, as in "--seed --p1", is still taken as the value.
        const std::string& value = arguments[++i];
        if (name == "--p1" || name == "--p2")
        {
            const auto strength = computerStrengthFromString(value);
            if (!strength)
            {
                problem = "Not a strength: \"" + value + "\" (easy, normal or hard)";
                return std::nullopt;
            }
            (name == "--p1" ? command.playerOne : command.playerTwo) = *strength;
        }
        else if (name == "--matches")
        {
            // "0", "-5" and numbers beyond int's range are all refused.
            const auto matches = readNumber<int>(value);
            if (!matches || *matches < 1)
            {
                problem = "Not a number of matches: \"" + value + "\" (1 or more)";
                return std::nullopt;
            }
            command.matches = *matches;
        }
        else
        {
            const auto seed = readNumber<std::uint64_t>(value);
            if (!seed)
            {
                problem = "Not a seed: \"" + value + "\" (a whole number, 0 or more)";
                return std::nullopt;
            }
            command.seed = *seed;
        }
    }
    return command;
}

std::string SimCommand::describe(const SeriesResult& series, double cpuSeconds) const
{
    std::ostringstream text;
    // Fixed notation makes setprecision count decimals: 0.666 with precision 2 shows 0.67. Each
    // precision stays set until changed, so the Drawn share and the milliseconds per match print
    // with one decimal.
    text << std::fixed;
    text << series.matches << " matches from seed " << seed << "\n";
    const ComputerStrength strengths[2] = {playerOne, playerTwo};
    for (int player = 0; player < 2; ++player)
    {
        const MatchResult::Throws& throws = series.throws[static_cast<std::size_t>(player)];
        text << "Player " << player + 1 << ", " << toString(strengths[player]) << ": won "
             << std::setprecision(1)
             << 100.0 * share(series.outcomes[static_cast<std::size_t>(player)], series.matches) << " %, "
             << std::setprecision(2) << share(throws.scored, throws.made) << " points per throw, "
             << std::setprecision(1) << share(throws.made, series.matches) << " throws per match, scored "
             << 100.0 * share(throws.scoredWithScoringThrow, throws.withScoringThrow)
             << " % where a scoring throw existed\n";
    }
    text << "Drawn: " << 100.0 * share(series.outcomes[2], series.matches) << " %\n";
    if (series.unfinished > 0)
    {
        text << "Unfinished: " << series.unfinished << "\n";
    }
    // Steps per second shows 0 when the clock measured no processor time.
    text << "Time: " << 1000.0 * cpuSeconds / series.matches << " ms of processor per match, "
         << std::setprecision(0) << (cpuSeconds > 0.0 ? static_cast<double>(series.steps) / cpuSeconds : 0.0)
         << " simulated steps per second\n";
    return text.str();
}

} // namespace kestrel
