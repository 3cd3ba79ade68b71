/*
 * Runs one two-player online session over a Connection, acting as host (player 0) or guest (player
 * 1). The caller calls update each frame. update pumps a bounded number of link events into
 * handleEvent, which decodes each one and gates it by phase in handleMessage. It then applies the
 * time limits and sends a keep-alive. The phases run Waiting or Connecting, Handshaking (Hello
 * checks, then round-trip pings from the host), Playing (inputs and checksums through the
 * scheduler), Finished, and Ended. end and endByPeer are the two ways out, except that a host
 * still before its match may send the visitor away and go back to Waiting. Text for the player is
 * queued by say and read with takeMessage.
 */
#include "net/OnlineSession.h"

#include "net/MessageCodec.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kestrel::net
{
namespace
{

// A peer gone quiet is told as quiet only while the link itself waits longer before giving up.
static_assert(Connection::GiveUpAfterAtLeast >= 2 * PeerSilence::SilenceLimit);

// Another game that cannot play with this one (another version or build, or the host's level not
// held) ends hosting: the player has to act on it. Any other visitor is sent away and the host waits.
bool endsHosting(OnlineSession::CloseReason reason)
{
    // Returning false for any other reason is what lets end and endByPeer send a bad visitor away
    // and keep the host listening.
    return reason == OnlineSession::CloseReason::Mismatch ||
           reason == OnlineSession::CloseReason::LevelNotHeld;
}

// After closing, the link is served this long so that the last words reach the other side.
constexpr std::chrono::seconds ClosingTime{1};
// Only this side's own news is kept: a few lines at most between two frames.
constexpr std::size_t MaxMessages = 16;

// "5 seconds", "0.2 seconds": a limit as the messages that name it say it.
std::string secondsText(std::chrono::milliseconds limit)
{
    // The thousandths are written as 1000 plus the remainder with the leading 1 dropped, which
    // keeps their leading zeros. Trailing zeros are then trimmed: 200 ms gives "0.2 seconds", 1050
    // ms gives "1.05 seconds" and 5000 ms gives "5 seconds".
    const auto milliseconds = limit.count();
    std::string text = std::to_string(milliseconds / 1000);
    if (milliseconds % 1000 != 0)
    {
        std::string fraction = std::to_string(1000 + milliseconds % 1000).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text + " seconds";
}

// The type and magic word a Hello of every protocol version starts with: a game of another version,
// rather than bytes from something else.
bool isHelloOfAnyVersion(const std::vector<std::uint8_t>& bytes)
{
    // The magic is read as little-endian, as decode reads it. Byte 5 is widened to 32 bits before
    // its shift of 24, so a high byte above 127 does not overflow the int that the other bytes are
    // promoted to.
    return bytes.size() >= 6 && bytes[1] == static_cast<std::uint8_t>(MessageType::Hello) &&
           (bytes[2] | bytes[3] << 8 | bytes[4] << 16 | std::uint32_t{bytes[5]} << 24) == Magic;
}

// The reason comes from a number the other side sent. A value matching no enumerator falls through
// to the general phrase at the end.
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
        return "the other game heard nothing from this one for " + secondsText(PeerSilence::SilenceLimit);
    case OnlineSession::CloseReason::Stalled:
        return "the other game stopped waiting for this one";
    case OnlineSession::CloseReason::NoHello:
        return "the other game heard no hello from this one";
    case OnlineSession::CloseReason::Unknown:
        return "the connection was lost";
    }
    return "the other game closed the connection";
}

} // namespace

bool OnlineSession::host(std::uint16_t port, const GameIdentity& identity, std::uint32_t seed,
                         Clock::time_point now)
{
    // Player 0 is the host throughout this class: isHostBeforeMatch, checkHello, handlePong and
    // handleRematch all branch on it.
    m_localPlayer = 0;
    m_seed = seed;
    m_port = port;
    std::string error;
    // A failed listen leaves the session Ended, with the error among the messages, and never calls
    // start.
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
    m_peerHost = address;
    m_peerName = address + ":" + std::to_string(port);
    // Any earlier link is closed before the new session's state is reset.
    m_connection.close();
    start(Phase::Connecting, identity, now);
    m_lookup.start(address, m_resolver);
    say("connecting to " + m_peerName);
    // A numeric address is known at once: the knock goes out now. A name's answer is taken in the
    // updates, whenever the lookup's thread has it, so joining ends the same way however fast it comes.
    if (m_lookup.getStatus() != NameLookup::Status::Found)
        return true;
    return connectWhenFound(now);
}

// Resets everything one session keeps, including the scheduler and the rematch flags. host and
// join call it before their first step, so nothing from an earlier session carries over.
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
    m_matchNumber = 0;
    m_endAgreed = false;
    m_localRematch = false;
    m_peerRematch = false;
}

bool OnlineSession::connectWhenFound(Clock::time_point now)
{
    switch (m_lookup.poll())
    {
    case NameLookup::Status::Idle:
    case NameLookup::Status::Looking:
        return true;
    case NameLookup::Status::NotFound:
        end(CloseReason::Unknown,
            "cannot join: \"" + m_peerHost + "\" is not an address this machine can find");
        return false;
    case NameLookup::Status::Found:
        break;
    }
    // The address is copied before cancel, because cancel clears the string that getAddress refers
    // to.
    const std::string address = m_lookup.getAddress();
    m_lookup.cancel();
    std::string error;
    if (!m_connection.connect(address, m_port, error))
    {
        end(CloseReason::Unknown, "cannot join: " + error);
        return false;
    }
    // The time to answer counts from the knock, not from the lookup.
    m_startedAt = now;
    return true;
}

void OnlineSession::update(Clock::time_point now)
{
    if (m_phase == Phase::Idle)
        return;
    // Ended keeps the link only long enough to deliver the close. Events are polled so the link
    // keeps running, but they are dropped. m_startedAt was set by end to the moment of ending.
    if (m_phase == Phase::Ended)
    {
        // Served a little longer, so that the closing reaches the other side; what it says is no
        // longer heard.
        for (int handled = 0; handled < MaxEventsPerUpdate && m_connection.poll(); ++handled)
        {
        }
        if (m_connection.isOpen() && (!m_connection.isConnected() || now - m_startedAt > ClosingTime))
        {
            // A peer that took in nothing more is told once more, without waiting.
            m_connection.disconnectNow(static_cast<std::uint32_t>(m_endReason));
            m_connection.close();
        }
        return;
    }
    // While a name lookup is pending the link is not open, so every update polls the lookup. A
    // false result means the lookup or connect failed and end has already run.
    if (m_phase == Phase::Connecting && !m_connection.isOpen() && !connectWhenFound(now))
        return;

    // At most MaxEventsPerUpdate events are handled per frame. The loop also stops as soon as one
    // of them ends the session, so nothing later in the queue is acted on.
    for (int handled = 0; handled < MaxEventsPerUpdate && isActive(); ++handled)
    {
        const std::optional<Connection::Event> event = m_connection.poll();
        if (!event)
            break;
        handleEvent(*event, now);
    }
    if (!isActive())
        return;
    checkLimits(now);
    if (!isActive())
        return;
    // Keep-alives start only once the link is connected. Sending an input also moves m_lastSentAt,
    // so pings go out only when nothing else has been sent for KeepAliveInterval.
    if (m_phase != Phase::Waiting && m_phase != Phase::Connecting && now - m_lastSentAt >= KeepAliveInterval)
    {
        // Sequence 0 only keeps the link warm; the round trips the host measures never use it.
        sendIfRoom(Ping{0});
        m_lastSentAt = now;
    }
    // The flush comes after all of this frame's sends, so the messages leave together.
    m_connection.flush();
}

void OnlineSession::checkLimits(Clock::time_point now)
{
    if (m_phase == Phase::Connecting)
    {
        // The limit applies only once the knock has gone out, that is once the link is open; a
        // lookup still pending has no limit here.
        if (m_connection.isOpen() && now - m_startedAt > ConnectLimit)
            end(CloseReason::Unknown, "no game answered at " + m_peerName);
        return;
    }
    // A host waiting for a visitor has no limit.
    if (m_phase == Phase::Waiting)
        return;
    if (m_silence.isSilent(now))
    {
        end(CloseReason::Silent,
            "the other player has not answered for " + secondsText(PeerSilence::SilenceLimit));
        return;
    }
    // The hello limit counts from the moment of connecting, which is only set in the Connected
    // event.
    if (m_phase == Phase::Handshaking && !m_helloChecked && now - m_connectedAt >= m_limits.hello)
    {
        end(CloseReason::NoHello, "the other game did not say hello within " + secondsText(m_limits.hello));
        return;
    }
    // The end screen waits for the players, not for steps.
    if (m_phase != Phase::Finished && m_silence.hasNotSteppedFor(m_limits.stall, now))
        end(CloseReason::Stalled, "the match has not moved for " + secondsText(m_limits.stall));
}

void OnlineSession::handleEvent(const Connection::Event& event, Clock::time_point now)
{
    switch (event.type)
    {
    // The silence clock is restarted at connection, so the time spent waiting or connecting does
    // not count as the peer being quiet.
    case Connection::EventType::Connected:
        m_phase = Phase::Handshaking;
        m_connectedAt = now;
        m_silence = PeerSilence(now);
        say(m_localPlayer == 0 ? "a player joined" : "connected to " + m_peerName);
        send(Hello{Magic, m_identity.gameVersion, m_identity.simulationHash, m_identity.simulationFingerprint,
                   m_identity.levelName});
        m_lastSentAt = now;
        break;
    case Connection::EventType::Disconnected:
        if (m_phase == Phase::Connecting)
            end(CloseReason::Unknown, "no game answered at " + m_peerName);
        else
            endByPeer(event.reason, now);
        break;
    case Connection::EventType::Received:
    {
        // Any received bytes count as hearing the peer, even ones that fail to decode below.
        m_silence.heard(now);
        const DecodeResult decoded = decode(event.data.data(), event.data.size());
        // A wrong version on something shaped like a Hello means another build of this game, so it
        // ends as Mismatch and stops hosting. Any other unreadable message ends as Unreadable,
        // after which a host still before its match keeps waiting.
        if (decoded.status == DecodeStatus::WrongVersion && isHelloOfAnyVersion(event.data))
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
    const bool finished = m_phase == Phase::Finished;
    const bool connected = handshaking || playing || finished;
    const bool isHost = m_localPlayer == 0;

    // Each message is taken only in the phases listed with it, and everything else is refused as
    // out of turn. For example, a second Hello, a Start sent to the host, or a second MatchEnd all
    // end the session as Unreadable.
    if (const auto* hello = std::get_if<Hello>(&message); hello && handshaking && !m_helloChecked)
        checkHello(*hello, now);
    else if (const auto* ping = std::get_if<Ping>(&message); ping && connected)
        answerPing(*ping, now);
    else if (const auto* pong = std::get_if<Pong>(&message); pong && connected)
        handlePong(*pong, now);
    else if (const auto* start = std::get_if<Start>(&message);
             start && !isHost && ((handshaking && m_helloChecked) || (finished && m_localRematch)))
        startMatch(start->seed, start->inputDelay, now);
    else if (const auto* input = std::get_if<Input>(&message); input && playing)
        handleInput(*input);
    else if (const auto* checksum = std::get_if<Checksum>(&message); checksum && playing)
        handleChecksumResult(m_scheduler->addRemoteChecksum(checksum->step, checksum->value));
    else if (const auto* matchEnd = std::get_if<MatchEnd>(&message);
             matchEnd && playing && !m_scheduler->hasRemoteEnd())
        handleEndResult(m_scheduler->addRemoteEnd(matchEnd->step, matchEnd->value));
    else if (std::holds_alternative<Rematch>(message) && finished && !m_peerRematch)
        handleRematch(now);
    else
        end(CloseReason::Unreadable, "the other game sent a message out of turn");
}

// The checks run in order: game version, then the level (guest only), then the fingerprint. The
// first difference ends the session with its own reason. Only the host, once all three pass,
// starts measuring round trips.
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
    // takeLevel is asked only when the hashes differ and a takeLevel is set. A true answer lets
    // the guest continue with the host's level.
    if (isGuest && hello.simulationHash != m_identity.simulationHash &&
        !(m_identity.takeLevel && m_identity.takeLevel(hello.simulationHash)))
    {
        std::string problem = "the other game's level or gameplay screen differs from this one's";
        if (!hello.levelName.empty())
            problem += ": this game holds no level \"" + hello.levelName + "\" like the host's";
        end(CloseReason::LevelNotHeld, problem);
        return;
    }
    if (hello.simulationFingerprint != m_identity.simulationFingerprint)
    {
        end(CloseReason::Mismatch, "the other game computes differently: a different build");
        return;
    }
    m_helloChecked = true;
    if (m_localPlayer == 0)
        sendRoundTripPing(now);
}

void OnlineSession::sendRoundTripPing(Clock::time_point now)
{
    // Never 0, the keep-alive's number.
    do
        m_pingSequence = static_cast<std::uint32_t>(m_sequenceSource());
    while (m_pingSequence == 0);
    m_pingSentAt = now;
    send(Ping{m_pingSequence});
}

void OnlineSession::answerPing(const Ping& ping, Clock::time_point now)
{
    // The count covers a one-second window starting at m_pongSecondStart and resets once a full
    // second has passed.
    if (now - m_pongSecondStart >= std::chrono::seconds(1))
    {
        m_pongSecondStart = now;
        m_pongsThisSecond = 0;
    }
    // Pings beyond the rate go unanswered: a flood costs this side no more than a few a second.
    if (m_pongsThisSecond >= PongsPerSecond)
        return;
    ++m_pongsThisSecond;
    sendIfRoom(Pong{ping.sequence});
}

void OnlineSession::handlePong(const Pong& pong, Clock::time_point now)
{
    // Keep-alive answers, a guest's pongs after the start and numbers never sent say nothing new.
    if (m_localPlayer != 0 || m_phase != Phase::Handshaking || m_pingSequence == 0 ||
        pong.sequence != m_pingSequence)
        return;

    m_pingSequence = 0;
    // Each matching pong stores one sample, then sends the next ping, until RoundTripSamples have
    // been measured. Clearing m_pingSequence first makes a repeated pong for the same number do
    // nothing.
    m_roundTrips[static_cast<std::size_t>(m_roundTripsMeasured)] =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - m_pingSentAt);
    ++m_roundTripsMeasured;
    if (m_roundTripsMeasured < RoundTripSamples)
    {
        sendRoundTripPing(now);
        return;
    }
    // The median: a ping the network lost and the link sent again says nothing of the usual round trip.
    std::sort(m_roundTrips.begin(), m_roundTrips.end());
    // The average of the two middle samples after sorting. For example, four samples of 30, 32, 35
    // and 400 ms give (32 + 35) / 2 = 33 ms, so the one slow sample has no effect.
    const auto median = (m_roundTrips[RoundTripSamples / 2 - 1] + m_roundTrips[RoundTripSamples / 2]) / 2;
    const std::uint8_t inputDelay = chooseInputDelay(median);
    // The Start is sent before the host starts its own match, so both sides begin with the same
    // seed and input delay.
    send(Start{m_seed, inputDelay});
    startMatch(m_seed, inputDelay, now);
}

void OnlineSession::startMatch(std::uint32_t seed, std::uint8_t inputDelay, Clock::time_point now)
{
    // Starting counts as a step, so the stall limit counts from the start of this match and not
    // from the handshake or the end screen.
    m_silence.stepped(now);
    m_seed = seed;
    m_inputDelay = inputDelay;
    // A fresh scheduler is built for each match. Its inputs and checksums never mix with the
    // previous match's.
    m_scheduler.emplace(inputDelay, m_localPlayer);
    m_phase = Phase::Playing;
    m_endAgreed = false;
    m_localRematch = false;
    m_peerRematch = false;
    ++m_matchNumber;
    say("the match starts: you play player " + std::to_string(m_localPlayer + 1) + " (seed " +
        std::to_string(seed) + ", input delay " + std::to_string(inputDelay) + " steps)");
}

void OnlineSession::handleInput(const Input& input)
{
    switch (m_scheduler->addRemoteInput(input.step, input.actions))
    {
    // A repeated input is ignored rather than ended on, since the scheduler reports it apart from
    // one out of step.
    case RemoteInputResult::Accepted:
    case RemoteInputResult::Duplicate:
        break;
    case RemoteInputResult::OutOfStep:
        end(CloseReason::OutOfStep,
            "the other game sent an input out of step (step " + std::to_string(input.step) + ")");
        break;
    case RemoteInputResult::ChecksumMissing:
        end(CloseReason::OutOfStep, "the other game sent no checksum for step " +
                                        std::to_string(m_scheduler->getRemoteChecksumStepDue()));
        break;
    }
}

void OnlineSession::sendLocalInput(std::uint32_t step, ActionMask actions, Clock::time_point now)
{
    if (m_phase != Phase::Playing)
        return;
    // The input goes to the local scheduler before it is sent.
    m_scheduler->addLocalInput(step, actions);
    send(Input{step, actions});
    m_lastSentAt = now;
}

void OnlineSession::sendChecksum(std::uint32_t step, std::uint64_t value)
{
    if (m_phase != Phase::Playing)
        return;
    send(Checksum{step, value});
    // The checksum is sent first, so the other side can make the same comparison even if the two
    // sides differ here and this side ends.
    handleChecksumResult(m_scheduler->addLocalChecksum(step, value));
}

void OnlineSession::matchGoesOn(std::uint32_t step)
{
    if (m_phase == Phase::Playing)
        handleEndResult(m_scheduler->checkMatchGoesOn(step));
}

void OnlineSession::endMatch(std::uint32_t step, std::uint64_t value)
{
    // hasLocalEnd stops a second MatchEnd being sent for the same match.
    if (m_phase != Phase::Playing || m_scheduler->hasLocalEnd())
        return;
    send(MatchEnd{step, value});
    handleEndResult(m_scheduler->addLocalEnd(step, value));
}

void OnlineSession::handleChecksumResult(const ChecksumResult& result)
{
    // Statuses other than Mismatch and OutOfStep leave the match going on.
    if (result.status == ChecksumStatus::Mismatch)
        end(CloseReason::OutOfStep, "the two games went out of step at step " + std::to_string(result.step));
    else if (result.status == ChecksumStatus::OutOfStep)
        end(CloseReason::OutOfStep,
            "the other game sent a checksum out of step (step " + std::to_string(result.step) + ")");
}

void OnlineSession::handleEndResult(const ChecksumResult& result)
{
    // Only Agreed moves the match to Finished. Every other status is judged as a checksum result.
    if (result.status == ChecksumStatus::Agreed)
    {
        m_phase = Phase::Finished;
        m_endAgreed = true;
    }
    else
        handleChecksumResult(result);
}

void OnlineSession::requestRematch(std::uint32_t seed)
{
    if (m_phase != Phase::Finished || m_localRematch)
        return;
    m_localRematch = true;
    m_rematchSeed = seed;
    send(Rematch{});
    // A host that already heard the guest's Rematch starts the next match at once. A guest only
    // waits, because handleMessage accepts the host's Start in Finished only after m_localRematch
    // is set.
    if (m_localPlayer == 0 && m_peerRematch)
        handleRematch(Clock::now());
}

void OnlineSession::handleRematch(Clock::time_point now)
{
    if (!m_peerRematch)
    {
        m_peerRematch = true;
        if (!m_localRematch)
            say("the other player wants to play again");
    }
    // The host starts the next match once both asked, with a seed of its own as for the first.
    if (m_localPlayer != 0 || !m_localRematch)
        return;
    // The previous match's input delay is reused, so a rematch skips the round-trip measuring.
    send(Start{m_rematchSeed, m_inputDelay});
    startMatch(m_rematchSeed, m_inputDelay, now);
}

void OnlineSession::send(const Message& message)
{
    m_connection.send(encode(message));
}

// Messages are dropped rather than queued once the link holds MaxQueuedMessages. In this file only
// keep-alive pings and pongs go this way, so a full queue costs nothing the match needs.
void OnlineSession::sendIfRoom(const Message& message)
{
    if (m_connection.getQueuedMessages() < MaxQueuedMessages)
        send(message);
}

// Nothing is sent to the other side, and sessions that are Idle or Ended are left as they are.
void OnlineSession::cancel()
{
    if (m_phase == Phase::Idle || m_phase == Phase::Ended)
        return;
    m_lookup.cancel();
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
    m_lookup.cancel();
    // The close is sent without waiting, and the reason Left tells the other side this player went
    // away.
    m_connection.disconnectNow(static_cast<std::uint32_t>(CloseReason::Left));
    m_connection.close();
    m_phase = Phase::Idle;
}

bool OnlineSession::isHostBeforeMatch() const
{
    return m_localPlayer == 0 && m_phase == Phase::Handshaking;
}

// Only the handshake state is reset; the identity, seed and queued messages stay for the next
// visitor.
void OnlineSession::waitForNextVisitor(CloseReason reason, Clock::time_point now)
{
    // Sent away at once, so that the one place for a guest is free for the next.
    m_connection.disconnectNow(static_cast<std::uint32_t>(reason));
    m_phase = Phase::Waiting;
    m_silence = PeerSilence(now);
    m_helloChecked = false;
    m_pingSequence = 0;
    m_roundTripsMeasured = 0;
    say("waiting for a player on port " + std::to_string(m_port));
}

// A host before its match turns any reason endsHosting does not name into sending the visitor away
// and waiting again.
void OnlineSession::end(CloseReason reason, std::string text)
{
    if (isHostBeforeMatch() && !endsHosting(reason))
    {
        say(std::move(text));
        waitForNextVisitor(reason, Clock::now());
        return;
    }
    m_lookup.cancel();
    // The disconnect waits for the other side to acknowledge it. A link that is not connected is
    // closed at once, and otherwise update closes it after ClosingTime. m_startedAt is reused as
    // that clock's start.
    m_connection.disconnect(static_cast<std::uint32_t>(reason));
    if (!m_connection.isConnected())
        m_connection.close();
    m_endReason = reason;
    m_phase = Phase::Ended;
    // Set so that takeEnded reports this end once.
    m_endUnseen = true;
    m_startedAt = Clock::now();
    say(std::move(text));
}

void OnlineSession::endByPeer(std::uint32_t reason, Clock::time_point now)
{
    const auto closeReason = static_cast<CloseReason>(reason);
    say(describePeerClose(closeReason));
    if (isHostBeforeMatch() && !endsHosting(closeReason))
    {
        waitForNextVisitor(closeReason, now);
        return;
    }
    m_connection.close();
    m_phase = Phase::Ended;
    m_endUnseen = true;
}

void OnlineSession::say(std::string text)
{
    // Past MaxMessages, new lines are dropped and the older ones kept, until takeMessage makes
    // room.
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
    // Messages come out in the order they were said.
    std::string message = std::move(m_messages.front());
    m_messages.pop_front();
    return message;
}

} // namespace kestrel::net
