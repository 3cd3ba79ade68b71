#pragma once

#include "gameplay/ComputerPlayer.h"
#include "gameplay/IActionSource.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kestrel
{

namespace tiled
{
class Map;
}

// What became of one match the runner played.
struct MatchResult
{
    // The match reached its end within the steps allowed.
    bool finished = false;
    // 0 or 1 for the winning player index, 2 for a draw, as the end screen says.
    int winner = 2;
    std::array<int, 2> scores{};
    std::uint64_t steps = 0;

    struct Throws
    {
        int made = 0;
        int scored = 0;
        // The throws whose player knew that a scoring throw was there to be made, and how many of
        // those scored.
        int withScoringThrow = 0;
        int scoredWithScoringThrow = 0;

        Throws& operator+=(const Throws& other);
    };
    std::array<Throws, 2> throws;
};

// What became of a series of matches between the same two kinds of player, by side.
struct SeriesResult
{
    int matches = 0;
    int unfinished = 0;
    // Matches won by player 1 and by player 2, and drawn.
    std::array<int, 3> outcomes{};
    std::uint64_t steps = 0;
    std::array<MatchResult::Throws, 2> throws;

    void add(const MatchResult& match);
};

// Plays whole matches with no window, no sound and no trace, as fast as the processor allows: the
// match the gameplay state plays, stepped by 1/60 s (HeadlessMatch), each player's actions taken from
// its action source.
class MatchRunner
{
public:
    // A match whose players never let go would never end: an hour of play at most.
    static constexpr std::uint64_t MaxSteps = 60ull * 60ull * 60ull;

    // Reads the level once, for every match.
    explicit MatchRunner(const std::filesystem::path& levelFile);
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // False, with the reader's reason in getProblem, when the level could not be read.
    bool isReady() const;
    std::string getProblem() const;

    // Plays one match, its chance drawn from the game's generator seeded with seed.
    MatchResult play(std::uint64_t seed, IActionSource& playerOne, IActionSource& playerTwo);

    // Makes a player for one match: its index and the match's seed.
    using PlayerMaker = std::function<std::unique_ptr<IActionSource>(int playerIndex, std::uint64_t seed)>;
    // Computer players of this strength, each seeded with the match's seed.
    static PlayerMaker computerPlayers(ComputerStrength strength);
    // Plays matches from the seeds firstSeed, firstSeed + 1, ..., with players made afresh for each.
    SeriesResult playSeries(std::uint64_t firstSeed, int matches, const PlayerMaker& playerOne,
                            const PlayerMaker& playerTwo);

private:
    std::unique_ptr<tiled::Map> m_level;
};

} // namespace kestrel
