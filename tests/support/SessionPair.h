#pragma once

#include "net/OnlineSession.h"

#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kestrel::test
{

// A UDP port nobody listens on right now.
inline std::uint16_t freeUdpPort()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// A host and a guest on the loopback, served in turns as two games' frames would serve them.
struct SessionPair
{
    using Clock = net::OnlineSession::Clock;

    // Both start; false when either could not.
    bool start(const net::GameIdentity& hostGame, const net::GameIdentity& guestGame, std::uint32_t seed = 77)
    {
        const std::uint16_t port = freeUdpPort();
        return host.host(port, hostGame, seed, Clock::now()) &&
               guest.join("127.0.0.1", port, guestGame, Clock::now());
    }

    // Serves both, and runs `each` between, until the condition holds; false after five seconds.
    bool serveUntil(const std::function<bool()>& condition, const std::function<void()>& each = {})
    {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline)
        {
            host.update(Clock::now());
            guest.update(Clock::now());
            if (each)
                each();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    bool bothPlaying() const
    {
        return host.getPhase() == net::OnlineSession::Phase::Playing &&
               guest.getPhase() == net::OnlineSession::Phase::Playing;
    }

    net::OnlineSession host;
    net::OnlineSession guest;
};

} // namespace kestrel::test
