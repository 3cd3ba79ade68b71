#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace kestrel::test
{

// A UDP relay on loopback that stands between an online match's guest and its host and misbehaves
// on purpose: it delays, jitters, loses or cuts datagrams, per direction, from a seeded generator so
// that a run can be repeated.
//
// It listens on 127.0.0.1:listenPort; the first address that sends to it becomes its client, and
// everything else sending there is ignored. Datagrams from the client go out to 127.0.0.1:targetPort
// from a second socket of the relay's own, and what the target sends back to that socket goes to the
// client from the listening port.
//
// Jitter never reorders: each datagram leaves at its arrival plus the delay plus a uniform draw in
// [-jitter, +jitter] (never before its arrival), but never before the datagram ahead of it in the
// same direction. A link of one path behaves so; ENet copes with reordering anyway, and keeping the
// order keeps every datagram's delay within delay ± jitter.
//
// A cut link loses what arrives while it is cut and what would leave while it is cut, datagrams
// already on their way included.
class UdpRelay
{
public:
    enum class Direction
    {
        ToTarget,
        ToClient
    };

    struct Counters
    {
        std::uint64_t forwardedDatagrams = 0;
        std::uint64_t forwardedBytes = 0;
        std::uint64_t droppedDatagrams = 0;
        std::uint64_t droppedBytes = 0;
        // Why datagrams were dropped; the three add up to droppedDatagrams, send failures aside.
        std::uint64_t lostDatagrams = 0;
        std::uint64_t cutDatagrams = 0;
        std::uint64_t queueFullDatagrams = 0;
        // Waiting for their time to leave, now.
        std::uint64_t queuedDatagrams = 0;
    };

    static constexpr std::size_t DefaultQueueLimit = 4096;

    // listenPort 0 picks a free port. The queue limit holds per direction: beyond it, arriving
    // datagrams are dropped and counted.
    UdpRelay(std::uint16_t listenPort, std::uint16_t targetPort, std::uint64_t seed = 1,
             std::size_t queueLimit = DefaultQueueLimit);
    // Stops the relay; datagrams still queued are discarded.
    ~UdpRelay();

    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    // False when a socket could not be opened or bound; getError() then says why.
    bool isRunning() const { return m_thread.joinable(); }
    const std::string& getError() const { return m_error; }
    std::uint16_t getListenPort() const { return m_listenPort; }

    void setDelay(std::chrono::milliseconds delay);
    void setDelay(Direction direction, std::chrono::milliseconds delay);
    void setJitter(std::chrono::milliseconds jitter);
    void setJitter(Direction direction, std::chrono::milliseconds jitter);
    // 0 to 100; values outside are clamped.
    void setLossPercent(double percent);
    void setLossPercent(Direction direction, double percent);

    void cut();
    void restore();
    bool isCut() const;

    Counters getCounters(Direction direction) const;

    // Ends the relay's thread and closes its sockets; the counters stay readable. The destructor
    // calls it too.
    void stop();

private:
    struct LinkSettings
    {
        std::chrono::microseconds delay{0};
        std::chrono::microseconds jitter{0};
        double lossProbability = 0.0;
    };

    struct Link
    {
        LinkSettings settings;
        Counters counters;
    };

    class Lane;

    Link& link(Direction direction) { return direction == Direction::ToTarget ? m_toTarget : m_toClient; }
    const Link& link(Direction direction) const
    {
        return direction == Direction::ToTarget ? m_toTarget : m_toClient;
    }

    void run(std::uint16_t targetPort);
    void receive(Direction direction, Lane& lane, const char* bytes, std::size_t size);
    void sendDue(Direction direction, Lane& lane);

    std::uint64_t m_seed;
    std::size_t m_queueLimit;
    std::uint16_t m_listenPort = 0;
    std::string m_error;

    mutable std::mutex m_mutex;
    Link m_toTarget;
    Link m_toClient;
    bool m_cut = false;

    int m_listenSocket = -1;
    int m_targetSocket = -1;
    // A byte written here wakes the relay's thread to end it.
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::thread m_thread;
};

} // namespace kestrel::test
