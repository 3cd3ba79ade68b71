#pragma once

#include "net/Connection.h"
#include "net/LockstepScheduler.h"
#include "net/Message.h"
#include "net/NameLookup.h"
#include "net/PeerSilence.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace kestrel::net
{

// What two games must share to play together: the same build and the same files shaping the match.
// The host's level is the match's: a guest whose own differs plays the host's if it holds it.
struct GameIdentity
{
    std::string gameVersion;
    std::uint64_t simulationHash = 0;
    // The outcome of a short fixed simulation: builds that compute differently differ in it.
    std::uint64_t simulationFingerprint = 0;
    // The level's name, for the other side's messages.
    std::string levelName;
    // A guest's: takes up the level whose files hash to the host's simulationHash, if it holds one;
    // false when it does not (or when there is no such function).
    std::function<bool(std::uint64_t)> takeLevel;
};

// One online connection from the first packet to the last: the host listens, the guest connects, both
// check that they run the same game on the same level, the host picks the seed and the input delay,
// and from then on the two exchange their players' inputs step by step through the lockstep
// scheduler, and every so often a checksum of their simulations. Both check the state at the match's
// end before either shows the result; from the end screen both may ask for another match on the same
// connection. Anything wrong ends the session with one message for the player (a host whose visitor
// misbehaves before the match sends it away and waits for the next); nothing the other side sends can
// make it grow, block or take more than a bounded share of a frame.
class OnlineSession
{
public:
    using Clock = std::chrono::steady_clock;

    enum class Phase
    {
        Idle,
        Waiting,     // the host listens for a guest
        Connecting,  // the guest looks the host's name up and knocks
        Handshaking, // both check each other and agree on the match
        Playing,     // the steps run; once this side's match has ended it waits for the other's end
        Finished,    // both ended the match after the same step in the same state: the end screen
        Ended,
    };

    // Why a side closed the link, sent along with the closing so that the other can say so too.
    enum class CloseReason : std::uint32_t
    {
        // No game of this version closes with it: the link itself gave up on the other side.
        Unknown = 0,
        Left = 1,
        Mismatch = 2,
        OutOfStep = 3,
        Unreadable = 4,
        Silent = 5,
        Stalled = 6,
        NoHello = 7,
        // The guest holds no level like the host's.
        LevelNotHeld = 8,
    };

    // How long the other game may keep this one waiting; tests make them shorter.
    struct Limits
    {
        // From the connection to the other game's Hello.
        std::chrono::milliseconds hello{3000};
        // Without a step: from the connection to the match's start, during the match, and from this
        // side's end of the match to the other's. Pings do not count.
        std::chrono::milliseconds stall{15000};
    };

    static constexpr std::uint16_t DefaultPort = 47001;
    // A guest that has not reached a host by then gives up.
    static constexpr std::chrono::seconds ConnectLimit{5};
    static constexpr std::chrono::milliseconds KeepAliveInterval{250};
    // Round trips the host measures before it picks the input delay.
    static constexpr int RoundTripSamples = 4;
    // Events handled in one update at most: the rest wait for the next frame.
    static constexpr int MaxEventsPerUpdate = 64;
    // Pings answered in one second at most; a game of this version sends four, and the host's
    // measuring four more.
    static constexpr int PongsPerSecond = 16;
    // No pong or keep-alive is queued while the link holds this many messages the other side has not
    // taken. Every other message is bounded by the match itself.
    static constexpr std::size_t MaxQueuedMessages = 256;

    void setLimits(const Limits& limits) { m_limits = limits; }
    const Limits& getLimits() const { return m_limits; }
    // Host names are looked up with this; tests hand in one of their own.
    void setNameResolver(NameLookup::Resolver resolver) { m_resolver = std::move(resolver); }

    // False, with the reason among the messages, when the port cannot be listened on.
    bool host(std::uint16_t port, const GameIdentity& identity, std::uint32_t seed, Clock::time_point now);
    // Starts looking the address up; the connection follows in later updates, so this never waits.
    bool join(const std::string& address, std::uint16_t port, const GameIdentity& identity,
              Clock::time_point now);

    // Reads what arrived (a bounded number of events), answers it, keeps the link alive and watches
    // the limits.
    void update(Clock::time_point now);
    // Escape while waiting or connecting: closes without a word, as nothing has started.
    void cancel();
    // Leaving a match or its end screen: the other side is told and says so.
    void leave();
    // The program ends: one last word to the other side, nothing waited for.
    void closeNow();

    Phase getPhase() const { return m_phase; }
    // True once after the session ended, for the screen that tells the player why.
    bool takeEnded();
    bool isActive() const { return m_phase != Phase::Idle && m_phase != Phase::Ended; }
    // 0 for the host, who plays player 1; 1 for the guest.
    int getLocalPlayer() const { return m_localPlayer; }
    std::uint32_t getSeed() const { return m_seed; }
    std::uint8_t getInputDelay() const
    {
        return m_scheduler ? static_cast<std::uint8_t>(m_scheduler->getInputDelay()) : 0;
    }
    std::uint16_t getPort() const { return m_port; }
    // The matches started on this connection, counted from 1.
    std::uint32_t getMatchNumber() const { return m_matchNumber; }
    // The link's measured round trip; 0 without a link.
    std::uint32_t getRoundTripMilliseconds() const { return m_connection.getRoundTripMilliseconds(); }

    // Only while playing.
    LockstepScheduler& getScheduler() { return *m_scheduler; }
    void sendLocalInput(std::uint32_t step, ActionMask actions, Clock::time_point now);
    // The checksum of the state after the step; a mismatch ends the session.
    void sendChecksum(std::uint32_t step, std::uint64_t value);
    // After the step ran: the waiting note and the stall watch start from here.
    void stepped(Clock::time_point now) { m_silence.stepped(now); }
    bool isWaitingLong(Clock::time_point now) const { return m_silence.isWaitingLong(now); }
    // After a step that did not end the match: the other game must not have ended it by then.
    void matchGoesOn(std::uint32_t step);
    // The match had its result after this step, in a state with this checksum. Once the other game's
    // end agrees, the session is Finished; a difference ends it as any other does.
    void endMatch(std::uint32_t step, std::uint64_t value);
    // This side's match has ended; the other's end may still be awaited.
    bool hasEndedMatch() const { return m_scheduler && m_scheduler->hasLocalEnd(); }
    // Both games ended this match after the same step in the same state: its result stands, also
    // once the session has ended, until another match starts.
    bool hasAgreedEnd() const { return m_endAgreed; }

    // From the end screen: another match on this connection. The host starts it with this seed once
    // both asked; the guest's seed is not used.
    void requestRematch(std::uint32_t seed);
    bool hasRequestedRematch() const { return m_localRematch; }
    bool hasPeerRequestedRematch() const { return m_peerRematch; }

    // What the player should read, oldest first: where the session stands and why it ended.
    std::optional<std::string> takeMessage();
    std::uint64_t getBytesSent() const { return m_connection.getBytesSent(); }

private:
    void start(Phase phase, const GameIdentity& identity, Clock::time_point now);
    // The guest's name lookup, then the connection; false when the session ended.
    bool connectWhenFound(Clock::time_point now);
    void checkLimits(Clock::time_point now);
    void handleEvent(const Connection::Event& event, Clock::time_point now);
    void handleMessage(const Message& message, Clock::time_point now);
    void checkHello(const Hello& hello, Clock::time_point now);
    void answerPing(const Ping& ping, Clock::time_point now);
    void handleInput(const Input& input);
    void handleChecksumResult(const ChecksumResult& result);
    void handleEndResult(const ChecksumResult& result);
    void handlePong(const Pong& pong, Clock::time_point now);
    void handleRematch(Clock::time_point now);
    void sendRoundTripPing(Clock::time_point now);
    void startMatch(std::uint32_t seed, std::uint8_t inputDelay, Clock::time_point now);
    void send(const Message& message);
    // Pongs and keep-alives: left out while the other side takes nothing in.
    void sendIfRoom(const Message& message);
    void say(std::string text);
    // A host whose visitor has not started a match sends it away and waits for the next.
    bool isHostBeforeMatch() const;
    void waitForNextVisitor(CloseReason reason, Clock::time_point now);
    // Tells the other side why, closes and keeps the message for the player.
    void end(CloseReason reason, std::string text);
    // The other side closed: says why, in its words if it gave a reason.
    void endByPeer(std::uint32_t reason, Clock::time_point now);

    Connection m_connection;
    NameLookup m_lookup;
    NameLookup::Resolver m_resolver = &NameLookup::resolve;
    Limits m_limits;
    Phase m_phase = Phase::Idle;
    GameIdentity m_identity;
    int m_localPlayer = 0;
    std::uint32_t m_seed = 0;
    std::uint16_t m_port = 0;
    std::string m_peerHost;
    std::string m_peerName;
    std::optional<LockstepScheduler> m_scheduler;
    PeerSilence m_silence{Clock::time_point{}};
    Clock::time_point m_startedAt{};
    Clock::time_point m_connectedAt{};
    Clock::time_point m_lastSentAt{};
    bool m_helloChecked = false;
    bool m_endUnseen = false;
    CloseReason m_endReason = CloseReason::Unknown;
    // Round-trip pings carry numbers the other side cannot guess, so it cannot answer them early.
    std::mt19937 m_sequenceSource{std::random_device{}()};
    std::uint32_t m_pingSequence = 0;
    Clock::time_point m_pingSentAt{};
    std::array<std::chrono::milliseconds, RoundTripSamples> m_roundTrips{};
    int m_roundTripsMeasured = 0;
    std::uint8_t m_inputDelay = 1;
    Clock::time_point m_pongSecondStart{};
    int m_pongsThisSecond = 0;
    std::uint32_t m_matchNumber = 0;
    bool m_endAgreed = false;
    bool m_localRematch = false;
    bool m_peerRematch = false;
    std::uint32_t m_rematchSeed = 0;
    std::deque<std::string> m_messages;
};

} // namespace kestrel::net
