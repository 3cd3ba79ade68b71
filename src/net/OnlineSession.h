#pragma once

#include "net/Connection.h"
#include "net/LockstepScheduler.h"
#include "net/Message.h"
#include "net/PeerSilence.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace kestrel::net
{

// What two games must share to play together: the same build and the same files shaping the match.
// The host's level is the match's: a guest whose own differs plays the host's if it holds it.
struct GameIdentity
{
    std::string gameVersion;
    std::uint64_t simulationHash = 0;
    // The level's name, for the other side's messages.
    std::string levelName;
    // A guest's: takes up the level whose files hash to the host's simulationHash, if it holds one;
    // false when it does not (or when there is no such function).
    std::function<bool(std::uint64_t)> takeLevel;
};

// One online match from the first packet to the last: the host listens, the guest connects, both
// check that they run the same game on the same level, the host picks the seed and the input delay,
// and from then on the two exchange their players' inputs step by step through the lockstep
// scheduler, and every so often a checksum of their simulations. Anything wrong ends the session
// with one message for the player; nothing the other side sends can make it grow or block.
class OnlineSession
{
public:
    using Clock = std::chrono::steady_clock;

    enum class Phase
    {
        Idle,
        Waiting,     // the host listens for a guest
        Connecting,  // the guest knocks
        Handshaking, // both check each other and agree on the match
        Playing,
        Ended,
    };

    // Why a side closed the link, sent along with the closing so that the other can say so too.
    enum class CloseReason : std::uint32_t
    {
        Unknown = 0,
        Left = 1,
        Mismatch = 2,
        OutOfStep = 3,
        Unreadable = 4,
        Silent = 5,
        // The guest holds no level like the host's.
        LevelNotHeld = 6,
    };

    static constexpr std::uint16_t DefaultPort = 47001;
    // A guest that has not reached a host by then gives up.
    static constexpr std::chrono::seconds ConnectLimit{5};
    static constexpr std::chrono::milliseconds KeepAliveInterval{250};
    // Round trips the host measures before it picks the input delay.
    static constexpr int RoundTripSamples = 4;

    // False, with the reason among the messages, when the port cannot be listened on.
    bool host(std::uint16_t port, const GameIdentity& identity, std::uint32_t seed, Clock::time_point now);
    bool join(const std::string& address, std::uint16_t port, const GameIdentity& identity,
              Clock::time_point now);

    // Reads everything that arrived, answers it, keeps the link alive and watches for silence.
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

    // Only while playing.
    LockstepScheduler& getScheduler() { return *m_scheduler; }
    void sendLocalInput(std::uint32_t step, ActionMask actions, Clock::time_point now);
    // The checksum of the state after the step; a mismatch ends the session.
    void sendChecksum(std::uint32_t step, std::uint64_t value);
    // After the step ran: the waiting note and the silence watch start from here.
    void stepped(Clock::time_point now) { m_silence.stepped(now); }
    bool isWaitingLong(Clock::time_point now) const { return m_silence.isWaitingLong(now); }

    // What the player should read, oldest first: where the session stands and why it ended.
    std::optional<std::string> takeMessage();
    std::uint64_t getBytesSent() const { return m_connection.getBytesSent(); }

private:
    void start(Phase phase, const GameIdentity& identity, Clock::time_point now);
    void handleEvent(const Connection::Event& event, Clock::time_point now);
    void handleMessage(const Message& message, Clock::time_point now);
    void checkHello(const Hello& hello, Clock::time_point now);
    void handleInput(const Input& input);
    void handleChecksumResult(const ChecksumResult& result);
    void handlePong(const Pong& pong, Clock::time_point now);
    void startMatch(std::uint32_t seed, std::uint8_t inputDelay, Clock::time_point now);
    void send(const Message& message);
    void say(std::string text);
    // Tells the other side why, closes and keeps the message for the player.
    void end(CloseReason reason, std::string text);
    // The other side closed: says why, in its words if it gave a reason.
    void endByPeer(std::uint32_t reason);

    Connection m_connection;
    Phase m_phase = Phase::Idle;
    GameIdentity m_identity;
    int m_localPlayer = 0;
    std::uint32_t m_seed = 0;
    std::uint16_t m_port = 0;
    std::string m_peerName;
    std::optional<LockstepScheduler> m_scheduler;
    PeerSilence m_silence{Clock::time_point{}};
    Clock::time_point m_startedAt{};
    Clock::time_point m_lastSentAt{};
    bool m_helloChecked = false;
    bool m_endUnseen = false;
    std::uint32_t m_pingSequence = 0;
    Clock::time_point m_pingSentAt{};
    std::array<std::chrono::milliseconds, RoundTripSamples> m_roundTrips{};
    int m_roundTripsMeasured = 0;
    std::deque<std::string> m_messages;
};

} // namespace kestrel::net
