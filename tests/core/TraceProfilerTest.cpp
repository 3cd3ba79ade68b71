/*
 * Tests the shared TraceProfiler, which writes timed events to a JSON trace file, and
 * ProfileScope, which times a block and hands its event to the profiler. Most tests open a trace,
 * feed events through writeProfile or scopes, and close it with endTrace. The file is then
 * compared byte for byte or parsed with nlohmann::json. Since every test uses the one profiler,
 * the fixture ends any open trace and deletes both files afterwards. Further tests cover buffering
 * across many file writes, the size cap, name escaping, events with no open trace, several threads
 * and an unwritable path.
 */
#include "core/TraceProfiler.h"

#include "core/ProfileScope.h"
#include "support/OutputCapture.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kestrel
{
namespace
{

// Reads the whole file as bytes; a file that was never created reads as an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

class TraceProfilerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Tests normally end their trace themselves, so this call must be harmless with no trace
        // open. It closes the file before removal if a test stopped early.
        profiler.endTrace();
        // std::remove only reports failure through its return value, which is ignored, so a file
        // that was never written is no problem.
        std::remove(firstPath.c_str());
        std::remove(secondPath.c_str());
    }

    // Files of their own per test: the test runner runs several test programs at once.
    static std::string tracePath(const std::string& suffix)
    {
        return ::testing::TempDir() + "trace_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix;
    }

    // get() hands back the single instance, so state left by one test would reach the next without
    // TearDown.
    TraceProfiler& profiler = TraceProfiler::get();
    const std::string firstPath = tracePath("_first.json");
    const std::string secondPath = tracePath("_second.json");
};

TEST_F(TraceProfilerTest, WritesEventsByteForByteWithCommasOnlyBetweenEvents)
{
    profiler.beginTrace("test", firstPath);
    // Events are {name, start, end, thread}; dur is end minus start, here 1053 − 901 = 152. Keys
    // come out in alphabetical order.
    profiler.writeProfile({"kestrel::Game::init", 901, 1053, 77});
    profiler.writeProfile({"Frame", 2000, 2000, 77});
    profiler.endTrace();

    EXPECT_EQ(
        readFile(firstPath),
        R"({"otherData": {},"traceEvents":[)"
        R"({"cat":"function","dur":152,"name":"kestrel::Game::init","ph":"X","pid":0,"tid":77,"ts":901},)"
        R"({"cat":"function","dur":0,"name":"Frame","ph":"X","pid":0,"tid":77,"ts":2000}]})");
}

TEST_F(TraceProfilerTest, LongNamesAndTheWidestNumbersAreWrittenWhole)
{
    const std::string longName = std::string(1000, 'n') + "\"x\"";
    profiler.beginTrace("test", firstPath);
    // 4e18 − (−4e18) = 8e18 still fits a signed 64-bit integer, and the thread id is the largest
    // 32-bit unsigned value.
    profiler.writeProfile({"short", -4000000000000000000, 4000000000000000000, 4294967295u});
    // dur is 9223372036854775807 − 9223372036854775806 = 1, computed without overflow at the very
    // top of the range.
    profiler.writeProfile({longName, 9223372036854775806, 9223372036854775807, 0});
    profiler.writeProfile({"after", 1, 2, 3});
    profiler.endTrace();

    EXPECT_EQ(
        readFile(firstPath),
        R"({"otherData": {},"traceEvents":[)"
        R"({"cat":"function","dur":8000000000000000000,"name":"short","ph":"X","pid":0,"tid":4294967295,)"
        R"("ts":-4000000000000000000},)"
        R"({"cat":"function","dur":1,"name":")" +
            std::string(1000, 'n') +
            R"('x'","ph":"X","pid":0,"tid":0,"ts":9223372036854775806},)"
            R"({"cat":"function","dur":1,"name":"after","ph":"X","pid":0,"tid":3,"ts":1}]})");
}

TEST_F(TraceProfilerTest, EventsSpanningManyFileWritesAndANameBiggerThanTheBufferStayWhole)
{
    // Some 90 bytes an event: 20,000 of them fill the write buffer several times over.
    const std::string hugeName(600 * 1024, 'h');
    profiler.beginTrace("test", firstPath);
    for (int i = 0; i < 20000; ++i)
    {
        // Event i starts at ts i; the huge event lands right after the one with ts 7000, at index
        // 7001.
        profiler.writeProfile({"Frame", i, i + 1, 5});
        if (i == 7000)
            profiler.writeProfile({hugeName, -1, 0, 5});
    }
    profiler.endTrace();

    const nlohmann::json trace = nlohmann::json::parse(readFile(firstPath));
    const nlohmann::json& events = trace["traceEvents"];
    ASSERT_EQ(events.size(), 20001u);
    EXPECT_EQ(events[7001]["name"], hugeName);
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        if (i == 7001)
            continue;
        // Every event after the huge one sits one index above its own ts.
        const std::int64_t expectedStart = static_cast<std::int64_t>(i > 7001 ? i - 1 : i);
        ASSERT_EQ(events[i]["ts"].get<std::int64_t>(), expectedStart) << "event " << i;
    }
}

TEST_F(TraceProfilerTest, AFullTraceDropsFurtherEventsSaysSoOnceAndStillEndsAsJson)
{
    // Events of some 4 KiB reach the cap after about 65,000 of them.
    const std::string name(4000, 'n');
    const std::string event =
        R"({"cat":"function","dur":1,"name":")" + name + R"(","ph":"X","pid":0,"tid":3,"ts":1})";
    const std::string header = R"({"otherData": {},"traceEvents":[)";
    // Each event after the first adds a comma, hence event.size() + 1. The loop writes 1000 more
    // than this estimate so the cap is surely passed.
    const std::uint64_t eventsToFill =
        (TraceProfiler::MaxTraceBytes - header.size()) / (event.size() + 1) + 1;

    test::OutputCapture errors;
    profiler.beginTrace("runtime", firstPath);
    for (std::uint64_t i = 0; i < eventsToFill + 1000; ++i)
        profiler.writeProfile({name, 1, 2, 3});
    profiler.endTrace();

    std::ifstream file(firstPath, std::ios::binary | std::ios::ate);
    const std::uint64_t size = static_cast<std::uint64_t>(file.tellg());
    // Whole events only, the last one the first to reach the cap, then the closing brackets.
    std::uint64_t expectedEvents = 0;
    std::uint64_t expectedSize = header.size();
    // Events are accepted while the size is still below the cap, so the last one kept is the first
    // whose bytes reach or pass it.
    while (expectedSize < TraceProfiler::MaxTraceBytes)
    {
        expectedSize += event.size() + (expectedEvents > 0 ? 1 : 0);
        ++expectedEvents;
    }
    // The two extra bytes are the closing "]}".
    EXPECT_EQ(size, expectedSize + 2);
    // The last event.size() + 3 bytes are the comma before the final event, the event itself and
    // "]}".
    file.seekg(-static_cast<std::streamoff>(event.size() + 3), std::ios::end);
    std::string tail(event.size() + 3, '\0');
    file.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    EXPECT_EQ(tail, "," + event + "]}");

    const std::string message = errors.text();
    EXPECT_NE(message.find("has reached 256 MiB"), std::string::npos) << message;
    // The cap is reported once, however many events are dropped after it.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;

    // The next trace starts empty and takes events again.
    profiler.beginTrace("next", secondPath);
    profiler.writeProfile({"a", 1, 2, 3});
    profiler.endTrace();
    EXPECT_EQ(readFile(secondPath),
              header + R"({"cat":"function","dur":1,"name":"a","ph":"X","pid":0,"tid":3,"ts":1}]})");
}

TEST_F(TraceProfilerTest, EmptyTraceIsValidJson)
{
    profiler.beginTrace("empty", firstPath);
    profiler.endTrace();
    EXPECT_EQ(readFile(firstPath), R"({"otherData": {},"traceEvents":[]})");
}

TEST_F(TraceProfilerTest, BeginningANewTraceClosesTheOpenOneAndRestartsTheCommas)
{
    profiler.beginTrace("startup", firstPath);
    profiler.writeProfile({"a", 1, 2, 3});
    // Opening a second trace closes the first with its brackets; the second file's first event
    // gets no leading comma. Here dur is 6 − 4 = 2.
    profiler.beginTrace("runtime", secondPath);
    profiler.writeProfile({"b", 4, 6, 3});
    profiler.endTrace();

    // The name of the latest trace is still reported after endTrace.
    EXPECT_EQ(profiler.getTraceName(), "runtime");
    EXPECT_EQ(
        readFile(firstPath),
        R"({"otherData": {},"traceEvents":[{"cat":"function","dur":1,"name":"a","ph":"X","pid":0,"tid":3,"ts":1}]})");
    EXPECT_EQ(
        readFile(secondPath),
        R"({"otherData": {},"traceEvents":[{"cat":"function","dur":2,"name":"b","ph":"X","pid":0,"tid":3,"ts":4}]})");
}

TEST_F(TraceProfilerTest, QuotesBecomeSingleQuotesAndBackslashesStay)
{
    profiler.beginTrace("quotes", firstPath);
    profiler.writeProfile({R"(say "hi")", 10, 20, 1});
    profiler.endTrace();
    const auto trace = nlohmann::json::parse(readFile(firstPath), nullptr, false);
    ASSERT_FALSE(trace.is_discarded()) << readFile(firstPath);
    // Double quotes in a name are written as single quotes, so the file stays valid JSON without
    // escaping.
    EXPECT_EQ(trace["traceEvents"][0]["name"], "say 'hi'");

    profiler.beginTrace("backslash", firstPath);
    profiler.writeProfile({R"(a\b)", 10, 20, 1});
    profiler.endTrace();
    // The file is searched as text rather than parsed, checking that the single backslash is
    // written unchanged.
    EXPECT_NE(readFile(firstPath).find(R"("name":"a\b")"), std::string::npos);
}

TEST_F(TraceProfilerTest, EventsWithoutAnOpenTraceAreDropped)
{
    // Written with no trace open: the event is not held back for the next trace either.
    profiler.writeProfile({"orphan", 1, 2, 3});
    profiler.beginTrace("after", firstPath);
    profiler.endTrace();
    EXPECT_EQ(readFile(firstPath), R"({"otherData": {},"traceEvents":[]})");
}

TEST_F(TraceProfilerTest, NestedScopesWriteTheInnerEventFirstWithOneThreadNumber)
{
    profiler.beginTrace("scopes", firstPath);
    {
        // A scope writes its event when destroyed or stopped, so the inner scope, ending first, is
        // written first. Two stop() calls yield a single event, giving three in total.
        ProfileScope outer("outer");
        {
            ProfileScope inner("inner");
        }
        ProfileScope stoppedTwice("stopped");
        stoppedTwice.stop();
        stoppedTwice.stop();
    }
    profiler.endTrace();

    const auto trace = nlohmann::json::parse(readFile(firstPath));
    const auto& events = trace["traceEvents"];
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "inner");
    EXPECT_EQ(events[1]["name"], "stopped");
    EXPECT_EQ(events[2]["name"], "outer");
    EXPECT_EQ(events[0]["tid"], events[2]["tid"]);
    // The outer scope starts no later than the inner one it encloses.
    EXPECT_LE(events[2]["ts"].get<long long>(), events[0]["ts"].get<long long>());
    for (const auto& event : events)
        EXPECT_GE(event["dur"].get<long long>(), 0);
}

// The steady clock in whole microseconds, read as the profiler reads it.
std::int64_t steadyMicroseconds()
{
    // Nanoseconds divided by 1000 drop the remainder, giving whole microseconds.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count() /
           1000;
}

TEST_F(TraceProfilerTest, ScopesAreTimedInMicrosecondsOfTheSteadyClock)
{
    using namespace std::chrono_literals;
    profiler.beginTrace("clock", firstPath);
    // Readings taken before and after both scopes bound every "ts" and "dur" the scopes record.
    const std::int64_t before = steadyMicroseconds();
    {
        ProfileScope sleeping("sleeps 20 ms");
        // One scope sleeps and one spins, so both a blocked thread and a busy one must be timed by
        // the clock.
        std::this_thread::sleep_for(20ms);
    }
    {
        ProfileScope busy("busy for 30 ms");
        const auto until = std::chrono::steady_clock::now() + 30ms;
        while (std::chrono::steady_clock::now() < until)
        {
        }
    }
    const std::int64_t after = steadyMicroseconds();
    profiler.endTrace();

    const auto trace = nlohmann::json::parse(readFile(firstPath));
    const auto& events = trace["traceEvents"];
    ASSERT_EQ(events.size(), 2u);
    const std::int64_t sleepStart = events[0]["ts"].get<std::int64_t>();
    const std::int64_t sleepDuration = events[0]["dur"].get<std::int64_t>();
    const std::int64_t busyStart = events[1]["ts"].get<std::int64_t>();
    const std::int64_t busyDuration = events[1]["dur"].get<std::int64_t>();
    // Milliseconds would give 20 and 30, nanoseconds millions; a second of slack covers a busy machine.
    EXPECT_GE(sleepDuration, 20000);
    EXPECT_LT(sleepDuration, 1000000);
    EXPECT_GE(busyDuration, 30000);
    EXPECT_LT(busyDuration, 1000000);
    // "ts" is the clock's own reading, not an offset from the trace's beginning: the events lie, one
    // after the other, between two readings taken around them.
    EXPECT_LE(before, sleepStart);
    EXPECT_LE(sleepStart + sleepDuration, busyStart);
    EXPECT_LE(busyStart + busyDuration, after);
}

TEST_F(TraceProfilerTest, ScopesOfSeveralThreadsArriveWholeAcrossManyFileWrites)
{
    // 4 × 5000 = 20,000 events, far more than fit in one buffered write.
    constexpr int Threads = 4;
    constexpr int ScopesPerThread = 5000;
    profiler.beginTrace("threads", firstPath);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
    {
        workers.emplace_back(
            [t]
            {
                const std::string name = "worker " + std::to_string(t);
                for (int i = 0; i < ScopesPerThread; ++i)
                    ProfileScope scope(name);
            });
    }
    for (auto& worker : workers)
        worker.join();
    profiler.endTrace();

    const auto trace = nlohmann::json::parse(readFile(firstPath));
    std::map<std::string, std::set<std::uint32_t>> threadsByName;
    std::map<std::string, int> countByName;
    for (const auto& event : trace["traceEvents"])
    {
        // Each worker's name is collected with every thread id seen for it.
        threadsByName[event["name"]].insert(event["tid"].get<std::uint32_t>());
        ++countByName[event["name"]];
    }
    ASSERT_EQ(countByName.size(), static_cast<std::size_t>(Threads));
    std::set<std::uint32_t> allThreads;
    for (const auto& [name, count] : countByName)
    {
        EXPECT_EQ(count, ScopesPerThread) << name;
        // A single thread id per name shows each event keeps the id of the thread that timed it.
        ASSERT_EQ(threadsByName[name].size(), 1u) << name;
        allThreads.insert(*threadsByName[name].begin());
    }
    // Four distinct ids show the workers' threads are told apart.
    EXPECT_EQ(allThreads.size(), static_cast<std::size_t>(Threads));
}

TEST_F(TraceProfilerTest, AnUnwritablePathLosesItsEventsWithoutAWordAndTheNextTraceIsWritten)
{
    // Built with no stream argument, this capture takes the error stream, so all three outputs are
    // watched for any message.
    test::OutputCapture sfmlErrors;
    test::OutputCapture out(std::cout);
    test::OutputCapture errors(std::cerr);
    profiler.beginTrace("nowhere", "/nonexistent-folder/trace.json");
    // The trace counts as open even though its file could not be created.
    EXPECT_TRUE(profiler.isTraceOpen());
    {
        ProfileScope scope("lost");
    }
    // More than the event buffer holds, so the failed file is written to before the trace ends.
    for (int i = 0; i < 5000; ++i)
        profiler.writeProfile({"lost", i, i + 1, 1});
    profiler.endTrace();
    EXPECT_FALSE(profiler.isTraceOpen());
    // Nothing is created on the way to the unwritable path.
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder"));

    profiler.beginTrace("next", firstPath);
    profiler.writeProfile({"kept", 1, 1, 1});
    profiler.endTrace();
    EXPECT_EQ(profiler.getTraceName(), "next");
    EXPECT_EQ(
        readFile(firstPath),
        R"({"otherData": {},"traceEvents":[{"cat":"function","dur":0,"name":"kept","ph":"X","pid":0,"tid":1,"ts":1}]})");
    // Losing a trace's events this way prints nothing on any stream.
    EXPECT_EQ(sfmlErrors.text(), "");
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(errors.text(), "");
}

} // namespace
} // namespace kestrel
