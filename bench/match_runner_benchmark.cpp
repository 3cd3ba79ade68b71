// What the computer player and the match runner cost, and how the strengths fare. Whole matches
// without a window (time per iteration is CPU per match; steps_per_s counts simulated steps per CPU
// second), with the computers thinking and replayed from their recorded actions; the computer's thinking in
// each step of its turns (think_max_us and think_mean_us); and each pairing of strengths over 200 fixed
// seeds, each strength on either side for half of them: the share of matches each wins, its points per throw,
// its share of scoring throws where one existed, and throws per match.
#include "gameplay/ComputerPlayer.h"
#include "gameplay/MatchRunner.h"
#include "gameplay/ScriptedActions.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{

using namespace kestrel;

MatchRunner& runner()
{
    static MatchRunner instance(std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj");
    return instance;
}

double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void BM_WholeMatchHardAgainstNormal(benchmark::State& state)
{
    std::uint64_t seed = 1;
    std::uint64_t steps = 0;
    for (auto _ : state)
    {
        ComputerPlayer hard(0, ComputerStrength::Hard, seed);
        ComputerPlayer normal(1, ComputerStrength::Normal, seed);
        steps += runner().play(seed++, hard, normal).steps;
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeMatchHardAgainstNormal)->Unit(benchmark::kMillisecond);

// Passes a computer's actions on and keeps them.
class Recorder : public IActionSource
{
public:
    Recorder(int playerIndex, ComputerStrength strength, std::uint64_t seed)
        : m_computer(playerIndex, strength, seed)
    {
    }

    std::uint32_t actionsFor(std::uint64_t step, PlayerView& view) override
    {
        held.push_back(m_computer.actionsFor(step, view));
        return held.back();
    }

    std::vector<std::uint32_t> held;

private:
    ComputerPlayer m_computer;
};

// The same match again from the actions its computers held: the runner's own cost, without thinking.
void BM_WholeMatchReplayed(benchmark::State& state)
{
    Recorder hard(0, ComputerStrength::Hard, 1);
    Recorder normal(1, ComputerStrength::Normal, 1);
    runner().play(1, hard, normal);
    std::uint64_t steps = 0;
    for (auto _ : state)
    {
        ScriptedActions one(hard.held);
        ScriptedActions two(normal.held);
        steps += runner().play(1, one, two).steps;
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeMatchReplayed)->Unit(benchmark::kMillisecond);

// A computer whose every step is timed, on the thread's CPU clock, while its chair is in its hand.
class TimedComputer : public IActionSource
{
public:
    TimedComputer(int playerIndex, std::uint64_t seed) : m_computer(playerIndex, ComputerStrength::Hard, seed)
    {
    }

    std::uint32_t actionsFor(std::uint64_t step, PlayerView& view) override
    {
        const double start = threadCpuMicroseconds();
        const std::uint32_t actions = m_computer.actionsFor(step, view);
        const double spent = threadCpuMicroseconds() - start;
        if (view.chairInHand)
        {
            longest = std::max(longest, spent);
            total += spent;
            ++steps;
        }
        return actions;
    }

    double longest = 0.0;
    double total = 0.0;
    int steps = 0;

private:
    ComputerPlayer m_computer;
};

void BM_ComputerThinkingPerStep(benchmark::State& state)
{
    std::uint64_t seed = 1;
    double longest = 0.0;
    double total = 0.0;
    int steps = 0;
    for (auto _ : state)
    {
        TimedComputer one(0, seed);
        TimedComputer two(1, seed);
        runner().play(seed++, one, two);
        for (const TimedComputer* computer : {&one, &two})
        {
            longest = std::max(longest, computer->longest);
            total += computer->total;
            steps += computer->steps;
        }
    }
    state.counters["think_max_us"] = longest;
    state.counters["think_mean_us"] = steps > 0 ? total / steps : 0.0;
}
BENCHMARK(BM_ComputerThinkingPerStep)->Unit(benchmark::kMillisecond)->Iterations(20);

constexpr int SeriesMatches = 200;

double share(int part, int whole)
{
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

void BM_Strengths(benchmark::State& state)
{
    const auto first = static_cast<ComputerStrength>(state.range(0));
    const auto second = static_cast<ComputerStrength>(state.range(1));
    SeriesResult firstLeads;
    SeriesResult secondLeads;
    for (auto _ : state)
    {
        firstLeads = runner().playSeries(1, SeriesMatches / 2, MatchRunner::computerPlayers(first),
                                         MatchRunner::computerPlayers(second));
        secondLeads =
            runner().playSeries(1 + SeriesMatches / 2, SeriesMatches / 2,
                                MatchRunner::computerPlayers(second), MatchRunner::computerPlayers(first));
    }
    MatchResult::Throws firstThrows = firstLeads.throws[0];
    firstThrows += secondLeads.throws[1];
    MatchResult::Throws secondThrows = firstLeads.throws[1];
    secondThrows += secondLeads.throws[0];
    state.SetLabel(std::string(toString(first)) + " against " + toString(second));
    state.counters["first_wins"] = share(firstLeads.outcomes[0] + secondLeads.outcomes[1], SeriesMatches);
    state.counters["second_wins"] = share(firstLeads.outcomes[1] + secondLeads.outcomes[0], SeriesMatches);
    state.counters["draws"] = share(firstLeads.outcomes[2] + secondLeads.outcomes[2], SeriesMatches);
    state.counters["first_points_per_throw"] = share(firstThrows.scored, firstThrows.made);
    state.counters["second_points_per_throw"] = share(secondThrows.scored, secondThrows.made);
    state.counters["first_scores_where_possible"] =
        share(firstThrows.scoredWithScoringThrow, firstThrows.withScoringThrow);
    state.counters["second_scores_where_possible"] =
        share(secondThrows.scoredWithScoringThrow, secondThrows.withScoringThrow);
    state.counters["throws_per_match"] = share(firstThrows.made + secondThrows.made, SeriesMatches);
    state.counters["unfinished"] = firstLeads.unfinished + secondLeads.unfinished;
}
BENCHMARK(BM_Strengths)
    ->Args({static_cast<int>(ComputerStrength::Hard), static_cast<int>(ComputerStrength::Normal)})
    ->Args({static_cast<int>(ComputerStrength::Normal), static_cast<int>(ComputerStrength::Easy)})
    ->Args({static_cast<int>(ComputerStrength::Hard), static_cast<int>(ComputerStrength::Easy)})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
