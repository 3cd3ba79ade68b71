// The relay that tests of online play put between a guest and a host, driven here with two plain UDP
// sockets on loopback. Timing bounds are loose on purpose: these machines are shared and noisy.
#include "support/UdpRelay.h"

#include "support/Loopback.h"

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <ostream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using kestrel::test::loopbackAddress;
using kestrel::test::UdpRelay;
using Direction = UdpRelay::Direction;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace
{

// Room for anything a slow machine adds to a delay.
constexpr auto Slack = 1000ms;

// A plain UDP socket on 127.0.0.1, standing for a guest or a host.
class Endpoint
{
public:
    // Asks for a 1 MiB receive buffer so that a burst of datagrams, up to a batch of 50 or a
    // 65507-byte payload, waits in the kernel until the test reads it. Binding to port 0 lets the
    // kernel choose a free port, and getsockname then reads that port back. m_bound records
    // whether bind worked, but the port is read back either way.
    explicit Endpoint(std::uint16_t port = 0) : m_socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        const int bufferSize = 1 << 20;
        setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof(bufferSize));
        const sockaddr_in address = loopbackAddress(port);
        m_bound = bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        sockaddr_in bound{};
        socklen_t boundSize = sizeof(bound);
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&bound), &boundSize);
        m_port = ntohs(bound.sin_port);
    }
    // Copying is deleted below, so no two Endpoint objects ever close the same descriptor.
    ~Endpoint() { close(m_socket); }

    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    bool isBound() const { return m_bound; }
    std::uint16_t port() const { return m_port; }
    std::uint16_t lastSenderPort() const { return m_lastSenderPort; }

    // True only when sendto takes the whole datagram. A zero-length datagram counts as sent when
    // sendto returns 0, which is what the Empty size case relies on.
    bool sendTo(std::uint16_t port, const std::string& bytes) const
    {
        const sockaddr_in address = loopbackAddress(port);
        return sendto(m_socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                      sizeof(address)) == static_cast<ssize_t>(bytes.size());
    }

    // Returns nullopt when poll sees nothing within the timeout or recvfrom fails. The 65536-byte
    // buffer holds any UDP payload over IPv4, whose largest is 65507. The sender's port is kept so
    // tests can check which port a reply came from.
    std::optional<std::string> receive(std::chrono::milliseconds timeout)
    {
        pollfd waiting{m_socket, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(timeout.count())) != 1)
            return std::nullopt;
        std::vector<char> buffer(65536);
        sockaddr_in from{};
        socklen_t fromSize = sizeof(from);
        const ssize_t size = recvfrom(m_socket, buffer.data(), buffer.size(), 0,
                                      reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (size < 0)
            return std::nullopt;
        m_lastSenderPort = ntohs(from.sin_port);
        return std::string(buffer.data(), static_cast<std::size_t>(size));
    }

private:
    int m_socket;
    bool m_bound = false;
    std::uint16_t m_port = 0;
    std::uint16_t m_lastSenderPort = 0;
};

// Checks the condition at least once, even with a zero timeout, then every millisecond. It gives
// up only once the clock has passed the deadline, so a condition that comes true at the last check
// still counts.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5000ms)
{
    const auto end = Clock::now() + timeout;
    while (!condition())
    {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Any value other than ToTarget is named ToClient.
const char* nameOf(Direction direction)
{
    return direction == Direction::ToTarget ? "ToTarget" : "ToClient";
}

// A guest (the client), a host (the target) and the relay between them. The guest has said hello
// once, so that the relay knows it and the host knows where the relay sends from; the counters the
// tests read start after that hello.
class RelayLink
{
public:
    // host and guest are declared before relay, so they are built first, and host.port() is
    // already valid when the relay is built here. The hello teaches the relay its client, and
    // tells the host the relay's sending port through the source of the hello. On any failure the
    // constructor returns early and m_ready stays false.
    explicit RelayLink(std::uint64_t seed = 1, std::size_t queueLimit = UdpRelay::DefaultQueueLimit)
        : relay(std::make_unique<UdpRelay>(0, host.port(), seed, queueLimit))
    {
        if (!relay->isRunning() || !guest.sendTo(relay->getListenPort(), "hello") ||
            host.receive(Slack) != std::optional<std::string>("hello"))
            return;
        m_relaySendingPort = host.lastSenderPort();
        m_ready =
            waitUntil([this] { return relay->getCounters(Direction::ToTarget).forwardedDatagrams == 1; });
        m_helloBytes = 5;
    }

    bool isReady() const { return m_ready; }

    // ToClient traffic is sent to the port the host heard the hello from, not to the relay's
    // listen port.
    bool send(Direction direction, const std::string& bytes)
    {
        return direction == Direction::ToTarget ? guest.sendTo(relay->getListenPort(), bytes)
                                                : host.sendTo(m_relaySendingPort, bytes);
    }

    std::optional<std::string> receive(Direction direction, std::chrono::milliseconds timeout = Slack)
    {
        return direction == Direction::ToTarget ? host.receive(timeout) : guest.receive(timeout);
    }

    // Takes the hello (1 datagram, 5 bytes) out of the ToTarget counts, so tests start from zero.
    // For example, after one 1400-byte datagram the relay reports 2 datagrams and 1405 bytes, and
    // this returns 1 and 1400.
    UdpRelay::Counters counters(Direction direction) const
    {
        UdpRelay::Counters counters = relay->getCounters(direction);
        if (direction == Direction::ToTarget)
        {
            counters.forwardedDatagrams -= 1;
            counters.forwardedBytes -= m_helloBytes;
        }
        return counters;
    }

    // True once the relay has taken in `count` datagrams of that direction, whatever became of them.
    bool waitUntilHandled(Direction direction, std::uint64_t count)
    {
        return waitUntil(
            [&]
            {
                const UdpRelay::Counters seen = counters(direction);
                // Queued datagrams count as handled, so a relay with a long delay is seen to have
                // taken a datagram in before that datagram leaves.
                return seen.forwardedDatagrams + seen.droppedDatagrams + seen.queuedDatagrams >= count;
            });
    }

    std::uint16_t relaySendingPort() const { return m_relaySendingPort; }

    // Fields are destroyed in reverse order, so the relay stops before these sockets close.
    Endpoint host;
    Endpoint guest;
    std::unique_ptr<UdpRelay> relay;

private:
    std::uint16_t m_relaySendingPort = 0;
    std::uint64_t m_helloBytes = 0;
    bool m_ready = false;
};

// Byte i is (7i + 3) mod 256, so index 0 gives 3, index 1 gives 10 and index 37 gives 262 mod 256
// = 6. Because 7 and 256 share no factor, each 256-byte run holds every byte value once.
std::string patterned(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t index = 0; index < size; ++index)
        bytes[index] = static_cast<char>((index * 7 + 3) % 256);
    return bytes;
}

// The relay listens on port 0 and must report the real port it got. A second relay asking for that
// same port must fail, and its error must name the port.
TEST(UdpRelay, PicksAFreePortAndRefusesOneInUse)
{
    Endpoint host;
    const UdpRelay first(0, host.port());
    ASSERT_TRUE(first.isRunning()) << first.getError();
    EXPECT_NE(first.getListenPort(), 0);

    const UdpRelay second(first.getListenPort(), host.port());
    EXPECT_FALSE(second.isRunning());
    EXPECT_NE(second.getError().find(std::to_string(first.getListenPort())), std::string::npos)
        << second.getError();
}

struct SizeCase
{
    std::string name;
    std::size_t size;
};

// gtest finds this overload by argument-dependent lookup and uses it to print the parameter in
// failure messages.
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.size << " bytes)";
}

class UdpRelayPassesDatagrams : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(UdpRelayPassesDatagrams, UnchangedBothWays)
{
    RelayLink link;
    ASSERT_TRUE(link.isReady()) << link.relay->getError();
    const std::string there = patterned(GetParam().size);
    // For sizes of two or more the reversed payload differs from the original, so a datagram
    // delivered back in the wrong direction would fail the comparison.
    const std::string back(there.rbegin(), there.rend());

    ASSERT_TRUE(link.send(Direction::ToTarget, there));
    EXPECT_EQ(link.receive(Direction::ToTarget), there);
    ASSERT_TRUE(link.send(Direction::ToClient, back));
    EXPECT_EQ(link.receive(Direction::ToClient), back);
    // The guest hears the host from the port it sends to, as it would with no relay.
    EXPECT_EQ(link.guest.lastSenderPort(), link.relay->getListenPort());

    // The counter is polled rather than read once, because the guest having the datagram does not
    // by itself show that the relay has updated its count.
    ASSERT_TRUE(waitUntil([&] { return link.counters(Direction::ToClient).forwardedDatagrams == 1; }));
    for (const Direction direction : {Direction::ToTarget, Direction::ToClient})
    {
        SCOPED_TRACE(nameOf(direction));
        const UdpRelay::Counters counters = link.counters(direction);
        EXPECT_EQ(counters.forwardedDatagrams, 1u);
        EXPECT_EQ(counters.forwardedBytes, GetParam().size);
        EXPECT_EQ(counters.droppedDatagrams, 0u);
        EXPECT_EQ(counters.queuedDatagrams, 0u);
    }
}

// 65507 is the largest UDP payload over IPv4: 65535 minus the 20-byte IP header and the 8-byte UDP
// header.
INSTANTIATE_TEST_SUITE_P(Sizes, UdpRelayPassesDatagrams,
                         ::testing::Values(SizeCase{"Empty", 0}, SizeCase{"OneByte", 1},
                                           SizeCase{"EnetPacket", 1400}, SizeCase{"Largest", 65507}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// The guest's hello made it the relay's client, so datagrams from any other port are not passed to
// the host.
TEST(UdpRelay, IgnoresEveryoneButItsFirstClient)
{
    RelayLink link;
    ASSERT_TRUE(link.isReady()) << link.relay->getError();
    Endpoint stranger;
    ASSERT_TRUE(stranger.sendTo(link.relay->getListenPort(), "stranger"));
    ASSERT_TRUE(link.send(Direction::ToTarget, "guest"));
    // The relay reads in order of arrival, so the stranger's datagram was passed over before this.
    EXPECT_EQ(link.receive(Direction::ToTarget), std::optional<std::string>("guest"));
    // A short wait is enough here, since anything from the stranger would have arrived before the
    // guest's datagram.
    EXPECT_EQ(link.receive(Direction::ToTarget, 100ms), std::nullopt);

    // What the host sends reaches the guest, not the stranger.
    ASSERT_TRUE(link.send(Direction::ToClient, "host"));
    EXPECT_EQ(link.receive(Direction::ToClient), std::optional<std::string>("host"));
    EXPECT_EQ(stranger.receive(100ms), std::nullopt);
}

// Sends `count` numbered datagrams `gap` apart and returns each one's time from sending to arrival,
// in the order they arrived; an empty list when one did not arrive or came out of order. Arrivals
// are taken on a thread of their own, so that sending never makes one look late.
std::vector<std::chrono::microseconds> measureDelays(RelayLink& link, Direction direction, int count,
                                                     std::chrono::milliseconds gap)
{
    // Only the receiver thread writes arrivals, and it is read only after join, so no lock is
    // needed.
    std::vector<std::pair<std::optional<std::string>, Clock::time_point>> arrivals;
    std::thread receiver(
        [&]
        {
            for (int index = 0; index < count; ++index)
            {
                // A datagram that never comes leaves a nullopt entry after 5 s, and that entry
                // fails the text check below.
                std::optional<std::string> bytes = link.receive(direction, 5000ms);
                arrivals.emplace_back(std::move(bytes), Clock::now());
            }
        });
    std::vector<Clock::time_point> sent;
    for (int index = 0; index < count; ++index)
    {
        // The time is taken before the send, so the measured delay includes the sending itself.
        sent.push_back(Clock::now());
        link.send(direction, std::to_string(index));
        std::this_thread::sleep_for(gap);
    }
    receiver.join();

    std::vector<std::chrono::microseconds> delays;
    for (int index = 0; index < count; ++index)
    {
        // Arrival number i must carry the text of i. A loss or a swap breaks the match and empties
        // the whole result.
        if (arrivals[index].first != std::to_string(index))
            return {};
        delays.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(arrivals[index].second - sent[index]));
    }
    return delays;
}

TEST(UdpRelay, DelaysEachDirectionByItsOwnTime)
{
    RelayLink link;
    ASSERT_TRUE(link.isReady()) << link.relay->getError();
    link.relay->setDelay(Direction::ToTarget, 60ms);
    link.relay->setDelay(Direction::ToClient, 30ms);

    // These pairs repeat the delays set just above and are what each measurement is held to.
    for (const auto& [direction, delay] : {std::pair{Direction::ToTarget, 60ms}, {Direction::ToClient, 30ms}})
    {
        SCOPED_TRACE(nameOf(direction));
        const std::vector<std::chrono::microseconds> delays = measureDelays(link, direction, 10, 5ms);
        ASSERT_EQ(delays.size(), 10u) << "lost or reordered";
        for (const std::chrono::microseconds measured : delays)
        {
            EXPECT_GE(measured, delay);
            EXPECT_LT(measured, delay + Slack);
        }
    }
}

// A delay of 40 ms with 30 ms of jitter gives a range of 10 to 70 ms. Sending 40 datagrams only 2
// ms apart makes reordering likely if the relay let jitter reorder them, and measureDelays returns
// empty on any reordering.
TEST(UdpRelay, JittersWithinItsRangeAndKeepsTheOrder)
{
    RelayLink link;
    ASSERT_TRUE(link.isReady()) << link.relay->getError();
    link.relay->setDelay(Direction::ToTarget, 40ms);
    link.relay->setJitter(Direction::ToTarget, 30ms);

    const std::vector<std::chrono::microseconds> delays = measureDelays(link, Direction::ToTarget, 40, 2ms);
    ASSERT_EQ(delays.size(), 40u) << "lost or reordered";
    std::chrono::microseconds shortest = delays.front();
    std::chrono::microseconds longest = delays.front();
    for (const std::chrono::microseconds measured : delays)
    {
        EXPECT_GE(measured, 10ms);
        EXPECT_LT(measured, 70ms + Slack);
        shortest = std::min(shortest, measured);
        longest = std::max(longest, measured);
    }
    // A spread of at least 10 ms between the fastest and slowest datagram shows that the jitter
    // had an effect.
    EXPECT_GE(longest - shortest, 10ms) << "no jitter to be seen";
}

// Datagrams sent at once before waiting for the relay: few enough for the sockets' buffers, so that
// the relay takes in every one and any loss is its own, not the kernel's.
constexpr int Batch = 50;

// Sends `count` numbered datagrams in batches; false when the relay did not take one in.
bool sendNumbered(RelayLink& link, Direction direction, int count)
{
    // The count to wait for is cumulative. With a count of 164, it waits for 50, 100, 150 and then
    // 164 datagrams handled. Send results are ignored here; a send that failed shows up as a
    // timeout instead.
    for (int first = 0; first < count; first += Batch)
    {
        for (int index = first; index < first + Batch && index < count; ++index)
            link.send(direction, std::to_string(index));
        if (!link.waitUntilHandled(direction, static_cast<std::uint64_t>(std::min(first + Batch, count))))
            return false;
    }
    return true;
}

// Sends `count` numbered datagrams in batches through a relay without delay and returns the
// numbers that arrived; an empty set when the relay did not account for one.
std::set<int> passNumbered(RelayLink& link, Direction direction, int count)
{
    // Waiting leaves out queued datagrams, so this works only with no delay set, where nothing
    // stays queued. Numbers go into a set, so a repeated datagram would be counted once.
    std::set<int> arrived;
    for (int first = 0; first < count; first += Batch)
    {
        for (int index = first; index < first + Batch && index < count; ++index)
            link.send(direction, std::to_string(index));
        // Every one sent or dropped, none still queued, before counting what arrived.
        const auto sent = static_cast<std::uint64_t>(std::min(first + Batch, count));
        if (!waitUntil(
                [&]
                {
                    const UdpRelay::Counters counters = link.counters(direction);
                    return counters.forwardedDatagrams + counters.droppedDatagrams >= sent;
                }))
            return {};
        // The forwarded count covers every batch so far, as arrived does, so this loop reads just
        // the datagrams forwarded since the last batch. One that does not come within Slack
        // empties the result.
        while (arrived.size() < link.counters(direction).forwardedDatagrams)
        {
            const std::optional<std::string> bytes = link.receive(direction);
            if (!bytes)
                return {};
            arrived.insert(std::stoi(*bytes));
        }
    }
    return arrived;
}

struct LossCase
{
    Direction lossy;
};

void PrintTo(const LossCase& c, std::ostream* os)
{
    *os << "loss " << nameOf(c.lossy);
}

class UdpRelayLoses : public ::testing::TestWithParam<LossCase>
{
};

TEST_P(UdpRelayLoses, TheSetShareFromItsSeedInOneDirection)
{
    const Direction lossy = GetParam().lossy;
    const Direction other = lossy == Direction::ToTarget ? Direction::ToClient : Direction::ToTarget;
    constexpr int Count = 2000;

    // Each seed gets a fresh link. EXPECT is used here instead of ASSERT because gtest's ASSERT
    // macros cannot be used in a lambda that returns a value.
    const auto run = [&](std::uint64_t seed)
    {
        RelayLink link(seed);
        EXPECT_TRUE(link.isReady()) << link.relay->getError();
        link.relay->setLossPercent(lossy, 5.0);
        const std::set<int> arrived = passNumbered(link, lossy, Count);
        const UdpRelay::Counters counters = link.counters(lossy);
        EXPECT_EQ(counters.forwardedDatagrams + counters.droppedDatagrams, static_cast<std::uint64_t>(Count));
        EXPECT_EQ(counters.lostDatagrams, counters.droppedDatagrams);
        EXPECT_EQ(arrived.size(), counters.forwardedDatagrams);
        // The other direction has no loss set, so all 100 of its datagrams must arrive.
        EXPECT_EQ(passNumbered(link, other, 100).size(), 100u) << "the other direction lost some";
        return arrived;
    };

    const std::set<int> first = run(7);
    // 100 expected, with a standard deviation near 10: the band is five of them either side.
    const std::size_t lost = Count - first.size();
    EXPECT_GE(lost, 50u);
    EXPECT_LE(lost, 150u);
    // With the same seed the relay must lose the same datagrams, and with another seed it must
    // lose others.
    EXPECT_EQ(run(7), first) << "the same seed lost other datagrams";
    EXPECT_NE(run(8), first) << "another seed lost the same datagrams";
}

INSTANTIATE_TEST_SUITE_P(Directions, UdpRelayLoses,
                         ::testing::Values(LossCase{Direction::ToTarget}, LossCase{Direction::ToClient}),
                         [](const ::testing::TestParamInfo<LossCase>& info)
                         { return nameOf(info.param.lossy); });

// Five 4-byte "lost" datagrams are sent each way, so each direction must count 5 dropped datagrams
// and 20 dropped bytes, all of them cut. After restore, one datagram must pass each way again.
TEST(UdpRelay, CutDropsBothWaysUntilRestored)
{
    RelayLink link;
    ASSERT_TRUE(link.isReady()) << link.relay->getError();
    const std::vector<Direction> directions = {Direction::ToTarget, Direction::ToClient};

    link.relay->cut();
    EXPECT_TRUE(link.relay->isCut());
    for (const Direction direction : directions)
    {
        SCOPED_TRACE(nameOf(direction));
        for (int index = 0; index < 5; ++index)
            ASSERT_TRUE(link.send(direction, "lost"));
        ASSERT_TRUE(link.waitUntilHandled(direction, 5));
        EXPECT_EQ(link.receive(direction, 100ms), std::nullopt);
        const UdpRelay::Counters counters = link.counters(direction);
        EXPECT_EQ(counters.cutDatagrams, 5u);
        EXPECT_EQ(counters.droppedDatagrams, 5u);
        EXPECT_EQ(counters.droppedBytes, 20u);
    }

    link.relay->restore();
    EXPECT_FALSE(link.relay->isCut());
    for (const Direction direction : directions)
    {
        SCOPED_TRACE(nameOf(direction));
        ASSERT_TRUE(link.send(direction, "back"));
        EXPECT_EQ(link.receive(direction), std::optional<std::string>("back"));
    }
}

// The one-argument setDelay applies the 1000 ms to the link, and the five datagrams sit queued
// when the cut comes. They must be counted as cut and dropped, and must never be delivered after
// restore.
TEST(UdpRelay, CutLosesDatagramsAlreadyOnTheirWay)
{
    RelayLink link;
    ASSERT_TRUE(link.isReady()) << link.relay->getError();
    link.relay->setDelay(1000ms);
    for (int index = 0; index < 5; ++index)
        ASSERT_TRUE(link.send(Direction::ToTarget, "late"));
    ASSERT_TRUE(link.waitUntilHandled(Direction::ToTarget, 5));
    ASSERT_EQ(link.counters(Direction::ToTarget).queuedDatagrams, 5u);

    link.relay->cut();
    ASSERT_TRUE(waitUntil([&] { return link.counters(Direction::ToTarget).cutDatagrams == 5; }));
    link.relay->restore();
    EXPECT_EQ(link.receive(Direction::ToTarget, 100ms), std::nullopt);
    const UdpRelay::Counters counters = link.counters(Direction::ToTarget);
    EXPECT_EQ(counters.droppedDatagrams, 5u);
    EXPECT_EQ(counters.queuedDatagrams, 0u);
}

struct QueueCase
{
    std::string name;
    std::size_t limit;
};

void PrintTo(const QueueCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.limit << " datagrams)";
}

class UdpRelayQueue : public ::testing::TestWithParam<QueueCase>
{
};

// The one-hour delay keeps every datagram queued. Of limit + 100 sent, exactly limit must wait in
// the queue and the 100 past it must be dropped as queue-full. With the Small limit, for example,
// 164 are sent, 64 are queued and 100 are dropped. sendNumbered counts queued datagrams as
// handled, so it returns once all have been taken in.
TEST_P(UdpRelayQueue, DropsWhatArrivesBeyondItsLimit)
{
    const std::size_t limit = GetParam().limit;
    RelayLink link(1, limit);
    ASSERT_TRUE(link.isReady()) << link.relay->getError();
    link.relay->setDelay(Direction::ToTarget, 1h);

    const std::size_t count = limit + 100;
    ASSERT_TRUE(sendNumbered(link, Direction::ToTarget, static_cast<int>(count)));
    const UdpRelay::Counters counters = link.counters(Direction::ToTarget);
    EXPECT_EQ(counters.queuedDatagrams, limit);
    EXPECT_EQ(counters.queueFullDatagrams, 100u);
    EXPECT_EQ(counters.droppedDatagrams, 100u);
    EXPECT_EQ(counters.forwardedDatagrams, 0u);
}

INSTANTIATE_TEST_SUITE_P(Limits, UdpRelayQueue,
                         ::testing::Values(QueueCase{"Small", 64},
                                           QueueCase{"Default", UdpRelay::DefaultQueueLimit}),
                         [](const ::testing::TestParamInfo<QueueCase>& info) { return info.param.name; });

// Ten datagrams sit queued in each direction behind a one-hour delay. Destroying the relay must
// take less than Slack, so shutdown must not wait for queued datagrams to fall due.
TEST(UdpRelay, StopsPromptlyWithDatagramsQueued)
{
    RelayLink link;
    ASSERT_TRUE(link.isReady()) << link.relay->getError();
    link.relay->setDelay(1h);
    for (const Direction direction : {Direction::ToTarget, Direction::ToClient})
    {
        for (int index = 0; index < 10; ++index)
            ASSERT_TRUE(link.send(direction, "queued"));
        ASSERT_TRUE(link.waitUntilHandled(direction, 10));
        ASSERT_EQ(link.counters(direction).queuedDatagrams, 10u);
    }

    const auto start = Clock::now();
    link.relay.reset();
    EXPECT_LT(Clock::now() - start, Slack);
}

} // namespace
