/*
 * Appends values to one byte vector in a fixed order: integers low byte first, floats as their raw
 * 32 bits, strings after a four-byte length.
 */
#include "base/ByteWriter.h"

#include <cstring>
#include <utility>

namespace kestrel
{

void ByteWriter::writeUnsigned(std::uint64_t value, int byteCount)
{
    // E.g. 0x0102 with two bytes gives 02 then 01; bytes above byteCount are dropped.
    for (int i = 0; i < byteCount; ++i)
        m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteWriter::writeFloat(float value)
{
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value, "a float is 32 bits");
    std::memcpy(&bits, &value, sizeof bits);
    writeU32(bits);
}

void ByteWriter::writeBytes(std::string_view bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> ByteWriter::takeBytes()
{
    std::vector<std::uint8_t> bytes = std::move(m_bytes);
    // A moved-from vector is valid but unspecified, so clear makes the writer surely empty.
    m_bytes.clear();
    return bytes;
}

void ByteWriter::writeString(std::string_view text)
{
    writeU32(static_cast<std::uint32_t>(text.size()));
    writeBytes(text);
}

} // namespace kestrel
