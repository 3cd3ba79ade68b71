#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct _ENetHost;
struct _ENetPeer;

namespace kestrel::test
{

// A visitor to a hosting game that speaks ENet and the game's messages, and misbehaves on purpose in
// one way. It passes the handshake by saying back the host's own Hello, so it needs to know nothing
// of the game it visits; a mirroring visitor then plays along by sending back the host's inputs
// (with no action) and checksums step for step.
class HostilePeer
{
public:
    enum class Kind
    {
        NeverHello,     // connects and says nothing
        OnlyPings,      // says Hello, then only keeps the link warm
        FloodPings,     // says Hello, then once the match starts pings as fast as it can, unreliably
        InputsFarAhead, // says Hello, then an input a thousand steps ahead
        NoChecksum,     // plays along with inputs but never sends a checksum
        NotAMessage,    // sends bytes that are none of the game's messages
        ForgesPongs,    // says Hello, then answers each ping with a pong numbered 1, 2, 3... of its own
        Mirror,         // plays along: the well-behaved visitor, for comparison
        MirrorAndFlood, // plays along and floods pings on the side
    };

    // "never_hello", "only_pings", ...: the names the command-line program takes.
    static std::optional<Kind> kindFromName(const std::string& name);

    explicit HostilePeer(Kind kind);
    ~HostilePeer();
    HostilePeer(const HostilePeer&) = delete;
    HostilePeer& operator=(const HostilePeer&) = delete;

    // Starts knocking at 127.0.0.1:port; false when no socket could be opened.
    bool connect(std::uint16_t port);
    // Reads what arrived and sends what its kind sends now. Call it every millisecond or so.
    void serve();
    // Closes the link with this reason, as a game closing it would; 0 is what a link that timed out
    // reports.
    void leave(std::uint32_t reason);

    bool isConnected() const { return m_connected; }
    // The host closed the link (or it timed out), with this reason.
    bool wasSentAway() const { return m_sentAway; }
    std::uint32_t getCloseReason() const { return m_closeReason; }
    std::uint64_t getPingsSent() const { return m_pingsSent; }
    std::uint64_t getPongsReceived() const { return m_pongsReceived; }
    // Inputs the host sent: how far its match went.
    std::uint64_t getInputsReceived() const { return m_inputsReceived; }

private:
    void receive(const std::uint8_t* data, std::size_t size);
    void send(const std::uint8_t* data, std::size_t size, bool reliable);
    void sendPing(bool reliable);

    Kind m_kind;
    _ENetHost* m_host = nullptr;
    _ENetPeer* m_peer = nullptr;
    bool m_connected = false;
    bool m_sentAway = false;
    bool m_started = false;
    bool m_sentAhead = false;
    std::uint32_t m_closeReason = 0;
    std::uint64_t m_lastKeepAlive = 0;
    std::uint64_t m_pingsSent = 0;
    std::uint64_t m_pongsReceived = 0;
    std::uint64_t m_inputsReceived = 0;
    std::uint32_t m_forgedSequence = 0;
};

} // namespace kestrel::test
