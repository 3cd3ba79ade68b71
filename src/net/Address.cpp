/*
 * Turns what a player types into a host and port, and lists this machine's IPv4 addresses.
 * parseAddress trims spaces and tabs, splits at the first colon, takes the port through parsePort
 * or keeps the default, and only then checks the host's characters and length. localAddresses
 * walks the system's interface list once and frees it before returning.
 */
#include "net/Address.h"

#include <algorithm>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace kestrel::net
{
namespace
{

constexpr std::size_t MaxHostLength = 253;

bool isHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

// Five digits at most keeps value far from overflowing before the range check; leading zeros pass,
// so "00080" gives 80, while "65536" passes the length test and is refused by the range.
std::optional<std::uint16_t> parsePort(std::string_view text)
{
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    unsigned value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::optional<Address> parseAddress(std::string_view text, std::uint16_t defaultPort)
{
    text = trim(text);
    Address address;
    address.port = defaultPort;
    // Only the first colon splits, so "a:1:2" hands "1:2" to parsePort, whose colon refuses it;
    // ":80" leaves an empty host, refused below.
    const std::size_t colon = text.find(':');
    std::string_view host = text.substr(0, colon);
    if (colon != std::string_view::npos)
    {
        const auto port = parsePort(text.substr(colon + 1));
        if (!port)
            return std::nullopt;
        address.port = *port;
    }
    if (host.empty() || host.size() > MaxHostLength || host.front() == '-' ||
        !std::all_of(host.begin(), host.end(), isHostCharacter))
        return std::nullopt;
    address.host = std::string(host);
    return address;
}

std::vector<std::string> localAddresses()
{
    std::vector<std::string> addresses;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return addresses;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next)
    {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (ntohl(ipv4->sin_addr.s_addr) >> 24 == 127)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text))
            addresses.emplace_back(text);
    }
    freeifaddrs(interfaces);
    return addresses;
}

} // namespace kestrel::net
