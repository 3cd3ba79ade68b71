/*
 * Drives one ENet client host toward a local port and answers the game's messages according to its
 * Kind. connect creates the host and starts the connection. serve must then be called repeatedly:
 * it drains ENet events without blocking, passes each packet to receive, sends the kind's own
 * traffic (keep-alive pings, floods, the far-ahead input) and flushes. receive builds at most one
 * answer per decoded message and sends it reliably. Once a disconnect arrives, m_sentAway is set
 * and serve does nothing more.
 */
#include "support/HostilePeer.h"

#include "net/MessageCodec.h"

#include <chrono>
#include <cstdlib>
#include <enet/enet.h>
#include <utility>
#include <variant>
#include <vector>

namespace kestrel::test
{
namespace
{

// Pings the flood sends in one round; unreliable, so that they neither wait for the link's window
// nor pile up on this side.
constexpr int FloodPerRound = 200;
// Every connected kind that talks sends a reliable ping at least this often, so that the host's
// link does not time out for want of traffic.
constexpr std::uint64_t KeepAliveMilliseconds = 250;

// Steady clock, so keep-alive spacing is not disturbed by changes to the wall clock.
std::uint64_t millisecondsNow()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Searched in order by kindFromName; each name maps to exactly one Kind.
const std::pair<const char*, HostilePeer::Kind> KindNames[] = {
    {"never_hello", HostilePeer::Kind::NeverHello},
    {"only_pings", HostilePeer::Kind::OnlyPings},
    {"flood_pings", HostilePeer::Kind::FloodPings},
    {"inputs_far_ahead", HostilePeer::Kind::InputsFarAhead},
    {"no_checksum", HostilePeer::Kind::NoChecksum},
    {"not_a_message", HostilePeer::Kind::NotAMessage},
    {"forges_pongs", HostilePeer::Kind::ForgesPongs},
    {"mirror", HostilePeer::Kind::Mirror},
    {"mirror_and_flood", HostilePeer::Kind::MirrorAndFlood},
};

} // namespace

// Exact, case-sensitive match; an unknown name gives nullopt rather than a default kind.
std::optional<HostilePeer::Kind> HostilePeer::kindFromName(const std::string& name)
{
    for (const auto& [text, kind] : KindNames)
    {
        if (name == text)
            return kind;
    }
    return std::nullopt;
}

HostilePeer::HostilePeer(Kind kind) : m_kind(kind) {}

// Destroying the host also frees m_peer, which belongs to it.
HostilePeer::~HostilePeer()
{
    if (m_host)
        enet_host_destroy(m_host);
}

bool HostilePeer::connect(std::uint16_t port)
{
    // A function-local static, so enet_initialize runs once per process; if it failed, every later
    // connect returns false without retrying.
    static const bool initialised = enet_initialize() == 0;
    if (!initialised)
        return false;
    // No bound address, so this is a client host: one peer, one channel, and 0 for both
    // bandwidths, which ENet takes as unlimited.
    m_host = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!m_host)
        return false;
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    // One channel, matching the host, with 0 as the connect data.
    m_peer = enet_host_connect(m_host, &address, 1, 0);
    return m_peer != nullptr;
}

void HostilePeer::serve()
{
    // Before connect there is no host, and after the host sent this peer away there is nothing
    // left to serve.
    if (!m_host || m_sentAway)
        return;
    ENetEvent event;
    // A zero timeout returns at once, so serve never blocks the caller's loop.
    while (enet_host_service(m_host, &event, 0) > 0)
    {
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
            m_connected = true;
            if (m_kind == Kind::NotAMessage)
            {
                // Starts with the game's protocol version byte, followed by bytes that form none
                // of its messages. It is sent once, reliably, as soon as the link is up.
                const std::uint8_t junk[] = {net::ProtocolVersion, 0xEE, 1, 2, 3};
                send(junk, sizeof junk, true);
            }
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            receive(event.packet->data, event.packet->dataLength);
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            m_connected = false;
            m_sentAway = true;
            // The reason the host gave; getCloseReason reports it, and 0 means the link timed out.
            m_closeReason = event.data;
            return;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }
    // NeverHello and NotAMessage stay silent after connecting: no keep-alives, no floods.
    if (!m_connected || m_kind == Kind::NeverHello || m_kind == Kind::NotAMessage)
        return;
    // The flood waits for the host's Start message, so 200 unreliable pings go out on every serve
    // call of a running match.
    if ((m_kind == Kind::FloodPings || m_kind == Kind::MirrorAndFlood) && m_started)
    {
        for (int ping = 0; ping < FloodPerRound; ++ping)
            sendPing(false);
    }
    const std::uint64_t now = millisecondsNow();
    // Without elapsed time since the last keep-alive reaching 250 ms, no keep-alive ping is sent
    // this round.
    if (now - m_lastKeepAlive >= KeepAliveMilliseconds)
    {
        m_lastKeepAlive = now;
        sendPing(true);
    }
    // Sent only once, after Start: an input for step 1000, ahead of anything the host has reached.
    if (m_kind == Kind::InputsFarAhead && m_started && !m_sentAhead)
    {
        m_sentAhead = true;
        const std::vector<std::uint8_t> ahead = net::encode(net::Input{1000, 0});
        send(ahead.data(), ahead.size(), true);
    }
    // Pushes the queued packets out now instead of at the next enet_host_service.
    enet_host_flush(m_host);
}

void HostilePeer::leave(std::uint32_t reason)
{
    if (m_peer && m_connected)
        enet_peer_disconnect(m_peer, reason);
    // Flushes so that the disconnect request leaves at once. The DISCONNECT event that confirms it
    // arrives through a later serve.
    enet_host_flush(m_host);
}

void HostilePeer::receive(const std::uint8_t* data, std::size_t size)
{
    const net::DecodeResult decoded = net::decode(data, size);
    // Undecodable packets are ignored. NeverHello and NotAMessage also ignore everything, so
    // neither ever completes the handshake.
    if (decoded.status != net::DecodeStatus::Ok || m_kind == Kind::NeverHello || m_kind == Kind::NotAMessage)
        return;
    const net::Message& message = decoded.message;
    // NoChecksum mirrors inputs like a well-behaved visitor and differs only by withholding
    // checksums.
    const bool mirrors =
        m_kind == Kind::Mirror || m_kind == Kind::MirrorAndFlood || m_kind == Kind::NoChecksum;
    std::optional<net::Message> answer;
    if (std::holds_alternative<net::Hello>(message))
        answer = message; // the host's own identity passes its check
    else if (const auto* ping = std::get_if<net::Ping>(&message))
        answer = net::Pong{m_kind == Kind::ForgesPongs ? ++m_forgedSequence : ping->sequence};
    else if (std::holds_alternative<net::Pong>(message))
        ++m_pongsReceived;
    else if (std::holds_alternative<net::Start>(message))
        m_started = true;
    else if (const auto* input = std::get_if<net::Input>(&message))
    {
        ++m_inputsReceived;
        // Echoes the host's step with action 0, so the match can advance step for step.
        if (mirrors)
            answer = net::Input{input->step, 0};
    }
    else if (std::holds_alternative<net::Checksum>(message) && mirrors && m_kind != Kind::NoChecksum)
        answer = message;
    else if (std::holds_alternative<net::MatchEnd>(message) && mirrors)
        answer = message;
    // Ping, Hello and mirrored messages are answered. Pongs and Start only update state, and any
    // other message gets no answer.
    if (answer)
    {
        const std::vector<std::uint8_t> bytes = net::encode(*answer);
        send(bytes.data(), bytes.size(), true);
    }
}

void HostilePeer::sendPing(bool reliable)
{
    // Each ping carries sequence 0. Every ping is counted here, keep-alives included.
    const std::vector<std::uint8_t> ping = net::encode(net::Ping{0});
    send(ping.data(), ping.size(), reliable);
    ++m_pingsSent;
}

void HostilePeer::send(const std::uint8_t* data, std::size_t size, bool reliable)
{
    // Reliable packets are resent until acknowledged. Unsequenced ones may be lost or arrive out
    // of order, so a flood does not wait on the link.
    ENetPacket* packet =
        enet_packet_create(data, size, reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    // A packet ENet refused is still the caller's to free; one it accepted is ENet's.
    if (packet && enet_peer_send(m_peer, 0, packet) != 0)
        enet_packet_destroy(packet);
}

} // namespace kestrel::test
