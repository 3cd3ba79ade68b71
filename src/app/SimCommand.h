#pragma once

#include "gameplay/ComputerPlayer.h"
#include "gameplay/MatchRunner.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrel
{

// wobbleton-sim's command line and report: whole matches between two computer players without a
// window, as fast as the processor allows, and each side's figures.
//
//   wobbleton-sim --p1 hard --p2 normal --matches 200 --seed 1
//
// Unless told, player 1 is Hard and player 2 Normal, and 100 matches are played from seed 1.
class SimCommand
{
public:
    static constexpr const char* Usage =
        "[--p1 STRENGTH] [--p2 STRENGTH] [--matches N] [--seed S]; a strength is "
        "easy, normal or hard";

    ComputerStrength playerOne = ComputerStrength::Hard;
    ComputerStrength playerTwo = ComputerStrength::Normal;
    int matches = 100;
    std::uint64_t seed = 1;

    // Reads the arguments after the program's name. Nothing, with the reason in problem, when they
    // cannot be used.
    static std::optional<SimCommand> parse(const std::vector<std::string>& arguments, std::string& problem);

    // The report of a series played as this command asked: for each player its strength, the share
    // of matches it won, its points per throw, throws per match and how often it scored where a
    // scoring throw existed; the draws; the processor time it took.
    std::string describe(const SeriesResult& series, double cpuSeconds) const;
};

} // namespace kestrel
