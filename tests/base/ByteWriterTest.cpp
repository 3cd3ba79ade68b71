/*
 * Checks that ByteWriter lays out integers little-endian whatever the machine, writes a string as
 * a four-byte length followed by its bytes, and is left empty after clear and after takeBytes.
 */
#include "base/ByteWriter.h"

#include <gtest/gtest.h>

namespace kestrel
{
namespace
{

using Bytes = std::vector<std::uint8_t>;

TEST(ByteWriter, IntegersAreLittleEndianWhateverTheMachine)
{
    ByteWriter out;
    out.writeU8(0xab);
    out.writeU16(0x1234);
    out.writeU32(0xdeadbeef);
    out.writeInt(-2);
    // 0x1234 comes out low byte first as 34 12, and -2 is four bytes of two's complement, fe ff ff
    // ff.
    EXPECT_EQ(out.getBytes(), (Bytes{0xab, 0x34, 0x12, 0xef, 0xbe, 0xad, 0xde, 0xfe, 0xff, 0xff, 0xff}));
}

TEST(ByteWriter, FloatsAreTheirBitsAndStringsTheirLengthFirst)
{
    ByteWriter out;
    out.writeFloat(1.0f);
    out.writeString("ab");
    out.writeBool(true);
    // The string is its length 2 in four bytes, then 'a' and 'b' with no terminator; true takes a
    // single byte 1.
    EXPECT_EQ(out.getBytes(), (Bytes{0x00, 0x00, 0x80, 0x3f, 2, 0, 0, 0, 'a', 'b', 1}));
    out.clear();
    EXPECT_EQ(out.size(), 0u);
}

TEST(ByteWriter, TakingTheBytesLeavesTheWriterEmptyForTheNext)
{
    ByteWriter out;
    out.reserve(8);
    out.writeU16(0x0201);
    // reserve adds no bytes, so only the two bytes written come out.
    EXPECT_EQ(out.takeBytes(), (Bytes{0x01, 0x02}));
    EXPECT_EQ(out.size(), 0u);
    out.writeU8(7);
    EXPECT_EQ(out.takeBytes(), (Bytes{7}));
}

} // namespace
} // namespace kestrel
