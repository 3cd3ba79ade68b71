#include "gameplay/OnlineMatch.h"

#include "core/FixedStepClock.h"
#include "input/InputManager.h"
#include "support/SessionPair.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kestrel
{
namespace
{

using Phase = net::OnlineSession::Phase;

// What one side's simulation saw at each step it ran.
struct SeenStep
{
    bool playerOneSwings = false;
    bool playerTwoLetGo = false;

    bool operator==(const SeenStep& other) const
    {
        return playerOneSwings == other.playerOneSwings && playerTwoLetGo == other.playerTwoLetGo;
    }
};

void PrintTo(const SeenStep& step, std::ostream* out)
{
    *out << "{player 1 swings: " << step.playerOneSwings << ", player 2 lets go: " << step.playerTwoLetGo
         << "}";
}

// One side of an online match whose simulation only writes down what its players do.
struct Side
{
    Side(net::OnlineSession& sideSession, std::uint32_t (*sideActions)(std::uint32_t step))
        : session(sideSession)
        , actions(sideActions)
    {
    }

    net::OnlineSession& session;
    std::uint32_t (*actions)(std::uint32_t step);
    std::uint32_t overAfter = 1000;
    std::uint64_t checksum = 42;
    // The seam for a state that differs only in the step that ends the match.
    std::optional<std::uint64_t> checksumAtTheEnd;
    std::vector<SeenStep> seen;
    int checksums = 0;
    OnlineMatch match;

    void begin()
    {
        OnlineMatch::Hooks hooks;
        hooks.localActions = actions;
        hooks.runStep = [this](float seconds)
        {
            EXPECT_FLOAT_EQ(seconds, FixedStepClock::StepSeconds);
            const InputManager& input = InputManager::getInstance();
            // Both sides share the one input manager here, so only what a step holds is compared.
            seen.push_back({input.isKeyDown("Impulse", 0), input.isKeyDown("ReleaseChair", 1)});
        };
        hooks.checksum = [this]
        {
            ++checksums;
            return seen.size() >= overAfter && checksumAtTheEnd ? *checksumAtTheEnd : checksum;
        };
        hooks.isOver = [this]
        {
            return seen.size() >= overAfter;
        };
        match.begin(session, std::move(hooks));
    }
};

// Player 1 swings from step 10 to 19; player 2 lets go at step 15.
std::uint32_t hostActions(std::uint32_t step)
{
    return step >= 10 && step < 20 ? 1u : 0u;
}

std::uint32_t guestActions(std::uint32_t step)
{
    return step == 15 ? 2u : 0u;
}

class OnlineMatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InputManager::getInstance().reset();
        ASSERT_TRUE(pair.start({"1", 7, 0, "", nullptr}, {"1", 7, 0, "", nullptr}));
        ASSERT_TRUE(pair.serveUntil([this] { return pair.bothPlaying(); }));
        host.begin();
        guest.begin();
    }

    void TearDown() override
    {
        host.match.end();
        guest.match.end();
        InputManager::getInstance().reset();
    }

    // Both sides' frames, a step's time each, until both ran `steps` or stopped.
    bool playUntil(std::size_t steps)
    {
        return pair.serveUntil([&] { return host.seen.size() >= steps && guest.seen.size() >= steps; },
                               [&]
                               {
                                   const auto now = OnlineMatch::Clock::now();
                                   host.match.update(FixedStepClock::StepSeconds, now);
                                   guest.match.update(FixedStepClock::StepSeconds, now);
                               });
    }

    // Both sides' frames until both sessions ended: the last message of the host's, then the guest's.
    std::vector<std::string> playUntilBothEnded()
    {
        pair.serveUntil(
            [this] { return pair.host.getPhase() == Phase::Ended && pair.guest.getPhase() == Phase::Ended; },
            [this]
            {
                const auto now = OnlineMatch::Clock::now();
                host.match.update(FixedStepClock::StepSeconds, now);
                guest.match.update(FixedStepClock::StepSeconds, now);
            });
        std::vector<std::string> lastMessages;
        for (net::OnlineSession* side : {&pair.host, &pair.guest})
        {
            std::string last;
            while (const auto message = side->takeMessage())
                last = *message;
            lastMessages.push_back(last);
        }
        return lastMessages;
    }

    test::SessionPair pair;
    Side host{pair.host, hostActions};
    Side guest{pair.guest, guestActions};
};

TEST_F(OnlineMatchTest, BothSidesRunTheSameStepsWithTheInputsOfTheirSteps)
{
    ASSERT_TRUE(playUntil(130));

    const std::size_t steps = std::min(host.seen.size(), guest.seen.size());
    for (std::size_t step = 0; step < steps; ++step)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(host.seen[step], guest.seen[step]);
        EXPECT_EQ(host.seen[step].playerOneSwings, step >= 10 && step < 20);
        EXPECT_EQ(host.seen[step].playerTwoLetGo, step == 15);
    }
    // A checksum after every sixtieth step, the same on both sides: the match goes on.
    EXPECT_EQ(host.checksums, 2);
    EXPECT_EQ(guest.checksums, 2);
    EXPECT_TRUE(pair.bothPlaying());
}

TEST_F(OnlineMatchTest, NoStepRunsWithoutTheOtherSidesInput)
{
    // The guest's game stalls: the host runs the steps it has both inputs for, then waits.
    const auto now = OnlineMatch::Clock::now();
    for (int frame = 0; frame < 30; ++frame)
    {
        pair.host.update(now);
        host.match.update(FixedStepClock::StepSeconds, now);
    }
    EXPECT_EQ(host.seen.size(), pair.host.getInputDelay());
    EXPECT_FALSE(host.match.isWaiting(now));
    EXPECT_TRUE(host.match.isWaiting(now + std::chrono::milliseconds(600)));
}

TEST_F(OnlineMatchTest, ALongFrameCatchesUpAFewStepsAtMost)
{
    ASSERT_TRUE(playUntil(20));
    const std::size_t before = host.seen.size();
    pair.serveUntil([] { return true; });
    host.match.update(1.f, OnlineMatch::Clock::now());
    EXPECT_LE(host.seen.size() - before, static_cast<std::size_t>(FixedStepClock::MaxStepsPerFrame));
}

TEST_F(OnlineMatchTest, TheResultStopsTheStepsOnBothSidesAtOneStep)
{
    host.overAfter = 100;
    guest.overAfter = 100;
    ASSERT_TRUE(playUntil(100));
    for (int frame = 0; frame < 30; ++frame)
    {
        const auto now = OnlineMatch::Clock::now();
        pair.host.update(now);
        pair.guest.update(now);
        host.match.update(FixedStepClock::StepSeconds, now);
        guest.match.update(FixedStepClock::StepSeconds, now);
    }
    EXPECT_EQ(host.seen.size(), 100u) << "no side runs past the result";
    EXPECT_EQ(guest.seen.size(), 100u);
}

TEST_F(OnlineMatchTest, TheResultStandsOnlyOnceBothGamesReachedIt)
{
    host.overAfter = 100;
    guest.overAfter = 100;
    ASSERT_TRUE(playUntil(100));
    ASSERT_TRUE(pair.serveUntil(
        [this]
        { return pair.host.getPhase() == Phase::Finished && pair.guest.getPhase() == Phase::Finished; }));
    EXPECT_TRUE(pair.host.hasAgreedEnd());
    EXPECT_TRUE(pair.guest.hasAgreedEnd());
}

// Step 99 is no checksum step: only the check at the end can tell.
TEST_F(OnlineMatchTest, AStateThatDiffersOnlyAtTheLastStepIsCaught)
{
    host.overAfter = 100;
    guest.overAfter = 100;
    guest.checksumAtTheEnd = 43;
    const std::string expected = "the two games went out of step at step 99";
    EXPECT_EQ(playUntilBothEnded(), (std::vector<std::string>{expected, expected}));
    EXPECT_FALSE(pair.host.hasAgreedEnd());
    EXPECT_FALSE(pair.guest.hasAgreedEnd());
}

TEST_F(OnlineMatchTest, DifferentChecksumsEndTheMatchOnBothSides)
{
    guest.checksum = 43;
    const std::string expected = "the two games went out of step at step 59";
    EXPECT_EQ(playUntilBothEnded(), (std::vector<std::string>{expected, expected}));
    EXPECT_LE(host.seen.size(), 60u + FixedStepClock::MaxStepsPerFrame);
}

} // namespace
} // namespace kestrel
