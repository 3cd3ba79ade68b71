#include "net/OnlineSession.h"

#include "net/MessageCodec.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kestrel::net
{
namespace
{

// After closing, the link is served this long so that the last words reach the other side.
constexpr std::chrono::seconds ClosingTime{1};
// Only this side's own news is kept: a few lines at most between two frames.
constexpr std::size_t MaxMessages = 16;

// "5 seconds", from the limit that decides it.
std::string silenceLimitText()
{
    return std::to_string(PeerSilence::SilenceLimit.count()) + " seconds";
}

std::string describePeerClose(OnlineSession::CloseReason reason)
{
    switch (reason)
    {
    case OnlineSession::CloseReason::Left:
        return "the other player left";
    case OnlineSession::CloseReason::Mismatch:
        return "the other game refused this one: their versions or levels differ";
    case OnlineSession::CloseReason::LevelNotHeld:
        return "the other game's level or gameplay screen differs from this one's";
    case OnlineSession::CloseReason::OutOfStep:
        return "the two games went out of step";
    case OnlineSession::CloseReason::Unreadable:
        return "the other game could not read what this one sent";
    case OnlineSession::CloseReason::Silent:
        return "the other game heard nothing from this one for " + silenceLimitText();
    case OnlineSession::CloseReason::Unknown:
        break;
    }
    return "the other game closed the connection";
}

} // namespace

bool OnlineSession::host(std::uint16_t port, const GameIdentity& identity, std::uint32_t seed,
                         Clock::time_point now)
{
    m_localPlayer = 0;
    m_seed = seed;
    m_port = port;
    std::string error;
    if (!m_connection.listen(port, error))
    {
        m_phase = Phase::Ended;
        say("cannot host: " + error);
        return false;
    }
    start(Phase::Waiting, identity, now);
    say("waiting for a player on port " + std::to_string(port));
    return true;
}

bool OnlineSession::join(const std::string& address, std::uint16_t port, const GameIdentity& identity,
                         Clock::time_point now)
{
    m_localPlayer = 1;
    m_port = port;
    m_peerName = address + ":" + std::to_string(port);
    std::string error;
    if (!m_connection.connect(address, port, error))
    {
        m_phase = Phase::Ended;
        say("cannot join: " + error);
        return false;
    }
    start(Phase::Connecting, identity, now);
    say("connecting to " + m_peerName);
    return true;
}

void OnlineSession::start(Phase phase, const GameIdentity& identity, Clock::time_point now)
{
    m_phase = phase;
    m_endUnseen = false;
    m_identity = identity;
    m_scheduler.reset();
    m_silence = PeerSilence(now);
    m_startedAt = now;
    m_lastSentAt = now;
    m_helloChecked = false;
    m_pingSequence = 0;
    m_roundTripsMeasured = 0;
}

void OnlineSession::update(Clock::time_point now)
{
    if (m_phase == Phase::Idle)
        return;
    if (m_phase == Phase::Ended)
    {
        // Served a little longer, so that the closing reaches the other side; what it says is no
        // longer heard.
        while (m_connection.poll())
        {
        }
        if (m_connection.isOpen() && (!m_connection.isConnected() || now - m_startedAt > ClosingTime))
            m_connection.close();
        return;
    }

    while (isActive())
    {
        const std::optional<Connection::Event> event = m_connection.poll();
        if (!event)
            break;
        handleEvent(*event, now);
    }
    if (!isActive())
        return;

    if (m_phase == Phase::Connecting && now - m_startedAt > ConnectLimit)
    {
        end(CloseReason::Unknown, "no game answered at " + m_peerName);
        return;
    }
    if (m_phase == Phase::Handshaking || m_phase == Phase::Playing)
    {
        if (m_silence.isSilent(now))
        {
            end(CloseReason::Silent, "the other player has not answered for " + silenceLimitText());
            return;
        }
        if (now - m_lastSentAt >= KeepAliveInterval)
        {
            // Sequence 0 only keeps the link warm; the round trips the host measures count from 1.
            send(Ping{0});
            m_lastSentAt = now;
        }
    }
    m_connection.flush();
}

void OnlineSession::handleEvent(const Connection::Event& event, Clock::time_point now)
{
    switch (event.type)
    {
    case Connection::EventType::Connected:
        m_phase = Phase::Handshaking;
        m_silence.heard(now);
        say(m_localPlayer == 0 ? "a player joined" : "connected to " + m_peerName);
        send(Hello{Magic, m_identity.gameVersion, m_identity.simulationHash, m_identity.levelName});
        m_lastSentAt = now;
        break;
    case Connection::EventType::Disconnected:
        if (m_phase == Phase::Connecting)
            end(CloseReason::Unknown, "no game answered at " + m_peerName);
        else
            endByPeer(event.reason);
        break;
    case Connection::EventType::Received:
    {
        m_silence.heard(now);
        const DecodeResult decoded = decode(event.data.data(), event.data.size());
        if (decoded.status == DecodeStatus::WrongVersion)
        {
            end(CloseReason::Mismatch, "the other game speaks network protocol version " +
                                           std::to_string(decoded.versionSeen) + ", this one " +
                                           std::to_string(ProtocolVersion));
        }
        else if (decoded.status != DecodeStatus::Ok)
        {
            end(CloseReason::Unreadable, std::string("a message from the other game could not be read (") +
                                             describe(decoded.status) + ")");
        }
        else
            handleMessage(decoded.message, now);
        break;
    }
    }
}

void OnlineSession::handleMessage(const Message& message, Clock::time_point now)
{
    const bool handshaking = m_phase == Phase::Handshaking;
    const bool playing = m_phase == Phase::Playing;
    const bool isHost = m_localPlayer == 0;

    if (const auto* hello = std::get_if<Hello>(&message); hello && handshaking && !m_helloChecked)
        checkHello(*hello, now);
    else if (const auto* ping = std::get_if<Ping>(&message); ping && (handshaking || playing))
        send(Pong{ping->sequence});
    else if (const auto* pong = std::get_if<Pong>(&message); pong && (handshaking || playing))
        handlePong(*pong, now);
    else if (const auto* start = std::get_if<Start>(&message);
             start && handshaking && !isHost && m_helloChecked)
        startMatch(start->seed, start->inputDelay, now);
    else if (const auto* input = std::get_if<Input>(&message); input && playing)
        handleInput(*input);
    else if (const auto* checksum = std::get_if<Checksum>(&message); checksum && playing)
        handleChecksumResult(m_scheduler->addRemoteChecksum(checksum->step, checksum->value));
    else
        end(CloseReason::Unreadable, "the other game sent a message out of turn");
}

void OnlineSession::checkHello(const Hello& hello, Clock::time_point now)
{
    if (hello.gameVersion != m_identity.gameVersion)
    {
        end(CloseReason::Mismatch,
            "the other game is version " + hello.gameVersion + ", this one " + m_identity.gameVersion);
        return;
    }
    // The host's level is the match's: the guest decides whether it holds it.
    const bool isGuest = m_localPlayer != 0;
    if (isGuest && hello.simulationHash != m_identity.simulationHash &&
        !(m_identity.takeLevel && m_identity.takeLevel(hello.simulationHash)))
    {
        std::string problem = "the other game's level or gameplay screen differs from this one's";
        if (!hello.levelName.empty())
            problem += ": this game holds no level \"" + hello.levelName + "\" like the host's";
        end(CloseReason::LevelNotHeld, problem);
        return;
    }
    m_helloChecked = true;
    if (m_localPlayer == 0)
    {
        m_pingSequence = 1;
        m_pingSentAt = now;
        send(Ping{m_pingSequence});
    }
}

void OnlineSession::handlePong(const Pong& pong, Clock::time_point now)
{
    // Keep-alive answers and a guest's pongs after the start say nothing new.
    if (m_localPlayer != 0 || m_phase != Phase::Handshaking || pong.sequence == 0 ||
        pong.sequence != m_pingSequence)
        return;

    m_roundTrips[static_cast<std::size_t>(m_roundTripsMeasured)] =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - m_pingSentAt);
    ++m_roundTripsMeasured;
    if (m_roundTripsMeasured < RoundTripSamples)
    {
        ++m_pingSequence;
        m_pingSentAt = now;
        send(Ping{m_pingSequence});
        return;
    }
    // The median: a ping the network lost and the link sent again says nothing of the usual round trip.
    std::sort(m_roundTrips.begin(), m_roundTrips.end());
    const auto median = (m_roundTrips[RoundTripSamples / 2 - 1] + m_roundTrips[RoundTripSamples / 2]) / 2;
    const std::uint8_t inputDelay = chooseInputDelay(median);
    send(Start{m_seed, inputDelay});
    startMatch(m_seed, inputDelay, now);
}

void OnlineSession::startMatch(std::uint32_t seed, std::uint8_t inputDelay, Clock::time_point now)
{
    m_silence.stepped(now);
    m_seed = seed;
    m_scheduler.emplace(inputDelay, m_localPlayer);
    m_phase = Phase::Playing;
    say("the match starts: you play player " + std::to_string(m_localPlayer + 1) + " (seed " +
        std::to_string(seed) + ", input delay " + std::to_string(inputDelay) + " steps)");
}

void OnlineSession::handleInput(const Input& input)
{
    if (m_scheduler->addRemoteInput(input.step, input.actions) == RemoteInputResult::OutOfStep)
        end(CloseReason::OutOfStep,
            "the other game sent an input out of step (step " + std::to_string(input.step) + ")");
}

void OnlineSession::sendLocalInput(std::uint32_t step, ActionMask actions, Clock::time_point now)
{
    if (m_phase != Phase::Playing)
        return;
    m_scheduler->addLocalInput(step, actions);
    send(Input{step, actions});
    m_lastSentAt = now;
}

void OnlineSession::sendChecksum(std::uint32_t step, std::uint64_t value)
{
    if (m_phase != Phase::Playing)
        return;
    send(Checksum{step, value});
    handleChecksumResult(m_scheduler->addLocalChecksum(step, value));
}

void OnlineSession::handleChecksumResult(const ChecksumResult& result)
{
    if (result.status == ChecksumStatus::Mismatch)
        end(CloseReason::OutOfStep, "the two games went out of step at step " + std::to_string(result.step));
    else if (result.status == ChecksumStatus::OutOfStep)
        end(CloseReason::OutOfStep,
            "the other game sent a checksum out of step (step " + std::to_string(result.step) + ")");
}

void OnlineSession::send(const Message& message)
{
    m_connection.send(encode(message));
}

void OnlineSession::cancel()
{
    if (m_phase == Phase::Idle || m_phase == Phase::Ended)
        return;
    m_connection.close();
    m_phase = Phase::Idle;
    say("cancelled");
}

void OnlineSession::leave()
{
    if (!isActive())
        return;
    if (m_phase == Phase::Waiting || m_phase == Phase::Connecting)
    {
        cancel();
        return;
    }
    end(CloseReason::Left, "you left the match");
}

void OnlineSession::closeNow()
{
    if (m_phase == Phase::Idle)
        return;
    m_connection.disconnectNow(static_cast<std::uint32_t>(CloseReason::Left));
    m_connection.close();
    m_phase = Phase::Idle;
}

void OnlineSession::end(CloseReason reason, std::string text)
{
    m_connection.disconnect(static_cast<std::uint32_t>(reason));
    if (!m_connection.isConnected())
        m_connection.close();
    m_phase = Phase::Ended;
    m_endUnseen = true;
    m_startedAt = Clock::now();
    say(std::move(text));
}

void OnlineSession::endByPeer(std::uint32_t reason)
{
    m_connection.close();
    m_phase = Phase::Ended;
    m_endUnseen = true;
    say(describePeerClose(static_cast<CloseReason>(reason)));
}

void OnlineSession::say(std::string text)
{
    if (m_messages.size() < MaxMessages)
        m_messages.push_back(std::move(text));
}

bool OnlineSession::takeEnded()
{
    const bool ended = m_endUnseen;
    m_endUnseen = false;
    return ended;
}

std::optional<std::string> OnlineSession::takeMessage()
{
    if (m_messages.empty())
        return std::nullopt;
    std::string message = std::move(m_messages.front());
    m_messages.pop_front();
    return message;
}

} // namespace kestrel::net
