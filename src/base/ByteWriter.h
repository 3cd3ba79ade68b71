#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrel
{

// Bytes in a fixed order whatever the machine: integers little-endian, floats as their IEEE bits.
// What the network messages, the simulation checksum and the level files' hash are built from, so
// that two games agree on every byte.
class ByteWriter
{
public:
    void writeUnsigned(std::uint64_t value, int byteCount);
    void writeU8(std::uint8_t value) { m_bytes.push_back(value); }
    void writeU16(std::uint16_t value) { writeUnsigned(value, 2); }
    void writeU32(std::uint32_t value) { writeUnsigned(value, 4); }
    void writeU64(std::uint64_t value) { writeUnsigned(value, 8); }
    void writeInt(int value) { writeU32(static_cast<std::uint32_t>(value)); }
    void writeBool(bool value) { writeU8(value ? 1 : 0); }
    void writeFloat(float value);
    void writeBytes(std::string_view bytes);
    // The length in four bytes, then the bytes.
    void writeString(std::string_view text);

    const std::vector<std::uint8_t>& getBytes() const { return m_bytes; }
    // Hands the bytes over without a copy; the writer starts again empty.
    std::vector<std::uint8_t> takeBytes();
    std::size_t size() const { return m_bytes.size(); }
    // One allocation for a message whose largest size is known.
    void reserve(std::size_t byteCount) { m_bytes.reserve(byteCount); }
    // Keeps the buffer's memory for the next message.
    void clear() { m_bytes.clear(); }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace kestrel
