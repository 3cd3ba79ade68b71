/*
 * Runs a real hosting OnlineSession on a free UDP port against a HostilePeer that misbehaves in
 * one chosen way. It checks that the host gives up within its short test limits, with exactly one
 * message and the expected close reason. The fixture hosts in SetUp; serveUntil then alternates
 * one host frame, built like a game's frame in hostFrame, with one turn of the visitor until a
 * condition holds. takeNews drains the host's messages and drops the routine ones, so only what
 * went wrong remains. Further tests cover a well-behaved visitor, the next visitor after a
 * refusal, a visitor leaving mid-handshake, and the bounded pong rate.
 */
#include "net/OnlineSession.h"
#include "support/HostilePeer.h"
#include "support/SessionPair.h"
#include "support/TestName.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace kestrel::net
{
namespace
{

using Clock = OnlineSession::Clock;
using Kind = test::HostilePeer::Kind;
using namespace std::chrono_literals;

const GameIdentity ThisGame{"1.0.0", 0x1234, 0x5678, "", nullptr};
// Short enough for a test, in the messages as "0.2 seconds" and "0.4 seconds".
const OnlineSession::Limits TestLimits{200ms, 400ms};

// A hosting session with short limits, served as a game's frames serve it, and visitors knocking.
class HostileVisitorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.setLimits(TestLimits);
        m_port = test::freeUdpPort();
        // Each test gets a fresh port from freeUdpPort. Asserting here stops the test before any
        // visitor connects to a host that failed to start.
        ASSERT_TRUE(m_host.host(m_port, ThisGame, 5, Clock::now()));
    }

    // One frame of the host: the session, then its match as far as the inputs allow, each step's
    // checksum the same on every game.
    void hostFrame()
    {
        // One time stamp for the whole frame, so the update, the input and the step all see the
        // same instant.
        const auto now = Clock::now();
        m_host.update(now);
        // Before play starts, the frame only updates the session: no input is sent and nothing
        // steps.
        if (m_host.getPhase() != OnlineSession::Phase::Playing)
            return;
        LockstepScheduler& scheduler = m_host.getScheduler();
        // The host always sends action 0 for the step whose input is due.
        if (const auto due = scheduler.getLocalInputStepDue())
            m_host.sendLocalInput(*due, 0, now);
        // Without the visitor's input for the next step the frame ends here, so a visitor that
        // sends no inputs leaves the match standing still.
        if (!scheduler.canStep())
            return;
        // Read before advance, which moves the next step on.
        const std::uint32_t step = scheduler.getNextStep();
        scheduler.advance();
        m_host.stepped(now);
        // A fixed 42 stands for the game state at each due step.
        if (LockstepScheduler::isChecksumDue(step))
            m_host.sendChecksum(step, 42);
    }

    // Host and visitor take turns until the condition holds; false after five seconds.
    bool serveUntil(test::HostilePeer& visitor, const std::function<bool()>& condition)
    {
        // Five seconds is far above the 0.2 and 0.4 second limits, so a false return means the
        // host never acted.
        const auto deadline = Clock::now() + 5s;
        while (Clock::now() < deadline)
        {
            hostFrame();
            visitor.serve();
            if (condition())
                return true;
            // The short sleep lets datagrams arrive and the clock move between turns.
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    // What the host said, leaving out where it stands: listening, a visitor, the start.
    std::vector<std::string> takeNews()
    {
        std::vector<std::string> news;
        while (const auto message = m_host.takeMessage())
        {
            // rfind with position 0 tests a prefix; "a player joined" is matched whole.
            if (message->rfind("waiting for a player", 0) != 0 && *message != "a player joined" &&
                message->rfind("the match starts", 0) != 0)
                news.push_back(*message);
        }
        return news;
    }

    OnlineSession m_host;
    std::uint16_t m_port = 0;
};

struct HostileCase
{
    std::string name;
    Kind kind;
    std::string message;
    // Before its match starts a visitor is sent away and the host waits for the next.
    bool hostWaitsAgain;
    // The reason the visitor must be sent, compared as the raw number it receives.
    OnlineSession::CloseReason reasonGiven;
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name << ": \"" << c.message << "\"";
}

class HostileVisitor : public HostileVisitorTest, public ::testing::WithParamInterface<HostileCase>
{
};

TEST_P(HostileVisitor, EndsWithinItsLimitWithOneMessage)
{
    const HostileCase& c = GetParam();
    test::HostilePeer visitor(c.kind);
    ASSERT_TRUE(visitor.connect(m_port));
    std::vector<std::string> news;
    ASSERT_TRUE(serveUntil(visitor,
                           [&]
                           {
                               for (const std::string& message : takeNews())
                                   news.push_back(message);
                               // Both are needed: the host may report before the visitor has read
                               // its close message, or the other way round.
                               return !news.empty() && visitor.wasSentAway();
                           }))
        << (news.empty() ? "nothing said" : news.front());
    EXPECT_EQ(news, std::vector<std::string>{c.message});
    EXPECT_EQ(visitor.getCloseReason(), static_cast<std::uint32_t>(c.reasonGiven));
    EXPECT_EQ(m_host.getPhase(),
              c.hostWaitsAgain ? OnlineSession::Phase::Waiting : OnlineSession::Phase::Ended);
    // takeEnded reports an ended match only for visitors sent away during play.
    EXPECT_EQ(m_host.takeEnded(), !c.hostWaitsAgain);
}

// Visitors that fail before play leave the host waiting again; those that fail once playing end
// the match. The times in the messages come from TestLimits, and step 59 is the first step with a
// checksum due.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileVisitor,
    ::testing::Values(
        HostileCase{"never says hello", Kind::NeverHello,
                    "the other game did not say hello within 0.2 seconds", true,
                    OnlineSession::CloseReason::NoHello},
        HostileCase{"sends bytes that are not a message", Kind::NotAMessage,
                    "a message from the other game could not be read (the message is of a kind the game "
                    "does not know)",
                    true, OnlineSession::CloseReason::Unreadable},
        // The round trip that sets the input delay cannot be answered before the ping is seen.
        HostileCase{"forges the round trip", Kind::ForgesPongs, "the match has not moved for 0.4 seconds",
                    true, OnlineSession::CloseReason::Stalled},
        HostileCase{"only pings", Kind::OnlyPings, "the match has not moved for 0.4 seconds", false,
                    OnlineSession::CloseReason::Stalled},
        HostileCase{"floods pings", Kind::FloodPings, "the match has not moved for 0.4 seconds", false,
                    OnlineSession::CloseReason::Stalled},
        HostileCase{"sends an input far ahead", Kind::InputsFarAhead,
                    "the other game sent an input out of step (step 1000)", false,
                    OnlineSession::CloseReason::OutOfStep},
        HostileCase{"never sends a checksum", Kind::NoChecksum, "the other game sent no checksum for step 59",
                    false, OnlineSession::CloseReason::OutOfStep}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return test::toTestName(info.param.name); });

TEST_F(HostileVisitorTest, APlayingVisitorKeepsTheMatchGoing)
{
    // Mirror plays correctly. The run goes on until more than 180 inputs have reached it, and the
    // host must still be playing with nothing to report.
    test::HostilePeer visitor(Kind::Mirror);
    ASSERT_TRUE(visitor.connect(m_port));
    ASSERT_TRUE(serveUntil(visitor, [&] { return visitor.getInputsReceived() > 3 * 60; }));
    EXPECT_EQ(m_host.getPhase(), OnlineSession::Phase::Playing);
    EXPECT_TRUE(takeNews().empty());
}

TEST_F(HostileVisitorTest, TheNextVisitorIsServedAfterOneWasSentAway)
{
    test::HostilePeer silent(Kind::NeverHello);
    ASSERT_TRUE(silent.connect(m_port));
    ASSERT_TRUE(serveUntil(silent, [&] { return silent.wasSentAway(); }));

    // After the silent visitor is sent away, a playing one on the same port must reach Playing, so
    // the host listens again.
    test::HostilePeer player(Kind::Mirror);
    ASSERT_TRUE(player.connect(m_port));
    ASSERT_TRUE(serveUntil(player, [&] { return m_host.getPhase() == OnlineSession::Phase::Playing; }));
}

struct LeavingCase
{
    std::string name;
    OnlineSession::CloseReason reason;
    std::string message;
};

void PrintTo(const LeavingCase& c, std::ostream* out)
{
    *out << c.name;
}

class VisitorLeaving : public HostileVisitorTest, public ::testing::WithParamInterface<LeavingCase>
{
};

TEST_P(VisitorLeaving, DuringTheHandshakeLeavesTheHostWaiting)
{
    // NeverHello here only holds the host in Handshaking until the visitor leaves with the given
    // reason. The host must then go back to Waiting, report the matching text and not end a match.
    test::HostilePeer visitor(Kind::NeverHello);
    ASSERT_TRUE(visitor.connect(m_port));
    ASSERT_TRUE(serveUntil(visitor, [&] { return m_host.getPhase() == OnlineSession::Phase::Handshaking; }));
    visitor.leave(static_cast<std::uint32_t>(GetParam().reason));
    ASSERT_TRUE(serveUntil(visitor, [&] { return m_host.getPhase() == OnlineSession::Phase::Waiting; }));
    EXPECT_EQ(takeNews(), std::vector<std::string>{GetParam().message});
    EXPECT_FALSE(m_host.takeEnded());
}

// A reason of Unknown is reported as a lost connection.
INSTANTIATE_TEST_SUITE_P(Reasons, VisitorLeaving,
                         ::testing::Values(LeavingCase{"left", OnlineSession::CloseReason::Left,
                                                       "the other player left"},
                                           LeavingCase{"link lost", OnlineSession::CloseReason::Unknown,
                                                       "the connection was lost"}),
                         [](const ::testing::TestParamInfo<LeavingCase>& info)
                         { return test::toTestName(info.param.name); });

TEST_F(HostileVisitorTest, AFloodIsAnsweredAtTheBoundedRateOnly)
{
    test::HostilePeer visitor(Kind::FloodPings);
    ASSERT_TRUE(visitor.connect(m_port));
    ASSERT_TRUE(serveUntil(visitor, [&] { return m_host.getPhase() == OnlineSession::Phase::Playing; }));
    // Counted only once play has started, so pongs sent during the handshake are left out.
    const std::uint64_t pongsBefore = visitor.getPongsReceived();

    // Within one second of the host's clock, however many pings come.
    const auto second = Clock::now();
    // Only update is called, with the clock frozen at one instant. All three hundred turns
    // therefore fall within one second of host time while the visitor keeps flooding.
    for (int frame = 0; frame < 300; ++frame)
    {
        m_host.update(second);
        visitor.serve();
        std::this_thread::sleep_for(1ms);
    }
    // More than ten thousand pings must have been sent, so the bound is tested under real load.
    EXPECT_GT(visitor.getPingsSent(), 10'000u);
    EXPECT_LE(visitor.getPongsReceived() - pongsBefore,
              static_cast<std::uint64_t>(OnlineSession::PongsPerSecond));
}

} // namespace
} // namespace kestrel::net
