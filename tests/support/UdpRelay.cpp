/*
 * Runs the relay's loop on its own thread. The constructor opens the listening socket, a second
 * socket on an ephemeral port for talking to the target, and a wake pipe, then starts run. run
 * polls all three, reads bursts from each socket into the opposite direction's Lane through
 * receive, and hands due datagrams to sendDue. The Lanes and their queues belong to that thread
 * alone; the settings, counters and cut flag are shared with the caller's thread and are read or
 * written only under m_mutex. stop writes one byte to the pipe, joins the thread, and only then
 * closes the descriptors.
 */
#include "support/UdpRelay.h"

#include "support/Loopback.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace kestrel::test
{

namespace
{

using Clock = std::chrono::steady_clock;

// The largest datagram IPv4 carries.
constexpr std::size_t MaxDatagramSize = 65536;
// Datagrams read per socket before the queues get a turn, so that a flood on one side does not hold
// back what is due on the other.
constexpr int ReadsPerWake = 64;

// Compares only address and port, not the padding in sockaddr_in.
bool sameAddress(const sockaddr_in& first, const sockaddr_in& second)
{
    return first.sin_addr.s_addr == second.sin_addr.s_addr && first.sin_port == second.sin_port;
}

// A non-blocking UDP socket bound to 127.0.0.1:port; -1 and a reason in `error` when that fails.
int openBoundSocket(std::uint16_t port, std::string& error)
{
    // Non-blocking, so the read loops in run end with a failing recvfrom instead of waiting.
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (handle < 0)
    {
        error = std::string("cannot open a UDP socket: ") + std::strerror(errno);
        return -1;
    }
    // Room for a burst while the relay's thread is busy; the kernel caps it at its own limit.
    const int bufferSize = 1 << 20;
    // The result is not checked; a smaller buffer only means the kernel drops more of a burst.
    setsockopt(handle, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof(bufferSize));
    const sockaddr_in address = loopbackAddress(port);
    if (bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        error = "cannot bind 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        close(handle);
        return -1;
    }
    return handle;
}

// Resets the handle to -1, so calling stop a second time closes nothing twice.
void closeIfOpen(int& handle)
{
    if (handle >= 0)
        close(handle);
    handle = -1;
}

} // namespace

// One direction's datagrams on their way, owned by the relay's thread. Loss and jitter draw from
// generators of their own, one draw each per arriving datagram whatever the settings, so that the
// n-th datagram of a direction meets the same luck in every run with the same seed.
class UdpRelay::Lane
{
public:
    // Holds a private copy of the payload, because run reuses one receive buffer for every
    // datagram.
    struct Datagram
    {
        Clock::time_point due;
        std::vector<char> bytes;
    };

    // The two seeds differ only in their last word, and direction enters both, so loss and jitter
    // draws are independent of each other and of the other direction.
    Lane(std::uint64_t seed, int direction, int socket) : m_socket(socket)
    {
        std::seed_seq lossSeed{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                               static_cast<std::uint32_t>(direction), 0u};
        std::seed_seq jitterSeed{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                                 static_cast<std::uint32_t>(direction), 1u};
        m_lossDraws.seed(lossSeed);
        m_jitterDraws.seed(jitterSeed);
    }

    // Uniform in [0, 1), the same on every standard library.
    double drawLoss() { return std::ldexp(static_cast<double>(m_lossDraws() >> 11), -53); }

    // Uniform in [-jitter, +jitter].
    std::chrono::microseconds drawJitter(std::chrono::microseconds jitter)
    {
        // Drawn before the zero check, so turning jitter on or off never shifts which draw later
        // datagrams get.
        const std::uint64_t draw = m_jitterDraws();
        if (jitter.count() <= 0)
            return std::chrono::microseconds{0};
        // For a jitter of 3000 µs the span is 6001, so draw % span falls in 0..6000, and
        // subtracting 3000 gives -3000..+3000 µs.
        const auto span = static_cast<std::uint64_t>(jitter.count()) * 2 + 1;
        return std::chrono::microseconds{static_cast<std::int64_t>(draw % span) - jitter.count()};
    }

    int socket() const { return m_socket; }
    sockaddr_in destination{};
    // Kept in order of nondecreasing due time by receive, so sendDue only ever needs to look at
    // the front.
    std::deque<Datagram> queue;

private:
    int m_socket;
    std::mt19937_64 m_lossDraws;
    std::mt19937_64 m_jitterDraws;
};

UdpRelay::UdpRelay(std::uint16_t listenPort, std::uint16_t targetPort, std::uint64_t seed,
                   std::size_t queueLimit)
    : m_seed(seed)
    , m_queueLimit(queueLimit)
{
    // On failure the constructor returns without starting the thread, which isRunning reports, and
    // m_error holds the reason.
    m_listenSocket = openBoundSocket(listenPort, m_error);
    if (m_listenSocket < 0)
        return;
    // Port 0 lets the kernel choose a free port for the socket that talks to the target.
    m_targetSocket = openBoundSocket(0, m_error);
    if (m_targetSocket < 0)
    {
        stop();
        return;
    }
    sockaddr_in bound{};
    socklen_t boundSize = sizeof(bound);
    // Reads back the actual port, which differs from listenPort when that was 0.
    getsockname(m_listenSocket, reinterpret_cast<sockaddr*>(&bound), &boundSize);
    m_listenPort = ntohs(bound.sin_port);

    int wake[2];
    if (pipe(wake) != 0)
    {
        m_error = std::string("cannot open a pipe: ") + std::strerror(errno);
        stop();
        return;
    }
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    fcntl(m_wakeRead, F_SETFD, FD_CLOEXEC);
    fcntl(m_wakeWrite, F_SETFD, FD_CLOEXEC);
    // Started last, so run sees every descriptor already open.
    m_thread = std::thread([this, targetPort] { run(targetPort); });
}

UdpRelay::~UdpRelay()
{
    stop();
}

// Without a running thread (a failed constructor or a second stop), this only closes whatever is
// still open.
void UdpRelay::stop()
{
    if (m_thread.joinable())
    {
        const char wake = 0;
        // Retries only when interrupted by a signal; the byte makes the thread's poll return and
        // end run.
        while (write(m_wakeWrite, &wake, 1) < 0 && errno == EINTR)
        {
        }
        // Joined before the descriptors close, so the thread never polls or reads a closed or
        // reused descriptor.
        m_thread.join();
    }
    closeIfOpen(m_listenSocket);
    closeIfOpen(m_targetSocket);
    closeIfOpen(m_wakeRead);
    closeIfOpen(m_wakeWrite);
}

void UdpRelay::setDelay(std::chrono::milliseconds delay)
{
    setDelay(Direction::ToTarget, delay);
    setDelay(Direction::ToClient, delay);
}

void UdpRelay::setDelay(Direction direction, std::chrono::milliseconds delay)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Negative delays become 0. Milliseconds widen to the microseconds stored in the settings.
    link(direction).settings.delay = std::max(delay, std::chrono::milliseconds{0});
}

void UdpRelay::setJitter(std::chrono::milliseconds jitter)
{
    setJitter(Direction::ToTarget, jitter);
    setJitter(Direction::ToClient, jitter);
}

void UdpRelay::setJitter(Direction direction, std::chrono::milliseconds jitter)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    link(direction).settings.jitter = std::max(jitter, std::chrono::milliseconds{0});
}

void UdpRelay::setLossPercent(double percent)
{
    setLossPercent(Direction::ToTarget, percent);
    setLossPercent(Direction::ToClient, percent);
}

void UdpRelay::setLossPercent(Direction direction, double percent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Written this way round so that NaN counts as no loss.
    const double clamped = percent > 0.0 ? std::min(percent, 100.0) : 0.0;
    // For example, 250 is clamped to 100 and stored as 1.0, so every datagram is lost; -5 is
    // stored as 0.0.
    link(direction).settings.lossProbability = clamped / 100.0;
}

void UdpRelay::cut()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Takes effect both for arriving datagrams in receive and for queued ones at the moment
    // sendDue would send them.
    m_cut = true;
}

void UdpRelay::restore()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cut = false;
}

bool UdpRelay::isCut() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cut;
}

UdpRelay::Counters UdpRelay::getCounters(Direction direction) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return link(direction).counters;
}

void UdpRelay::run(std::uint16_t targetPort)
{
    // Direction 0 and 1 give each lane its own draw sequences for the same relay seed.
    Lane toTarget(m_seed, 0, m_targetSocket);
    toTarget.destination = loopbackAddress(targetPort);
    Lane toClient(m_seed, 1, m_listenSocket);
    // Until a client has spoken, the toClient destination is unknown, so datagrams from the target
    // are not forwarded.
    bool hasClient = false;
    std::vector<char> buffer(MaxDatagramSize);

    while (true)
    {
        // -1 makes poll wait with no time limit while both queues are empty; only traffic or the
        // wake pipe ends the wait.
        int timeoutMs = -1;
        const Clock::time_point now = Clock::now();
        for (const Lane* lane : {&toTarget, &toClient})
        {
            if (lane->queue.empty())
                continue;
            // Rounded up: waking early would only spin.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(lane->queue.front().due - now);
            // An overdue front gives 0, so poll returns at once and sendDue sends it.
            const int waitMs = static_cast<int>(std::max<std::int64_t>(wait.count(), 0));
            // The sooner of the two fronts. For fronts due in 3.2 ms and 7 ms, the rounded waits
            // are 4 and 7, so poll waits 4 ms.
            timeoutMs = timeoutMs < 0 ? waitMs : std::min(timeoutMs, waitMs);
        }

        pollfd sockets[3] = {
            {m_listenSocket, POLLIN, 0}, {m_targetSocket, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        // An interrupted poll just goes round again; any other poll error ends the thread.
        if (poll(sockets, 3, timeoutMs) < 0 && errno != EINTR)
            return;
        // Any event on the wake pipe, not only readable data, ends the loop.
        if (sockets[2].revents != 0)
            return;

        // Reads at most ReadsPerWake datagrams. The socket is non-blocking, so a failed recvfrom,
        // including "nothing left", ends the burst early.
        for (int read = 0; read < ReadsPerWake && (sockets[0].revents & POLLIN) != 0; ++read)
        {
            sockaddr_in from{};
            socklen_t fromSize = sizeof(from);
            const ssize_t size = recvfrom(m_listenSocket, buffer.data(), buffer.size(), 0,
                                          reinterpret_cast<sockaddr*>(&from), &fromSize);
            if (size < 0)
                break;
            // The first sender becomes the client for the relay's whole life.
            if (!hasClient)
            {
                toClient.destination = from;
                hasClient = true;
            }
            // Datagrams from any other address are read and discarded.
            if (sameAddress(from, toClient.destination))
                receive(Direction::ToTarget, toTarget, buffer.data(), static_cast<std::size_t>(size));
        }
        for (int read = 0; read < ReadsPerWake && (sockets[1].revents & POLLIN) != 0; ++read)
        {
            sockaddr_in from{};
            socklen_t fromSize = sizeof(from);
            const ssize_t size = recvfrom(m_targetSocket, buffer.data(), buffer.size(), 0,
                                          reinterpret_cast<sockaddr*>(&from), &fromSize);
            if (size < 0)
                break;
            // Only the target's own address is forwarded, and only once there is a client to send
            // to.
            if (hasClient && sameAddress(from, toTarget.destination))
                receive(Direction::ToClient, toClient, buffer.data(), static_cast<std::size_t>(size));
        }

        // Runs after every wake, whether it came from traffic or from the poll timeout.
        sendDue(Direction::ToTarget, toTarget);
        sendDue(Direction::ToClient, toClient);
    }
}

// Settings, counters and the cut flag are read under m_mutex. The lane itself is touched only by
// the relay's thread.
void UdpRelay::receive(Direction direction, Lane& lane, const char* bytes, std::size_t size)
{
    const Clock::time_point now = Clock::now();
    std::lock_guard<std::mutex> lock(m_mutex);
    Link& current = link(direction);
    // Both draws are made before deciding the datagram's fate, so the n-th datagram of a direction
    // gets the same draws whether or not earlier ones were cut, lost or queued.
    const double lossDraw = lane.drawLoss();
    const std::chrono::microseconds jitter = lane.drawJitter(current.settings.jitter);

    std::uint64_t* reason = nullptr;
    // Checks run in this order: cut, then loss, then a full queue. Each drop is counted under
    // exactly one of these reasons and in droppedDatagrams.
    if (m_cut)
        reason = &current.counters.cutDatagrams;
    else if (lossDraw < current.settings.lossProbability)
        reason = &current.counters.lostDatagrams;
    else if (lane.queue.size() >= m_queueLimit)
        reason = &current.counters.queueFullDatagrams;
    if (reason != nullptr)
    {
        ++*reason;
        ++current.counters.droppedDatagrams;
        current.counters.droppedBytes += size;
        return;
    }

    // A negative jitter cannot make a datagram leave before it arrived. With a delay of 10 ms and
    // a jitter draw of -15 ms, due is now.
    Clock::time_point due = std::max(now, now + current.settings.delay + jitter);
    // Never earlier than the datagram ahead, which keeps the order. If the previous one is due at
    // t+12 ms and this one would be due at t+8 ms, this one leaves at t+12 ms.
    if (!lane.queue.empty())
        due = std::max(due, lane.queue.back().due);
    lane.queue.push_back({due, std::vector<char>(bytes, bytes + size)});
    current.counters.queuedDatagrams = lane.queue.size();
}

// m_mutex is released around sendto, so setters on other threads do not wait on the socket call.
void UdpRelay::sendDue(Direction direction, Lane& lane)
{
    const Clock::time_point now = Clock::now();
    while (!lane.queue.empty() && lane.queue.front().due <= now)
    {
        // The reference stays valid until pop_front at the end of this pass.
        const std::vector<char>& bytes = lane.queue.front().bytes;
        bool sent = false;
        bool cut = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            cut = m_cut;
        }
        if (!cut)
        {
            const ssize_t result =
                sendto(lane.socket(), bytes.data(), bytes.size(), 0,
                       reinterpret_cast<const sockaddr*>(&lane.destination), sizeof(lane.destination));
            // A short or failed send counts as dropped without one of the three reasons.
            sent = result == static_cast<ssize_t>(bytes.size());
        }

        std::lock_guard<std::mutex> lock(m_mutex);
        Counters& counters = link(direction).counters;
        if (sent)
        {
            ++counters.forwardedDatagrams;
            counters.forwardedBytes += bytes.size();
        }
        else
        {
            // A datagram already queued when the link is cut is counted as cut here, at the moment
            // it would have left.
            if (cut)
                ++counters.cutDatagrams;
            ++counters.droppedDatagrams;
            counters.droppedBytes += bytes.size();
        }
        lane.queue.pop_front();
        // Updated after every removal, so getCounters sees the queue length as it is now.
        counters.queuedDatagrams = lane.queue.size();
    }
}

} // namespace kestrel::test
