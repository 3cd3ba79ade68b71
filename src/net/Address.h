#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::net
{

struct Address
{
    std::string host;
    std::uint16_t port = 0;
};

// "ADDRESS" or "ADDRESS:PORT", as a player types it: a host name or an IPv4 address (letters,
// digits, dots and dashes, at most 253 of them) and a port from 1 to 65535, else defaultPort.
// Spaces around it are ignored; anything else is refused.
std::optional<Address> parseAddress(std::string_view text, std::uint16_t defaultPort);

// A port as typed: digits only, 1 to 65535.
std::optional<std::uint16_t> parsePort(std::string_view text);

// This machine's IPv4 addresses other than the loopback one, for a host to tell a guest.
std::vector<std::string> localAddresses();

} // namespace kestrel::net
