/*
 * Drives two OnlineSession objects, a host and a guest, over UDP on the loopback through a match's
 * whole life. This covers the handshake and its refusals, lockstep steps with the same inputs on
 * both sides, checksum and end-of-match comparison, rematches, leaving, the silence and stall
 * limits, and name lookup. Each test advances the sessions through their update or the pair's
 * serveUntil with a condition, then compares the exact phrases each side queues through
 * takeMessage. The test does the scheduler's part as a game frame would: it sends the local input
 * when a step is due, then advances when the scheduler can step.
 */
#include "net/OnlineSession.h"

#include "net/Connection.h"
#include "net/MessageCodec.h"
#include "support/SessionPair.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kestrel::net
{
namespace
{

using Clock = OnlineSession::Clock;
using namespace std::chrono_literals;

// The same identity on both sides, so a handshake between two sides given it is expected to
// succeed.
const GameIdentity ThisGame{"1.0.0", 0x1234, 0, "", nullptr};

// Drains everything the side has queued until takeMessage comes back empty; tests also call it
// only to discard earlier news, so later checks see just the new messages.
std::vector<std::string> takeAll(OnlineSession& session)
{
    std::vector<std::string> messages;
    while (auto message = session.takeMessage())
        messages.push_back(*message);
    return messages;
}

// Compares whole messages: one that only starts with the text does not count.
bool contains(const std::vector<std::string>& messages, const std::string& text)
{
    for (const std::string& message : messages)
    {
        if (message == text)
            return true;
    }
    return false;
}

// A host and a guest on the loopback, served in turns as two games' frames would serve them.
class OnlineSessionTest : public ::testing::Test
{
protected:
    // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
    // even after a failed start.
    void startBoth(const GameIdentity& hostGame, const GameIdentity& guestGame)
    {
        ASSERT_TRUE(m_pair.start(hostGame, guestGame));
    }

    bool serveUntil(const std::function<bool()>& condition) { return m_pair.serveUntil(condition); }
    bool bothPlaying() const { return m_pair.bothPlaying(); }

    // Ended is the phase both sides must reach on a refused handshake or a desync, as distinct
    // from Finished in the end tests.
    bool bothEnded()
    {
        return m_host.getPhase() == OnlineSession::Phase::Ended &&
               m_guest.getPhase() == OnlineSession::Phase::Ended;
    }

    // Both sides run steps with the given actions until each has run `steps` of them.
    void playSteps(std::uint32_t steps, std::uint8_t hostActions, std::uint8_t guestActions,
                   std::vector<StepInputs>* hostSeen = nullptr, std::vector<StepInputs>* guestSeen = nullptr)
    {
        // One frame of work for one side. It does nothing unless the side is Playing and short of
        // the target. Otherwise it sends the side's actions for whatever step the scheduler says
        // is due, then runs at most one step and records that step's inputs.
        const auto runSide =
            [](OnlineSession& side, std::uint8_t actions, std::uint32_t target, std::vector<StepInputs>* seen)
        {
            if (side.getPhase() != OnlineSession::Phase::Playing)
                return;
            LockstepScheduler& scheduler = side.getScheduler();
            if (scheduler.getNextStep() >= target)
                return;
            if (const auto due = scheduler.getLocalInputStepDue())
                side.sendLocalInput(*due, actions, Clock::now());
            if (scheduler.canStep())
            {
                const auto inputs = scheduler.advance();
                if (seen)
                    seen->push_back(*inputs);
            }
        };
        ASSERT_TRUE(serveUntil(
            [&]
            {
                runSide(m_host, hostActions, steps, hostSeen);
                runSide(m_guest, guestActions, steps, guestSeen);
                // Both sides must reach the target, since each steps on its own; a side that gets
                // there first just idles in runSide.
                return m_host.getScheduler().getNextStep() >= steps &&
                       m_guest.getScheduler().getNextStep() >= steps;
            }));
    }

    // The pair owns both sessions; m_host and m_guest refer into it and are declared after it, so
    // it is built before they bind.
    test::SessionPair m_pair;
    OnlineSession& m_host = m_pair.host;
    OnlineSession& m_guest = m_pair.guest;
};

TEST_F(OnlineSessionTest, HandshakeAgreesOnSeedDelayAndPlayers)
{
    startBoth(ThisGame, ThisGame);
    ASSERT_TRUE(serveUntil([this] { return bothPlaying(); }));

    // Local players count from 0 while the messages count from 1: the host is player 0 and is told
    // "player 1".
    EXPECT_EQ(m_host.getLocalPlayer(), 0);
    EXPECT_EQ(m_guest.getLocalPlayer(), 1);
    // The guest takes the host's seed, expected here to be 77.
    EXPECT_EQ(m_guest.getSeed(), 77u);
    EXPECT_EQ(m_guest.getInputDelay(), m_host.getInputDelay());
    // On the loopback the round trip is well under a step.
    EXPECT_LE(m_host.getInputDelay(), 2);

    const auto hostNews = takeAll(m_host);
    EXPECT_TRUE(contains(hostNews, "waiting for a player on port " + std::to_string(m_host.getPort())));
    // rfind from position 0 is a prefix test, so the delay number and the rest of the phrase may
    // vary.
    EXPECT_EQ(hostNews.back().rfind("the match starts: you play player 1 (seed 77, input delay ", 0), 0u)
        << hostNews.back();
    EXPECT_EQ(takeAll(m_guest).back().rfind("the match starts: you play player 2 (seed 77", 0), 0u);
}

TEST_F(OnlineSessionTest, BothSidesStepThroughTheSameInputs)
{
    startBoth(ThisGame, ThisGame);
    ASSERT_TRUE(serveUntil([this] { return bothPlaying(); }));

    std::vector<StepInputs> hostSeen;
    std::vector<StepInputs> guestSeen;
    const ActionMask hostActions = 0b01;
    const ActionMask guestActions = 0b10;
    // One distinct action bit per side, so a swapped or dropped input shows in one player's
    // column.
    playSteps(120, hostActions, guestActions, &hostSeen, &guestSeen);

    ASSERT_EQ(hostSeen.size(), guestSeen.size());
    const std::size_t delay = m_host.getInputDelay();
    for (std::size_t step = 0; step < hostSeen.size(); ++step)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(hostSeen[step].playerOne, guestSeen[step].playerOne);
        EXPECT_EQ(hostSeen[step].playerTwo, guestSeen[step].playerTwo);
        // The first steps, before any input could arrive, are empty on both sides.
        EXPECT_EQ(hostSeen[step].playerOne, step < delay ? 0 : hostActions);
        // E.g. with an input delay of 2, steps 0 and 1 hold no actions, and every step from 2 on
        // holds 0b01 for player one and 0b10 for player two.
        EXPECT_EQ(hostSeen[step].playerTwo, step < delay ? 0 : guestActions);
    }
}

// One handshake refusal: the guest's version, hash and fingerprint, set against the host's
// "1.0.0", 0x1234 and 0, and the last message each side must show.
struct MismatchCase
{
    const char* name;
    const char* guestVersion;
    std::uint64_t guestHash;
    const char* hostMessage;
    const char* guestMessage;
    // The host's level, named in the guest's message when it holds no such level.
    const char* hostLevel = "";
    std::uint64_t guestFingerprint = 0;
};

void PrintTo(const MismatchCase& mismatch, std::ostream* out)
{
    *out << mismatch.name;
}

// Combines the loopback fixture with a MismatchCase parameter.
class OnlineSessionMismatchTest : public OnlineSessionTest, public ::testing::WithParamInterface<MismatchCase>
{
};

TEST_P(OnlineSessionMismatchTest, EndsOnBothSidesWithOneMessageEach)
{
    // Only the guest's identity varies; the host's level name is set only where the guest's
    // message names it.
    startBoth(GameIdentity{"1.0.0", 0x1234, 0, GetParam().hostLevel, nullptr},
              GameIdentity{GetParam().guestVersion, GetParam().guestHash, GetParam().guestFingerprint, "",
                           nullptr});
    ASSERT_TRUE(serveUntil([this] { return bothEnded(); }));

    for (OnlineSession* side : {&m_host, &m_guest})
    {
        const auto news = takeAll(*side);
        EXPECT_EQ(news.back(), side == &m_host ? GetParam().hostMessage : GetParam().guestMessage);
        // A refusal must not also be reported as the peer leaving.
        EXPECT_FALSE(contains(news, "the other player left"));
        // Each side must also flag the ended match through takeEnded.
        EXPECT_TRUE(side->takeEnded());
    }
}

// Versions are named from each side's own view, so the two VersionDiffers messages mirror each
// other; the level and build cases give both sides the same phrase, with the held-level detail
// added only on the guest's side.
INSTANTIATE_TEST_SUITE_P(
    Handshake, OnlineSessionMismatchTest,
    ::testing::Values(MismatchCase{"LevelDiffers", "1.0.0", 0x4321,
                                   "the other game's level or gameplay screen differs from this one's",
                                   "the other game's level or gameplay screen differs from this one's"},
                      MismatchCase{"LevelNotHeld", "1.0.0", 0x4321,
                                   "the other game's level or gameplay screen differs from this one's",
                                   "the other game's level or gameplay screen differs from this one's: this "
                                   "game holds no level \"The Gorge\" like the host's",
                                   "The Gorge"},
                      MismatchCase{"VersionDiffers", "1.0.1", 0x1234,
                                   "the other game is version 1.0.1, this one 1.0.0",
                                   "the other game is version 1.0.0, this one 1.0.1"},
                      MismatchCase{"BuildComputesDifferently", "1.0.0", 0x1234,
                                   "the other game computes differently: a different build",
                                   "the other game computes differently: a different build", "", 0x9999}),
    [](const ::testing::TestParamInfo<MismatchCase>& info) { return std::string(info.param.name); });

// The host's level is the match's: a guest that holds it, by another choice of its own, plays it.
TEST_F(OnlineSessionTest, AGuestThatHoldsTheHostsLevelTakesItUp)
{
    // Records every hash the guest is asked to take up. Answering true only for the host's 0x1234
    // lets the guest play the host's level instead of its own 0x4321.
    std::vector<std::uint64_t> asked;
    GameIdentity guest{"1.0.0", 0x4321, 0, "The Chasm", nullptr};
    guest.takeLevel = [&asked](std::uint64_t hostLevel)
    {
        asked.push_back(hostLevel);
        return hostLevel == 0x1234;
    };
    startBoth(GameIdentity{"1.0.0", 0x1234, 0, "The Gorge", nullptr}, guest);
    ASSERT_TRUE(serveUntil([this] { return bothPlaying(); }));
    // Asked exactly once, with the host's hash.
    EXPECT_EQ(asked, std::vector<std::uint64_t>{0x1234});
}

TEST_F(OnlineSessionTest, ADifferentChecksumEndsBothSidesAtItsStep)
{
    startBoth(ThisGame, ThisGame);
    ASSERT_TRUE(serveUntil([this] { return bothPlaying(); }));
    // One full checksum interval first, so step ChecksumInterval - 1 has run on both sides before
    // its checksum is sent.
    playSteps(LockstepScheduler::ChecksumInterval, 0, 0);
    // Discards earlier news so the checks below see only the desync message.
    takeAll(m_host);
    takeAll(m_guest);

    m_host.sendChecksum(LockstepScheduler::ChecksumInterval - 1, 1111);
    m_guest.sendChecksum(LockstepScheduler::ChecksumInterval - 1, 2222);
    ASSERT_TRUE(serveUntil([this] { return bothEnded(); }));

    const std::string expected =
        "the two games went out of step at step " + std::to_string(LockstepScheduler::ChecksumInterval - 1);
    // Each side gets exactly one message, naming the step of the differing checksums.
    EXPECT_EQ(takeAll(m_host), std::vector<std::string>{expected});
    EXPECT_EQ(takeAll(m_guest), std::vector<std::string>{expected});
}

TEST_F(OnlineSessionTest, EqualChecksumsKeepThePlayGoing)
{
    startBoth(ThisGame, ThisGame);
    ASSERT_TRUE(serveUntil([this] { return bothPlaying(); }));
    playSteps(LockstepScheduler::ChecksumInterval, 0, 0);
    m_host.sendChecksum(LockstepScheduler::ChecksumInterval - 1, 42);
    m_guest.sendChecksum(LockstepScheduler::ChecksumInterval - 1, 42);
    // playSteps asserts that both sides reach twice the interval, so equal checksums must stop
    // neither side.
    playSteps(2 * LockstepScheduler::ChecksumInterval, 0, 0);
    EXPECT_TRUE(bothPlaying());
}

TEST_F(OnlineSessionTest, LeavingTellsTheOtherSide)
{
    startBoth(ThisGame, ThisGame);
    ASSERT_TRUE(serveUntil([this] { return bothPlaying(); }));
    takeAll(m_host);

    // The guest's own last message says it left, while the host hears it as the other player
    // leaving.
    m_guest.leave();
    ASSERT_TRUE(serveUntil([this] { return m_host.getPhase() == OnlineSession::Phase::Ended; }));
    EXPECT_EQ(takeAll(m_host), std::vector<std::string>{"the other player left"});
    EXPECT_EQ(takeAll(m_guest).back(), "you left the match");
}

TEST_F(OnlineSessionTest, ClosingTheProgramTellsTheOtherSide)
{
    startBoth(ThisGame, ThisGame);
    ASSERT_TRUE(serveUntil([this] { return bothPlaying(); }));
    takeAll(m_guest);

    // Shutting the program down must reach the guest with the same phrase as leave does.
    m_host.closeNow();
    ASSERT_TRUE(serveUntil([this] { return m_guest.getPhase() == OnlineSession::Phase::Ended; }));
    EXPECT_EQ(takeAll(m_guest), std::vector<std::string>{"the other player left"});
}

TEST_F(OnlineSessionTest, APeerSilentForFiveSecondsEndsTheMatch)
{
    startBoth(ThisGame, ThisGame);
    ASSERT_TRUE(serveUntil([this] { return bothPlaying(); }));
    takeAll(m_host);

    // The guest stops answering: the host's clock runs on past the limit.
    m_host.update(Clock::now() + 4s);
    // Four seconds on, the host still plays.
    EXPECT_EQ(m_host.getPhase(), OnlineSession::Phase::Playing);
    // Five seconds after the last packet it may have heard then.
    m_host.update(Clock::now() + 10s);
    // At ten seconds more than five have passed since any packet the host could have heard at its
    // four-second update, so the match ends with the silence message.
    EXPECT_EQ(m_host.getPhase(), OnlineSession::Phase::Ended);
    EXPECT_EQ(takeAll(m_host), std::vector<std::string>{"the other player has not answered for 5 seconds"});
}

TEST_F(OnlineSessionTest, AGuestWithNoHostGivesUp)
{
    const std::uint16_t port = test::freeUdpPort();
    // join succeeds at once with no host on the port; the failure comes only later, through
    // update.
    ASSERT_TRUE(m_guest.join("127.0.0.1", port, ThisGame, Clock::now()));
    m_guest.update(Clock::now());
    EXPECT_EQ(m_guest.getPhase(), OnlineSession::Phase::Connecting);
    // Six seconds on, the guest has given up and names the address and port it tried.
    m_guest.update(Clock::now() + 6s);
    EXPECT_EQ(m_guest.getPhase(), OnlineSession::Phase::Ended);
    EXPECT_EQ(takeAll(m_guest).back(), "no game answered at 127.0.0.1:" + std::to_string(port));
}

TEST_F(OnlineSessionTest, CancellingWhileWaitingClosesThePort)
{
    const std::uint16_t port = test::freeUdpPort();
    ASSERT_TRUE(m_host.host(port, ThisGame, 1, Clock::now()));
    OnlineSession second;
    // A second session cannot listen on a port the first holds; host returns false and queues the
    // reason.
    EXPECT_FALSE(second.host(port, ThisGame, 1, Clock::now()));
    EXPECT_EQ(takeAll(second).back(), "cannot host: port " + std::to_string(port) +
                                          " cannot be listened on (is another program using it?)");

    // cancel takes the host back to Idle rather than Ended and releases the port, so the second
    // session can now host on it.
    m_host.cancel();
    EXPECT_EQ(m_host.getPhase(), OnlineSession::Phase::Idle);
    EXPECT_TRUE(second.host(port, ThisGame, 1, Clock::now()));
}

// A peer that is not this game, or a broken one: whatever it sends is read with care, and a host
// sends it away and waits for the next.
TEST_F(OnlineSessionTest, AnUnreadableMessageClosesTheConnection)
{
    const std::uint16_t port = test::freeUdpPort();
    ASSERT_TRUE(m_host.host(port, ThisGame, 1, Clock::now()));
    // A bare connection with no session on it, so the test writes the bytes itself.
    Connection stranger;
    std::string error;
    ASSERT_TRUE(stranger.connect("127.0.0.1", port, error)) << error;
    ASSERT_TRUE(serveUntil(
        [&]
        {
            // Polls until poll returns false on each turn, so the stranger's connected state is
            // current when checked.
            while (stranger.poll())
            {
            }
            return stranger.isConnected() && m_host.getPhase() == OnlineSession::Phase::Handshaking;
        }));

    // The right version byte followed by a type byte outside the eight message types, so decoding
    // fails after the version check.
    stranger.send({ProtocolVersion, 0xEE, 1, 2, 3});
    ASSERT_TRUE(serveUntil(
        [&]
        {
            while (stranger.poll())
            {
            }
            return !stranger.isConnected();
        }));
    // The host drops the stranger and goes back to Waiting instead of ending, so another player
    // can still join.
    EXPECT_EQ(m_host.getPhase(), OnlineSession::Phase::Waiting);
    const auto news = takeAll(m_host);
    ASSERT_GE(news.size(), 2u);
    // The second-last message reports the unreadable message and its reason in brackets; the last
    // says the host is waiting again.
    EXPECT_EQ(news[news.size() - 2].rfind("a message from the other game could not be read (", 0), 0u)
        << news[news.size() - 2];
    EXPECT_EQ(news.back(), "waiting for a player on port " + std::to_string(port));
}

TEST_F(OnlineSessionTest, AMatchWithoutAStepForTheLimitEndsThoughPingsArrive)
{
    // The guest would wait longer: it hears why the host stopped.
    m_guest.setLimits({3s, 20s});
    startBoth(ThisGame, ThisGame);
    ASSERT_TRUE(serveUntil([this] { return bothPlaying(); }));
    takeAll(m_host);

    // Both clocks run on a quarter of a second a turn: the keep-alives go both ways, no step runs.
    auto now = Clock::now();
    // Seventy turns of a quarter second are 17.5 seconds of clock: past the host's 15 seconds
    // without a step. The loop stops early once the host ends.
    for (int turn = 0; turn < 70 && m_host.getPhase() == OnlineSession::Phase::Playing; ++turn)
    {
        now += OnlineSession::KeepAliveInterval;
        m_guest.update(now);
        // Gives the guest's keep-alive time to cross the loopback before the host's update reads
        // it, so the host keeps hearing its peer.
        std::this_thread::sleep_for(2ms);
        m_host.update(now);
    }
    EXPECT_EQ(m_host.getPhase(), OnlineSession::Phase::Ended);
    EXPECT_EQ(takeAll(m_host), std::vector<std::string>{"the match has not moved for 15 seconds"});
    // The guest must learn of the stop from the host, not end by its own longer limit.
    ASSERT_TRUE(serveUntil([this] { return m_guest.getPhase() == OnlineSession::Phase::Ended; }));
    EXPECT_EQ(takeAll(m_guest).back(), "the other game stopped waiting for this one");
}

// Both play up to step 99, where the match has its result; each runs that step when the test says.
class OnlineSessionEndTest : public OnlineSessionTest
{
protected:
    // Leaves both sides Playing with steps 0 to 98 run, step 99 next, and all earlier news
    // discarded.
    void SetUp() override
    {
        startBoth(ThisGame, ThisGame);
        ASSERT_TRUE(serveUntil([this] { return bothPlaying(); }));
        playSteps(LastStep, 0, 0);
        takeAll(m_host);
        takeAll(m_guest);
    }

    // The side runs the last step and ends its match in a state with this checksum.
    void endMatch(OnlineSession& side, std::uint64_t checksum)
    {
        // Keeps sending this side's input when due until advance runs a step, which after SetUp is
        // step 99; only then is the end reported at LastStep.
        LockstepScheduler& scheduler = side.getScheduler();
        ASSERT_TRUE(serveUntil(
            [&]
            {
                if (const auto due = scheduler.getLocalInputStepDue())
                    side.sendLocalInput(*due, 0, Clock::now());
                return scheduler.advance().has_value();
            }));
        side.endMatch(LastStep, checksum);
    }

    static constexpr std::uint32_t LastStep = 99;

    bool bothFinished() const
    {
        return m_host.getPhase() == OnlineSession::Phase::Finished &&
               m_guest.getPhase() == OnlineSession::Phase::Finished;
    }
};

TEST_F(OnlineSessionEndTest, TheSideThatEndedFirstWaitsForTheOthersEnd)
{
    // Only the host has ended. Twenty frames give its end time to reach the guest, but without the
    // guest's end the host must stay Playing and report nothing.
    endMatch(m_host, 5);
    EXPECT_TRUE(m_host.hasEndedMatch());
    for (int frame = 0; frame < 20; ++frame)
    {
        m_host.update(Clock::now());
        m_guest.update(Clock::now());
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(m_host.getPhase(), OnlineSession::Phase::Playing) << "no result before the other game's end";
    EXPECT_TRUE(takeAll(m_host).empty());

    // The same checksum of 5 on the guest: both reach Finished and the host still has nothing to
    // report.
    endMatch(m_guest, 5);
    ASSERT_TRUE(serveUntil([this] { return bothFinished(); }));
    EXPECT_TRUE(takeAll(m_host).empty());
}

TEST_F(OnlineSessionEndTest, ASideRunningPastTheOthersEndIsADesync)
{
    endMatch(m_host, 5);
    ASSERT_TRUE(serveUntil(
        [this]
        {
            LockstepScheduler& scheduler = m_guest.getScheduler();
            if (const auto due = scheduler.getLocalInputStepDue())
                m_guest.sendLocalInput(*due, 0, Clock::now());
            // The guest runs step 99 and, instead of ending, says the match goes on past it, while
            // the host ended there.
            if (scheduler.getNextStep() == LastStep && scheduler.advance())
                m_guest.matchGoesOn(LastStep);
            return bothEnded();
        }));
    // The guest's message names step 99; the host's message names no step.
    EXPECT_EQ(takeAll(m_guest), std::vector<std::string>{"the two games went out of step at step 99"});
    EXPECT_EQ(takeAll(m_host), std::vector<std::string>{"the two games went out of step"});
}

TEST_F(OnlineSessionEndTest, ADifferentStateAtTheEndIsADesync)
{
    endMatch(m_host, 5);
    // Checksum 6 against the host's 5 at the same last step.
    endMatch(m_guest, 6);
    ASSERT_TRUE(serveUntil([this] { return bothEnded(); }));
    EXPECT_EQ(takeAll(m_host), std::vector<std::string>{"the two games went out of step at step 99"});
    EXPECT_EQ(takeAll(m_guest), std::vector<std::string>{"the two games went out of step at step 99"});
}

TEST_F(OnlineSessionEndTest, BothAskingForAnotherMatchStartsItWithTheHostsNewSeed)
{
    endMatch(m_host, 5);
    endMatch(m_guest, 5);
    ASSERT_TRUE(serveUntil([this] { return bothFinished(); }));

    // The guest's seed of 1 goes unused: the new match takes the seed from the host's request, 99.
    m_guest.requestRematch(1);
    ASSERT_TRUE(serveUntil([this] { return m_host.hasPeerRequestedRematch(); }));
    EXPECT_EQ(takeAll(m_host), std::vector<std::string>{"the other player wants to play again"});
    // A request alone does not start the match: the host stays Finished until it asks too.
    EXPECT_EQ(m_host.getPhase(), OnlineSession::Phase::Finished);

    m_host.requestRematch(99);
    ASSERT_TRUE(serveUntil([this] { return bothPlaying(); }));
    for (OnlineSession* side : {&m_host, &m_guest})
    {
        // Both sides count the new match as the second and start its steps again from 0.
        EXPECT_EQ(side->getMatchNumber(), 2u);
        EXPECT_EQ(side->getSeed(), 99u);
        EXPECT_EQ(side->getScheduler().getNextStep(), 0u);
        EXPECT_EQ(takeAll(*side).back().rfind("the match starts: you play player ", 0), 0u);
    }
    // The new match steps as the first did.
    playSteps(LockstepScheduler::ChecksumInterval, 1, 2);
    EXPECT_TRUE(bothPlaying());
}

TEST_F(OnlineSessionEndTest, LeavingTheEndScreenTellsTheOtherSide)
{
    endMatch(m_host, 5);
    endMatch(m_guest, 5);
    ASSERT_TRUE(serveUntil([this] { return bothFinished(); }));
    // Leaving right after asking for a rematch must still reach the host as the other player
    // leaving.
    m_guest.requestRematch(1);
    m_guest.leave();
    ASSERT_TRUE(serveUntil([this] { return m_host.getPhase() == OnlineSession::Phase::Ended; }));
    EXPECT_EQ(takeAll(m_host).back(), "the other player left");
}

TEST_F(OnlineSessionTest, JoiningLooksTheNameUpWithoutWaitingForIt)
{
    std::mutex mutex;
    std::condition_variable answered;
    bool answer = false;
    // The resolver blocks on the condition variable until the test sets answer. join and update
    // must not wait for it, or the test would hang before the frame loop ends.
    m_guest.setNameResolver(
        [&](const std::string& name) -> std::optional<std::string>
        {
            std::unique_lock<std::mutex> lock(mutex);
            answered.wait(lock, [&] { return answer; });
            return name == "the-host" ? std::optional<std::string>("127.0.0.1") : std::nullopt;
        });
    const std::uint16_t port = test::freeUdpPort();
    ASSERT_TRUE(m_host.host(port, ThisGame, 3, Clock::now()));
    ASSERT_TRUE(m_guest.join("the-host", port, ThisGame, Clock::now()));
    // The name server has not answered: the frames go on.
    for (int frame = 0; frame < 10; ++frame)
        m_guest.update(Clock::now());
    // After ten frames the name is still unresolved and the guest is still Connecting.
    EXPECT_EQ(m_guest.getPhase(), OnlineSession::Phase::Connecting);

    {
        // answer is set under the mutex that the resolver's wait uses, then the waiter is woken;
        // only after that can the guest reach the host.
        const std::lock_guard<std::mutex> lock(mutex);
        answer = true;
    }
    answered.notify_all();
    ASSERT_TRUE(serveUntil([this] { return bothPlaying(); }));
}

TEST_F(OnlineSessionTest, ANameWithoutAnAddressEndsTheJoining)
{
    // A resolver that never finds an address, so nothing has to listen on port 47001.
    m_guest.setNameResolver([](const std::string&) { return std::optional<std::string>(); });
    ASSERT_TRUE(m_guest.join("nowhere", 47001, ThisGame, Clock::now()));
    ASSERT_TRUE(serveUntil([this] { return m_guest.getPhase() == OnlineSession::Phase::Ended; }));
    EXPECT_EQ(takeAll(m_guest).back(), "cannot join: \"nowhere\" is not an address this machine can find");
}

} // namespace
} // namespace kestrel::net
