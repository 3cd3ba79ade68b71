// What one ProfileScope costs the frame it times: time per iteration is ns per scope. "TraceOpen" writes
// every event to a trace file in a temporary folder, as the game does all through a run; "NoTrace"
// is a scope that ends while no trace is open and is dropped. The long name does not fit in a
// std::string's inline buffer, like the states' "kestrel::MainState::update".
#include "core/ProfileScope.h"
#include "core/TraceProfiler.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

using namespace kestrel;

// A folder of its own for the trace, removed when the benchmark ends.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "wobbleton-profiler-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void scopesWithTraceOpen(benchmark::State& state, const char* name)
{
    TemporaryFolder folder;
    if (folder.path().empty())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string tracePath = (folder.path() / "runtime.json").string();
    TraceProfiler& profiler = TraceProfiler::get();
    profiler.beginTrace("runtime", tracePath);

    std::uint32_t count = 0;
    for (auto _ : state)
    {
        ProfileScope scope(name);

        // Starts the file afresh now and then, so a long run does not fill the disk.
        if (++count % 262144 == 0)
        {
            state.PauseTiming();
            profiler.beginTrace("runtime", tracePath);
            state.ResumeTiming();
        }
    }
    profiler.endTrace();
    state.SetItemsProcessed(state.iterations());
}

void scopesWithoutTrace(benchmark::State& state, const char* name)
{
    TraceProfiler::get().endTrace();
    for (auto _ : state)
    {
        ProfileScope scope(name);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ProfileScopeTraceOpen(benchmark::State& state)
{
    scopesWithTraceOpen(state, "Frame");
}
BENCHMARK(BM_ProfileScopeTraceOpen);

void BM_ProfileScopeTraceOpenLongName(benchmark::State& state)
{
    scopesWithTraceOpen(state, "kestrel::MainState::update");
}
BENCHMARK(BM_ProfileScopeTraceOpenLongName);

// The floor under any scope: the two steady-clock readings it takes.
void BM_SteadyClockTwice(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(std::chrono::steady_clock::now());
        benchmark::DoNotOptimize(std::chrono::steady_clock::now());
    }
}
BENCHMARK(BM_SteadyClockTwice);

void BM_ProfileScopeNoTrace(benchmark::State& state)
{
    scopesWithoutTrace(state, "Frame");
}
BENCHMARK(BM_ProfileScopeNoTrace);

} // namespace
