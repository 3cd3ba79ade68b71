#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPacket;
struct _ENetPeer;

namespace kestrel::net
{

// One reliable, ordered link to one other game over UDP. The host listens on a port for a single
// guest; the guest connects to the host's address. Nothing here blocks: poll hands out what
// arrived, one event at a time.
class Connection
{
public:
    enum class EventType
    {
        Connected,
        Received,
        Disconnected,
    };

    struct Event
    {
        EventType type = EventType::Received;
        std::vector<std::uint8_t> data;
        // The reason the other side gave when it closed the link; 0 when it gave none or went silent.
        std::uint32_t reason = 0;
    };

    // The largest packet the link accepts from the other side; bigger ones are dropped unread.
    static constexpr std::size_t MaxPacketSize = 1024;
    // Once connected, the link gives up on a silent peer after this long at the least and the longest
    // at the most: well after the session's own silence limit, so that a game gone quiet is reported
    // as quiet, not as a lost connection.
    static constexpr std::chrono::milliseconds GiveUpAfterAtLeast{10000};
    static constexpr std::chrono::milliseconds GiveUpAfterAtMost{30000};

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // False, with why in error, when the port cannot be listened on.
    bool listen(std::uint16_t port, std::string& error);
    // False, with why in error, when the address cannot be resolved or no socket can be opened.
    bool connect(const std::string& address, std::uint16_t port, std::string& error);

    std::optional<Event> poll();
    // Queued and sent at the next poll or flush; dropped when there is no link.
    void send(const std::vector<std::uint8_t>& message);
    // Messages handed to send that the link still holds: waiting to go out, or sent and not yet
    // acknowledged by the other side.
    std::size_t getQueuedMessages() const { return m_queuedMessages; }
    void flush();
    // Sends what is queued, then tells the other side the reason and closes.
    void disconnect(std::uint32_t reason);
    // One last word to the other side, not waited for: the program is ending, or a host sends a
    // visitor away and listens on for the next.
    void disconnectNow(std::uint32_t reason);
    // Forgets the link and the socket at once, saying nothing to the other side.
    void close();

    bool isOpen() const { return m_host != nullptr; }
    bool isConnected() const { return m_connected; }
    std::uint32_t getRoundTripMilliseconds() const;
    // Bytes put on the wire, the link's own headers and acknowledgements included.
    std::uint64_t getBytesSent() const;
    // The port this side listens or sends on.
    std::uint16_t getLocalPort() const;

private:
    bool openHost(const void* address, std::size_t peers, std::string& error);
    static void messageFreed(_ENetPacket* packet);

    _ENetHost* m_host = nullptr;
    _ENetPeer* m_peer = nullptr;
    bool m_connected = false;
    std::uint64_t m_bytesSentBefore = 0;
    std::size_t m_queuedMessages = 0;
};

} // namespace kestrel::net
