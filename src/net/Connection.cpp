/*
 * Wraps an ENet host with one channel and at most one peer. listen and connect both go through
 * openHost, which closes any earlier socket first; a handshake, like every arrival and departure,
 * shows up only through poll. send counts each queued packet and ENet's free callback uncounts it,
 * and close folds the host's sent-byte total into a running sum before destroying it.
 */
#include "net/Connection.h"

#include <cstdlib>
#include <enet/enet.h>

namespace kestrel::net
{
namespace
{

// What the other side may have sent but this side has not yet read; beyond it ENet drops.
constexpr std::size_t MaxWaitingBytes = 64 * 1024;

// The static is set once by the lambda, so a failed enet_initialize is remembered and never
// retried, and enet_deinitialize is registered only after success.
bool initialiseOnce()
{
    static const bool initialised = []
    {
        if (enet_initialize() != 0)
            return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return initialised;
}

} // namespace

Connection::~Connection()
{
    close();
}

bool Connection::openHost(const void* address, std::size_t peers, std::string& error)
{
    close();
    if (!initialiseOnce())
    {
        error = "the network library could not start";
        return false;
    }
    // One channel and no bandwidth limits; a null address, as connect passes, gives a host that
    // accepts no incoming connections and only reaches out.
    m_host = enet_host_create(static_cast<const ENetAddress*>(address), peers, 1, 0, 0);
    if (!m_host)
    {
        error = "no socket could be opened";
        return false;
    }
    m_host->maximumPacketSize = MaxPacketSize;
    m_host->maximumWaitingData = MaxWaitingBytes;
    return true;
}

bool Connection::listen(std::uint16_t port, std::string& error)
{
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    if (!openHost(&address, 1, error))
    {
        error = "port " + std::to_string(port) + " cannot be listened on (is another program using it?)";
        return false;
    }
    return true;
}

bool Connection::connect(const std::string& address, std::uint16_t port, std::string& error)
{
    // The name is resolved before openHost, so a failed lookup leaves any earlier socket
    // untouched.
    ENetAddress target{};
    // A numeric address needs no name server; a name is looked up here, which can take a while.
    if (enet_address_set_host_ip(&target, address.c_str()) != 0 &&
        enet_address_set_host(&target, address.c_str()) != 0)
    {
        error = "\"" + address + "\" is not an address this machine can find";
        return false;
    }
    target.port = port;
    if (!openHost(nullptr, 1, error))
        return false;
    // m_connected stays false until poll sees the Connected event, so send drops messages until
    // the handshake is done.
    m_peer = enet_host_connect(m_host, &target, 1, 0);
    if (!m_peer)
    {
        error = "no connection could be started";
        close();
        return false;
    }
    return true;
}

std::optional<Connection::Event> Connection::poll()
{
    if (!m_host)
        return std::nullopt;

    ENetEvent event;
    // A zero timeout never waits; the loop returns at the first real event and leaves the rest for
    // the next call.
    while (enet_host_service(m_host, &event, 0) > 0)
    {
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
            // A host serves one guest; the link allows no more peers than that.
            m_peer = event.peer;
            enet_peer_timeout(m_peer, 0, static_cast<enet_uint32>(GiveUpAfterAtLeast.count()),
                              static_cast<enet_uint32>(GiveUpAfterAtMost.count()));
            m_connected = true;
            return Event{EventType::Connected, {}, 0};
        case ENET_EVENT_TYPE_RECEIVE:
        {
            // The bytes are copied out before the packet is destroyed, since the received packet
            // is the caller's to free.
            Event received{
                EventType::Received,
                std::vector<std::uint8_t>(event.packet->data, event.packet->data + event.packet->dataLength),
                0};
            enet_packet_destroy(event.packet);
            return received;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
            m_peer = nullptr;
            m_connected = false;
            return Event{EventType::Disconnected, {}, event.data};
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }
    return std::nullopt;
}

void Connection::send(const std::vector<std::uint8_t>& message)
{
    if (!m_peer || !m_connected)
        return;
    ENetPacket* packet = enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!packet)
        return;
    // The link frees a reliable packet once the other side has acknowledged it.
    packet->userData = &m_queuedMessages;
    packet->freeCallback = &Connection::messageFreed;
    // Counted before enet_peer_send: if the send fails, destroying the packet runs messageFreed,
    // which takes the count back down.
    ++m_queuedMessages;
    if (enet_peer_send(m_peer, 0, packet) != 0)
        enet_packet_destroy(packet);
}

void Connection::messageFreed(ENetPacket* packet)
{
    --*static_cast<std::size_t*>(packet->userData);
}

void Connection::flush()
{
    if (m_host)
        enet_host_flush(m_host);
}

void Connection::disconnect(std::uint32_t reason)
{
    if (m_peer && m_connected)
    {
        // ENet sends the disconnect only after the queued packets; flushing starts that now.
        // m_peer and m_connected stay set until poll reports Disconnected.
        enet_peer_disconnect_later(m_peer, reason);
        flush();
    }
}

void Connection::disconnectNow(std::uint32_t reason)
{
    if (m_peer && m_connected)
        enet_peer_disconnect_now(m_peer, reason);
    // Forgotten here at once, since ENet reports no Disconnected event for a peer dropped this
    // way; the host stays open, so a listening side keeps listening.
    m_peer = nullptr;
    m_connected = false;
}

void Connection::close()
{
    if (!m_host)
        return;
    // Added before the host goes, so getBytesSent keeps counting across reopened sockets.
    m_bytesSentBefore += m_host->totalSentData;
    if (m_peer)
        enet_peer_reset(m_peer);
    enet_host_destroy(m_host);
    m_host = nullptr;
    m_peer = nullptr;
    m_connected = false;
}

std::uint32_t Connection::getRoundTripMilliseconds() const
{
    return m_peer ? m_peer->roundTripTime : 0;
}

std::uint64_t Connection::getBytesSent() const
{
    return m_bytesSentBefore + (m_host ? m_host->totalSentData : 0);
}

std::uint16_t Connection::getLocalPort() const
{
    return m_host ? m_host->address.port : 0;
}

} // namespace kestrel::net
