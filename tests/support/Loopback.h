#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>

namespace kestrel::test
{

// 127.0.0.1:port, as the socket calls take an address.
inline sockaddr_in loopbackAddress(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

} // namespace kestrel::test
