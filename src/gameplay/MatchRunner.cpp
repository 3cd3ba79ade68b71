/*
 * Plays whole matches without a display from one level read at construction, and adds their
 * results into per-series totals. play builds a HeadlessMatch from the level and a seed and steps
 * it until it ends or MaxSteps pass. Each step it asks both action sources for actions, given a
 * view of the match from their side. It reads turns, throws and scores from the TurnManager
 * singleton, which the match shares, so it notices a throw when the total count moves. playSeries
 * plays consecutive seeds with players made afresh for each match.
 */
#include "gameplay/MatchRunner.h"

#include "gameplay/HeadlessMatch.h"
#include "gameplay/PlayerView.h"
#include "gameplay/TurnManager.h"
#include "tiled/Map.h"
#include "tiled/MapParser.h"

#include <array>

namespace kestrel
{

MatchResult::Throws& MatchResult::Throws::operator+=(const Throws& other)
{
    made += other.made;
    scored += other.scored;
    withScoringThrow += other.withScoringThrow;
    scoredWithScoringThrow += other.scoredWithScoringThrow;
    return *this;
}

void SeriesResult::add(const MatchResult& match)
{
    ++matches;
    // A match cut off at MaxSteps still counts towards matches and outcomes, and also here.
    unfinished += match.finished ? 0 : 1;
    // play only ever sets winner to 0, 1 or 2, so it always indexes within the three outcomes.
    ++outcomes[static_cast<std::size_t>(match.winner)];
    steps += match.steps;
    throws[0] += match.throws[0];
    throws[1] += match.throws[1];
}

MatchRunner::MatchRunner(const std::filesystem::path& levelFile) : m_level(tiled::parseMap(levelFile)) {}

MatchRunner::~MatchRunner() = default;

bool MatchRunner::isReady() const
{
    return m_level->getStatus() == tiled::ParseStatus::OK;
}

std::string MatchRunner::getProblem() const
{
    return isReady() ? std::string() : m_level->getStatusMessage();
}

MatchResult MatchRunner::play(std::uint64_t seed, IActionSource& playerOne, IActionSource& playerTwo)
{
    MatchResult result;
    if (!isReady())
    {
        // An unread level gives the default result: unfinished, a draw, no scores and no steps.
        return result;
    }
    HeadlessMatch match(*m_level, seed);
    if (!match.isPlaying())
    {
        return result;
    }
    TurnManager& turns = TurnManager::getInstance();
    std::array<IActionSource*, 2> sources = {&playerOne, &playerTwo};
    std::array<PlayerView, 2> views;
    while (!match.isOver() && match.getSteps() < MaxSteps)
    {
        std::array<std::uint32_t, 2> actions{};
        for (int player = 0; player < 2; ++player)
        {
            views[player].lookAtMatch(player);
            actions[player] = sources[player]->actionsFor(match.getSteps(), views[player]);
        }
        // Read before the step, because a step that completes a throw may already pass the turn to
        // the other player.
        const int thrower = turns.getCurrentPlayer();
        const int throwsBefore = turns.getTotalThrows();
        const int scoreBefore = turns.getScore(thrower);
        match.step(actions[0], actions[1]);
        // Most steps throw nothing; only a step that raised the total throw count is attributed to
        // the thrower.
        if (turns.getTotalThrows() == throwsBefore)
        {
            continue;
        }
        MatchResult::Throws& throws = result.throws[thrower];
        const bool scored = turns.getScore(thrower) > scoreBefore;
        ++throws.made;
        throws.scored += scored ? 1 : 0;
        // A source that cannot tell whether a scoring throw was there returns nothing, which
        // counts as not.
        if (sources[thrower]->couldHaveScored().value_or(false))
        {
            ++throws.withScoringThrow;
            throws.scoredWithScoringThrow += scored ? 1 : 0;
        }
    }
    result.steps = match.getSteps();
    result.finished = match.isOver();
    result.scores = {turns.getScore(0), turns.getScore(1)};
    // For example, scores {3, 5} give winner 1, {4, 2} give 0, and {3, 3} give 2, a draw.
    result.winner = result.scores[0] > result.scores[1] ? 0 : result.scores[0] < result.scores[1] ? 1 : 2;
    return result;
}

MatchRunner::PlayerMaker MatchRunner::computerPlayers(ComputerStrength strength)
{
    return [strength](int playerIndex, std::uint64_t seed)
    {
        return std::make_unique<ComputerPlayer>(playerIndex, strength, seed);
    };
}

SeriesResult MatchRunner::playSeries(std::uint64_t firstSeed, int matches, const PlayerMaker& playerOne,
                                     const PlayerMaker& playerTwo)
{
    SeriesResult series;
    for (int match = 0; match < matches; ++match)
    {
        // With firstSeed 10 and 3 matches the seeds are 10, 11 and 12; both players of a match get
        // the same seed.
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(match);
        const std::unique_ptr<IActionSource> one = playerOne(0, seed);
        const std::unique_ptr<IActionSource> two = playerTwo(1, seed);
        series.add(play(seed, *one, *two));
    }
    return series;
}

} // namespace kestrel
