#pragma once

#include "app/KeyScript.h"
#include "gameplay/ComputerPlayer.h"
#include "gameplay/MatchRunner.h"

#include <array>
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
//   wobbleton-sim --p1-keys human.keys --p2 hard
//
// Unless told, player 1 is Hard and player 2 Normal, and 100 matches are played from seed 1. A key
// script (--p1-keys, --p2-keys) may play a side instead, as it plays that side in the game given
// with --keys (online, or against the computer): its frames are the match's steps. Without --seed,
// a script's seed (player 1's first) is the first match's, as in the game; each match played with a
// script is reported alone too.
class SimCommand
{
public:
    static constexpr const char* Usage =
        "[--p1 STRENGTH | --p1-keys FILE] [--p2 STRENGTH | --p2-keys FILE] [--matches N] [--seed S]; a "
        "strength is easy, normal or hard";

    // What --help prints.
    static constexpr const char* Help =
        "wobbleton-sim: whole matches without a window, from the game's own simulation.\n"
        "  --p1 STRENGTH, --p2 STRENGTH     the computer plays that side: easy, normal or hard\n"
        "                                   (Hard and Normal unless told)\n"
        "  --p1-keys FILE, --p2-keys FILE   a key script plays that side instead, its frame k in\n"
        "                                   step k of the match, as with wobbleton --keys online or\n"
        "                                   against the computer; each such match has a line of its own\n"
        "  --matches N                      how many matches (100 unless told)\n"
        "  --seed S                         the first match's seed, then S + 1 and so on (else a key\n"
        "                                   script's seed, player 1's first, else 1)\n"
        "Run it from the game's bin/ folder: it reads ../assets/.\n";

    ComputerStrength playerOne = ComputerStrength::Hard;
    ComputerStrength playerTwo = ComputerStrength::Normal;
    // The key scripts that play a side instead of the computer; empty for the computer. For either
    // side the last of its two arguments counts.
    std::array<std::string, 2> keyScriptFiles;
    int matches = 100;
    std::uint64_t seed = 1;
    bool seedGiven = false;

    // Reads the arguments after the program's name. Nothing, with the reason in problem, when they
    // cannot be used.
    static std::optional<SimCommand> parse(const std::vector<std::string>& arguments, std::string& problem);

    // Reads the key scripts named. False, with the reason in problem, when one cannot be read (the
    // script has said where on sf::err()). Without --seed, takes a script's seed.
    bool loadKeyScripts(std::string& problem);
    bool hasKeyScripts() const { return m_keyScripts[0] || m_keyScripts[1]; }

    // Makes the players of side 0 (player 1) or 1 for each match: computers of the side's strength,
    // or its key script played afresh.
    MatchRunner::PlayerMaker playerMaker(int side) const;

    // One match's line: its seed, the score and the winner, in the game's own words, and its steps.
    static std::string describeMatch(int number, std::uint64_t matchSeed, const MatchResult& match);

    // The report of a series played as this command asked: for each player its strength, the share
    // of matches it won, its points per throw, throws per match and how often it scored where a
    // scoring throw existed; the draws; the processor time it took.
    std::string describe(const SeriesResult& series, double cpuSeconds) const;

private:
    // "Hard", or "key script FILE".
    std::string sideName(int side) const;

    std::array<std::optional<KeyScript>, 2> m_keyScripts;
};

} // namespace kestrel
