/*
 * Checks parseAddress against text a player might type, with 47001 passed as the port to use when
 * none is typed, and checks that localAddresses offers no loopback address. Each AddressCase pairs
 * the typed text with the expected host and port, or with an empty host when the text must be
 * refused. The instantiation turns every case into its own test, named after the case.
 */
#include "net/Address.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace kestrel::net
{
namespace
{

struct AddressCase
{
    const char* name;
    const char* typed;
    // Empty when the text must be refused.
    std::optional<std::string> host;
    // The expected port: 47001 wherever none is typed, since that is the default passed in. It is
    // ignored for refused cases.
    std::uint16_t port;
};

// Found by gtest through the argument type, so a failing case is shown by its name and typed text.
void PrintTo(const AddressCase& address, std::ostream* out)
{
    *out << address.name << " (\"" << address.typed << "\")";
}

class AddressTest : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(AddressTest, ParsesWhatAPlayerTypes)
{
    const auto parsed = parseAddress(GetParam().typed, 47001);
    // Asserting first ends the test before a refused case's empty host could be dereferenced
    // below.
    ASSERT_EQ(parsed.has_value(), GetParam().host.has_value());
    if (parsed)
    {
        EXPECT_EQ(parsed->host, *GetParam().host);
        EXPECT_EQ(parsed->port, GetParam().port);
    }
}

// Accepted cases cover the default and explicit ports, names, trimmed spaces and 65535 as the
// highest port. Refused cases cover port 0 and 65536, a port that is not a number, more than one
// colon (so "::1" too), spaces inside, path, option and shell characters, and an over-long name.
INSTANTIATE_TEST_SUITE_P(
    Typed, AddressTest,
    ::testing::Values(
        AddressCase{"Ipv4", "192.168.1.20", "192.168.1.20", 47001},
        AddressCase{"Ipv4WithPort", "192.168.1.20:47002", "192.168.1.20", 47002},
        AddressCase{"Name", "living-room.local", "living-room.local", 47001},
        AddressCase{"SpacesAround", "  localhost:9 ", "localhost", 9},
        AddressCase{"HighestPort", "h:65535", "h", 65535}, AddressCase{"Empty", "", std::nullopt, 0},
        AddressCase{"OnlyPort", ":47001", std::nullopt, 0}, AddressCase{"PortZero", "h:0", std::nullopt, 0},
        AddressCase{"PortTooHigh", "h:65536", std::nullopt, 0},
        AddressCase{"PortNotANumber", "h:http", std::nullopt, 0},
        AddressCase{"EmptyPort", "h:", std::nullopt, 0}, AddressCase{"TwoColons", "h:1:2", std::nullopt, 0},
        AddressCase{"Ipv6", "::1", std::nullopt, 0}, AddressCase{"SpaceInside", "my host", std::nullopt, 0},
        AddressCase{"PathLike", "../etc/passwd", std::nullopt, 0},
        AddressCase{"OptionLike", "-x", std::nullopt, 0}, AddressCase{"Shell", "h;rm", std::nullopt, 0},
        AddressCase{"TooLong",
                    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                    std::nullopt, 0}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

TEST(LocalAddresses, LeaveOutTheLoopback)
{
    // rfind from position 0 finds only a prefix, so any address starting with "127." fails. An
    // empty list passes.
    for (const std::string& address : localAddresses())
        EXPECT_NE(address.rfind("127.", 0), 0u) << address;
}

} // namespace
} // namespace kestrel::net
