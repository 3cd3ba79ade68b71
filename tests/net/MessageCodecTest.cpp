/*
 * Checks the message codec against exact wire bytes. Each WireCases entry is encoded and compared
 * byte for byte, decoded back, cut to every shorter prefix, and given one extra trailing byte.
 * Each FaultCases entry is a hand-made input that decode must refuse with one status and report a
 * given version byte. The tables show the layout: a protocol version byte, a type byte, then fixed
 * fields with the low byte first, and each Hello string sent as a length byte followed by
 * printable ASCII. Further tests cover how encode cuts or marks over-long or unprintable text and
 * how describe phrases each status.
 */
#include "net/MessageCodec.h"

#include "support/TestName.h"

#include <cctype>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace kestrel::net;

namespace kestrel::net
{
// Found by gtest next to the type, so that failures name the status.
void PrintTo(DecodeStatus status, std::ostream* out)
{
    *out << describe(status);
}
} // namespace kestrel::net

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Field maxima, so the "most" cases fill every byte of their field with 0xFF.
constexpr std::uint32_t MaxU32 = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t MaxU64 = std::numeric_limits<std::uint64_t>::max();

// Takes the left side by value and appends to that copy, so cases read as head plus payload; e.g.
// HelloHead + Bytes{0} + EightBytes gives 6 + 1 + 8 = 15 bytes.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One byte per char with no length prefix; each case writes the length byte in front itself.
Bytes textBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Every printable character once, cut to the longest game version.
const std::string LongestVersion = " !\"#$%&'()*+,-./0123456789:;<=>?";
// Every printable character from the backquote to the tilde, 31 of them, so with LongestVersion
// (codes 32 to 63) and LongestLevelName (64 to 95) every code from 32 to 126 goes over the wire at
// least once.
const std::string LastPrintables = "`abcdefghijklmnopqrstuvwxyz{|}~";
// Forty characters: the longest level name.
const std::string LongestLevelName = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_ Gorge!!";

using kestrel::test::toTestName;

// Renders a message for failure output; std::visit calls the operator() matching the alternative
// the variant holds, so every message type needs an overload here or the call does not compile.
std::string show(const Message& message)
{
    struct Shower
    {
        std::string operator()(const Hello& m) const
        {
            // The 64-bit hash and fingerprint are printed in decimal, so a byte-order slip shows
            // as a very different number.
            return "Hello{magic " + std::to_string(m.magic) + ", \"" + m.gameVersion + "\", hash " +
                   std::to_string(m.simulationHash) + ", fingerprint " +
                   std::to_string(m.simulationFingerprint) + ", level \"" + m.levelName + "\"}";
        }
        std::string operator()(const Start& m) const
        {
            return "Start{seed " + std::to_string(m.seed) + ", delay " + std::to_string(m.inputDelay) + "}";
        }
        std::string operator()(const Input& m) const
        {
            return "Input{step " + std::to_string(m.step) + ", actions " + std::to_string(m.actions) + "}";
        }
        std::string operator()(const Checksum& m) const
        {
            return "Checksum{step " + std::to_string(m.step) + ", value " + std::to_string(m.value) + "}";
        }
        std::string operator()(const Ping& m) const { return "Ping{" + std::to_string(m.sequence) + "}"; }
        std::string operator()(const Pong& m) const { return "Pong{" + std::to_string(m.sequence) + "}"; }
        std::string operator()(const MatchEnd& m) const
        {
            return "MatchEnd{step " + std::to_string(m.step) + ", value " + std::to_string(m.value) + "}";
        }
        std::string operator()(const Rematch&) const { return "Rematch{}"; }
    };
    return std::visit(Shower{}, message);
}

// One round-trip case: a message, the exact bytes encode must give for it, and a free-text name
// that also becomes the gtest parameter name.
struct WireCase
{
    std::string name;
    Message message;
    Bytes bytes;
};

// Found by gtest for WireCase, so a failing case prints its name, message and size instead of raw
// memory.
void PrintTo(const WireCase& c, std::ostream* out)
{
    *out << c.name << ": " << show(c.message) << " in " << c.bytes.size() << " bytes";
}

// Each type at both ends of its fields' ranges, with its exact bytes on the wire.
const WireCase WireCases[] = {
    {"hello shortest", Hello{Magic, "", 0, 0, ""}, Bytes{2, 1, 0x57, 0x42, 0x54, 0x4E, 0} + Bytes(17, 0)},
    {"hello longest version and level name", Hello{Magic, LongestVersion, MaxU64, MaxU64, LongestLevelName},
     Bytes{2, 1, 0x57, 0x42, 0x54, 0x4E, 32} + textBytes(LongestVersion) + Bytes(16, 0xFF) + Bytes{40} +
         textBytes(LongestLevelName)},
    {"hello last printables",
     Hello{Magic, LastPrintables, 0x0102030405060708, 0x1112131415161718, LastPrintables},
     Bytes{2, 1, 0x57, 0x42, 0x54, 0x4E, 31} + textBytes(LastPrintables) + Bytes{8, 7, 6, 5, 4, 3, 2, 1} +
         Bytes{0x18, 0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11, 31} + textBytes(LastPrintables)},
    {"start least", Start{0, 1}, Bytes{2, 2, 0, 0, 0, 0, 1}},
    {"start most", Start{MaxU32, MaxInputDelay}, Bytes{2, 2, 0xFF, 0xFF, 0xFF, 0xFF, 10}},
    {"start byte order", Start{0x04030201, 5}, Bytes{2, 2, 1, 2, 3, 4, 5}},
    {"input nothing pressed", Input{0, 0}, Bytes{2, 3, 0, 0, 0, 0, 0}},
    {"input first action", Input{0x04030201, 0b01}, Bytes{2, 3, 1, 2, 3, 4, 1}},
    {"input second action", Input{7, 0b10}, Bytes{2, 3, 7, 0, 0, 0, 2}},
    {"input both at the last step", Input{MaxU32, AllActions}, Bytes{2, 3, 0xFF, 0xFF, 0xFF, 0xFF, 3}},
    {"checksum zero", Checksum{0, 0}, Bytes{2, 4} + Bytes(12, 0)},
    {"checksum most", Checksum{MaxU32, MaxU64}, Bytes{2, 4} + Bytes(12, 0xFF)},
    {"checksum byte order", Checksum{0x04030201, 0x0C0B0A0908070605},
     Bytes{2, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"ping zero", Ping{0}, Bytes{2, 5, 0, 0, 0, 0}},
    {"ping most", Ping{MaxU32}, Bytes{2, 5, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"pong byte order", Pong{0x04030201}, Bytes{2, 6, 1, 2, 3, 4}},
    {"pong most", Pong{MaxU32}, Bytes{2, 6, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"match end zero", MatchEnd{0, 0}, Bytes{2, 7} + Bytes(12, 0)},
    {"match end byte order", MatchEnd{0x04030201, 0x0C0B0A0908070605},
     Bytes{2, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"rematch", Rematch{}, Bytes{2, 8}},
};

// Empty fixture; each TEST_P below runs once for every WireCases entry.
class MessageWire : public ::testing::TestWithParam<WireCase>
{
};

// Checks both directions; e.g. Start{0x04030201, 5} must encode to 2, 2, 1, 2, 3, 4, 5: version,
// type, the seed low byte first, then the delay byte.
TEST_P(MessageWire, EncodesToItsBytesAndDecodesBack)
{
    const WireCase& c = GetParam();
    EXPECT_EQ(encode(c.message), c.bytes);
    const DecodeResult result = decode(c.bytes.data(), c.bytes.size());
    // ASSERT rather than EXPECT, so a failed decode stops before the message comparison below.
    ASSERT_EQ(result.status, DecodeStatus::Ok) << describe(result.status);
    // decode reports the version byte it read, which must be the one encode wrote.
    EXPECT_EQ(result.versionSeen, ProtocolVersion);
    EXPECT_TRUE(result.message == c.message) << show(result.message);
}

// A cut at any point, including the middle of a field or of a string, must read as Truncated
// rather than Malformed; e.g. the 24-byte shortest Hello is tried at 0 through 23 bytes.
TEST_P(MessageWire, EveryShorterPrefixIsTruncated)
{
    const Bytes& bytes = GetParam().bytes;
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        const DecodeResult result = decode(bytes.data(), size);
        EXPECT_EQ(result.status, DecodeStatus::Truncated) << size << " bytes: " << describe(result.status);
        // With zero bytes there is no version byte to report, so versionSeen is checked only from
        // the first byte on.
        if (size > 0)
        {
            EXPECT_EQ(result.versionSeen, ProtocolVersion) << size << " bytes";
        }
    }
}

// decode needs the input to end exactly where the message ends: one extra byte of any value turns
// a valid message into Malformed.
TEST_P(MessageWire, AnyTrailingByteIsMalformed)
{
    for (std::uint8_t trailing : {0x00, 0x01, 0xFF})
    {
        // The case's bytes are copied and the trailing byte appended to the copy, so the table
        // entry is left as it is for the other tests.
        const Bytes bytes = GetParam().bytes + Bytes{trailing};
        EXPECT_EQ(decode(bytes.data(), bytes.size()).status, DecodeStatus::Malformed) << int{trailing};
    }
}

// Each generated test is named from its case's name through toTestName.
INSTANTIATE_TEST_SUITE_P(Messages, MessageWire, ::testing::ValuesIn(WireCases),
                         [](const ::testing::TestParamInfo<WireCase>& info)
                         { return toTestName(info.param.name); });

// One refused input: the status decode must give and the versionSeen it must report, 0 where
// decode gives none.
struct FaultCase
{
    std::string name;
    Bytes bytes;
    DecodeStatus status;
    std::uint8_t versionSeen;
};

void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.name << ": " << c.bytes.size() << " bytes read as \"" << describe(c.status) << "\"";
}

// Version, Hello type and the four magic bytes, so the Hello faults below add only the parts under
// test.
const Bytes HelloHead{2, 1, 0x57, 0x42, 0x54, 0x4E};
// Eight filler bytes, the size of one 64-bit hash or fingerprint field.
const Bytes EightBytes(8, 0x11);

// The statuses fix the order of decode's checks. Size comes first: an input over MaxMessageSize is
// Oversized with versionSeen 0, whatever its first byte. A single byte of either version is only
// Truncated. From two bytes on, the version is checked before the type, then the fields in order.
// A bad magic, a string length above its limit, or a character outside 32 to 126 is Malformed even
// when the rest of the message is missing.
const FaultCase FaultCases[] = {
    {"nothing", {}, DecodeStatus::Truncated, 0},
    {"version alone", {2}, DecodeStatus::Truncated, 2},
    {"other version alone", {1}, DecodeStatus::Truncated, 1},
    {"one byte past the largest", Bytes{2, 5, 0, 0, 0, 0} + Bytes(MaxMessageSize - 5, 0),
     DecodeStatus::Oversized, 0},
    {"largest size with trailing bytes", Bytes{2, 5, 0, 0, 0, 0} + Bytes(MaxMessageSize - 6, 0),
     DecodeStatus::Malformed, 2},
    {"oversized even with another version", Bytes(MaxMessageSize + 1, 9), DecodeStatus::Oversized, 0},
    {"version zero", {0, 5, 0, 0, 0, 0}, DecodeStatus::WrongVersion, 0},
    {"version one", {1, 5, 0, 0, 0, 0}, DecodeStatus::WrongVersion, 1},
    {"version 255 of an unknown type", {255, 200}, DecodeStatus::WrongVersion, 255},
    {"version one with nothing after the type", {1, 3}, DecodeStatus::WrongVersion, 1},
    {"version one hello of the first protocol", Bytes{1, 1, 0x57, 0x42, 0x54, 0x4E, 0} + Bytes(8, 0),
     DecodeStatus::WrongVersion, 1},
    {"type zero", {2, 0, 0, 0, 0, 0}, DecodeStatus::UnknownType, 2},
    {"type nine", {2, 9, 0, 0, 0, 0}, DecodeStatus::UnknownType, 2},
    {"type 255 alone", {2, 255}, DecodeStatus::UnknownType, 2},
    {"magic one off", Bytes{2, 1, 0x58, 0x42, 0x54, 0x4E, 0} + EightBytes, DecodeStatus::Malformed, 2},
    {"magic big-endian", Bytes{2, 1, 0x4E, 0x54, 0x42, 0x57, 0} + EightBytes, DecodeStatus::Malformed, 2},
    {"magic wrong and cut short", {2, 1, 0, 0, 0, 0}, DecodeStatus::Malformed, 2},
    {"version below space", HelloHead + Bytes{3, 'a', 31, 'b'} + EightBytes, DecodeStatus::Malformed, 2},
    {"version with delete", HelloHead + Bytes{1, 127} + EightBytes, DecodeStatus::Malformed, 2},
    {"version with a high byte", HelloHead + Bytes{2, 'a', 0xC3} + EightBytes, DecodeStatus::Malformed, 2},
    {"version with a zero byte", HelloHead + Bytes{2, 0, 'a'} + EightBytes, DecodeStatus::Malformed, 2},
    {"version 33 long", HelloHead + Bytes{33} + Bytes(33, 'v') + EightBytes, DecodeStatus::Malformed, 2},
    {"version length 255 and nothing after", HelloHead + Bytes{255}, DecodeStatus::Malformed, 2},
    {"version shorter than its length", HelloHead + Bytes{5, 'a', 'b', 'c'}, DecodeStatus::Truncated, 2},
    {"version longer than its length",
     HelloHead + Bytes{1, 'a', 'b'} + Bytes(7, 0x11) + EightBytes + Bytes{0, 0x11}, DecodeStatus::Malformed,
     2},
    {"hello without its fingerprint", HelloHead + Bytes{0} + EightBytes, DecodeStatus::Truncated, 2},
    {"no level name", HelloHead + Bytes{1, 'a'} + EightBytes + EightBytes, DecodeStatus::Truncated, 2},
    {"level name 41 long", HelloHead + Bytes{0} + EightBytes + EightBytes + Bytes{41} + Bytes(41, 'n'),
     DecodeStatus::Malformed, 2},
    {"level name with a line feed", HelloHead + Bytes{0} + EightBytes + EightBytes + Bytes{2, 'a', '\n'},
     DecodeStatus::Malformed, 2},
    {"level name shorter than its length", HelloHead + Bytes{0} + EightBytes + EightBytes + Bytes{3, 'a'},
     DecodeStatus::Truncated, 2},
    {"input delay zero", {2, 2, 0, 0, 0, 0, 0}, DecodeStatus::Malformed, 2},
    {"input delay eleven", {2, 2, 0, 0, 0, 0, 11}, DecodeStatus::Malformed, 2},
    {"input delay 255", {2, 2, 0, 0, 0, 0, 255}, DecodeStatus::Malformed, 2},
    {"actions bit two", {2, 3, 0, 0, 0, 0, 4}, DecodeStatus::Malformed, 2},
    {"actions bit seven with both actions", {2, 3, 0, 0, 0, 0, 0x83}, DecodeStatus::Malformed, 2},
    {"actions all bits", {2, 3, 0, 0, 0, 0, 0xFF}, DecodeStatus::Malformed, 2},
};

class MessageFault : public ::testing::TestWithParam<FaultCase>
{
};

// Checks status and versionSeen together. The Ping head of 6 bytes plus MaxMessageSize - 6 zeros
// is exactly MaxMessageSize long, so it passes the size check and fails only on its trailing
// bytes. With MaxMessageSize - 5 zeros it is one byte over and Oversized.
TEST_P(MessageFault, IsRefusedWithItsStatus)
{
    const FaultCase& c = GetParam();
    const DecodeResult result = decode(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(result.status, c.status) << describe(result.status);
    EXPECT_EQ(result.versionSeen, c.versionSeen);
}

INSTANTIATE_TEST_SUITE_P(Faults, MessageFault, ::testing::ValuesIn(FaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info)
                         { return toTestName(info.param.name); });

// A 300-character version is sent as its first MaxGameVersionLength characters.
TEST(MessageCodec, EncodeCutsAnOverlongVersionToTheLongestThatDecodes)
{
    const Message hello = Hello{Magic, std::string(300, 'x'), 5, 6, ""};
    const Bytes bytes = encode(hello);
    // Version and type 2, magic 4, length byte 1, the cut version, hash and fingerprint 8 each,
    // and 1 for the empty level name's length byte.
    EXPECT_EQ(bytes.size(), 2u + 4u + 1u + MaxGameVersionLength + 8u + 8u + 1u);
    const DecodeResult result = decode(bytes.data(), bytes.size());
    ASSERT_EQ(result.status, DecodeStatus::Ok);
    EXPECT_TRUE(result.message == Message(Hello{Magic, std::string(MaxGameVersionLength, 'x'), 5, 6, ""}))
        << show(result.message);
}

// A level's name is the designer's own: what the wire cannot carry is marked, never refused.
TEST(MessageCodec, EncodeCutsAnOverlongLevelNameAndMarksWhatIsNotPrintableAscii)
{
    const Bytes bytes = encode(Hello{Magic, "1", 5, 6,
                                     "\xC5\x81\xC3\xB3"
                                     "d\tz" +
                                         std::string(100, 'x')});
    const DecodeResult result = decode(bytes.data(), bytes.size());
    ASSERT_EQ(result.status, DecodeStatus::Ok);
    EXPECT_TRUE(result.message == Message(Hello{Magic, "1", 5, 6, "????d?z" + std::string(33, 'x')}))
        << show(result.message);
}

TEST(MessageCodec, EncodesRefusedValuesAsGivenSoThePeerCanNameThem)
{
    // encode does not check the actions mask: bit seven goes out as 0x80, and only decode refuses
    // it, as Malformed.
    const Bytes bytes = encode(Input{9, 0x80});
    EXPECT_EQ(bytes, (Bytes{2, 3, 9, 0, 0, 0, 0x80}));
    EXPECT_EQ(decode(bytes.data(), bytes.size()).status, DecodeStatus::Malformed);
}

// Every status must have a phrase that begins with "the message " and differs from every other.
TEST(MessageCodec, EveryStatusHasItsOwnPhrase)
{
    EXPECT_STREQ(describe(DecodeStatus::Truncated), "the message was cut short");
    std::set<std::string> phrases;
    for (DecodeStatus status :
         {DecodeStatus::Ok, DecodeStatus::Truncated, DecodeStatus::Oversized, DecodeStatus::UnknownType,
          DecodeStatus::WrongVersion, DecodeStatus::Malformed})
    {
        const std::string phrase = describe(status);
        // rfind from position 0 returns 0 only when the phrase starts with the prefix.
        EXPECT_EQ(phrase.rfind("the message ", 0), 0u) << phrase;
        // set::insert returns false in second when the same phrase was already inserted.
        EXPECT_TRUE(phrases.insert(phrase).second) << phrase;
    }
}

} // namespace
