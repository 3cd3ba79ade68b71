/*
 * Checks PeerSilence against a table of timings: each case builds a tracker at a fixed start,
 * feeds it heard and stepped times in the order given, then asks both questions at one moment. The
 * table pins two thresholds, each measured from the latest time and each inclusive, with the start
 * counting as both heard and stepped. Silence begins once 5000 ms pass without hearing, and a long
 * wait begins once 500 ms pass without a step. Times earlier than the latest change nothing, and
 * hearing and stepping are tracked apart, so neither one resets the other.
 */
#include "net/PeerSilence.h"

#include <cctype>
#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using kestrel::net::PeerSilence;
using namespace std::chrono_literals;

namespace
{

struct SilenceCase
{
    std::string name;
    std::vector<std::chrono::milliseconds> heard; // after the start, in the order given
    std::vector<std::chrono::milliseconds> stepped;
    std::chrono::milliseconds now;
    bool silent;
    bool waitingLong;
};

// Googletest calls this to show a parameter, so a failing case prints its name and timings rather
// than raw bytes.
void PrintTo(const SilenceCase& c, std::ostream* out)
{
    *out << c.name << ": heard at";
    for (auto at : c.heard)
        *out << " " << at.count();
    *out << " ms, stepped at";
    for (auto at : c.stepped)
        *out << " " << at.count();
    *out << " ms, asked at " << c.now.count() << " ms";
}

const SilenceCase SilenceCases[] = {
    {"just started", {}, {}, 0ms, false, false},
    {"start counts as heard", {}, {}, 4999ms, false, true},
    {"five seconds of nothing", {}, {}, 5000ms, true, true},
    {"heard late enough", {3000ms}, {}, 7999ms, false, true},
    {"heard too long ago", {3000ms}, {}, 8000ms, true, true},
    {"an earlier time changes nothing", {3000ms, 1000ms}, {}, 7999ms, false, true},
    {"stepped just now", {}, {4000ms}, 4000ms, false, false},
    {"stepped a moment ago", {}, {4000ms}, 4499ms, false, false},
    {"no step for half a second", {}, {4000ms}, 4500ms, false, true},
    {"start counts as a step", {}, {}, 499ms, false, false},
    {"an earlier step changes nothing", {}, {400ms, 100ms}, 899ms, false, false},
    {"hearing is no step", {1000ms}, {}, 1000ms, false, true},
    {"a step is not hearing", {}, {5000ms}, 5000ms, true, false},
};

class PeerSilenceCases : public ::testing::TestWithParam<SilenceCase>
{
};

TEST_P(PeerSilenceCases, TellsSilenceAndLongWaits)
{
    const SilenceCase& c = GetParam();
    // A nonzero start keeps every case relative to construction rather than to the clock's epoch.
    const PeerSilence::Clock::time_point start{123456789ms};
    PeerSilence silence(start);
    for (auto at : c.heard)
        silence.heard(start + at);
    for (auto at : c.stepped)
        silence.stepped(start + at);
    EXPECT_EQ(silence.isSilent(start + c.now), c.silent);
    EXPECT_EQ(silence.isWaitingLong(start + c.now), c.waitingLong);
}

INSTANTIATE_TEST_SUITE_P(Times, PeerSilenceCases, ::testing::ValuesIn(SilenceCases),
                         [](const ::testing::TestParamInfo<SilenceCase>& info)
                         {
                             std::string name;
                             for (char c : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
