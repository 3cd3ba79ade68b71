#include "net/MessageCodec.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

namespace kestrel::net
{

namespace
{

// A Hello with the longest game version.
constexpr std::size_t LargestMessage = 2 + 4 + 1 + MaxGameVersionLength + 8;
static_assert(LargestMessage <= MaxMessageSize);

class Writer
{
public:
    explicit Writer(MessageType type)
    {
        m_bytes.reserve(LargestMessage);
        m_bytes.push_back(ProtocolVersion);
        m_bytes.push_back(static_cast<std::uint8_t>(type));
    }

    void u8(std::uint8_t value) { m_bytes.push_back(value); }

    void u32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    void u64(std::uint64_t value)
    {
        for (int shift = 0; shift < 64; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    void text(const std::string& value)
    {
        const std::size_t length = std::min(value.size(), MaxGameVersionLength);
        u8(static_cast<std::uint8_t>(length));
        m_bytes.insert(m_bytes.end(), value.begin(), value.begin() + static_cast<std::ptrdiff_t>(length));
    }

    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Reads fields front to back; once a read runs past the end every later read fails too.
class Reader
{
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool u8(std::uint8_t& value)
    {
        if (m_size - m_offset < 1)
            return false;
        value = m_data[m_offset++];
        return true;
    }

    bool u32(std::uint32_t& value)
    {
        if (m_size - m_offset < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{m_data[m_offset++]} << (8 * i);
        return true;
    }

    bool u64(std::uint64_t& value)
    {
        if (m_size - m_offset < 8)
            return false;
        value = 0;
        for (int i = 0; i < 8; ++i)
            value |= std::uint64_t{m_data[m_offset++]} << (8 * i);
        return true;
    }

    bool hasBytes(std::size_t length) const { return m_size - m_offset >= length; }
    const std::uint8_t* current() const { return m_data + m_offset; }
    void skip(std::size_t length) { m_offset += length; }

    bool atEnd() const { return m_offset == m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

bool isPrintable(std::uint8_t character)
{
    return character >= 32 && character <= 126;
}

DecodeStatus readHello(Reader& reader, Hello& hello)
{
    if (!reader.u32(hello.magic))
        return DecodeStatus::Truncated;
    if (hello.magic != Magic)
        return DecodeStatus::Malformed;
    std::uint8_t length = 0;
    if (!reader.u8(length))
        return DecodeStatus::Truncated;
    if (length > MaxGameVersionLength)
        return DecodeStatus::Malformed;
    if (!reader.hasBytes(length))
        return DecodeStatus::Truncated;
    const std::uint8_t* characters = reader.current();
    if (!std::all_of(characters, characters + length, isPrintable))
        return DecodeStatus::Malformed;
    hello.gameVersion.assign(reinterpret_cast<const char*>(characters), length);
    reader.skip(length);
    if (!reader.u64(hello.simulationHash))
        return DecodeStatus::Truncated;
    return DecodeStatus::Ok;
}

DecodeStatus readStart(Reader& reader, Start& start)
{
    if (!reader.u32(start.seed) || !reader.u8(start.inputDelay))
        return DecodeStatus::Truncated;
    if (start.inputDelay < 1 || start.inputDelay > MaxInputDelay)
        return DecodeStatus::Malformed;
    return DecodeStatus::Ok;
}

DecodeStatus readInput(Reader& reader, Input& input)
{
    if (!reader.u32(input.step) || !reader.u8(input.actions))
        return DecodeStatus::Truncated;
    if ((input.actions & ~AllActions) != 0)
        return DecodeStatus::Malformed;
    return DecodeStatus::Ok;
}

DecodeStatus readChecksum(Reader& reader, Checksum& checksum)
{
    if (!reader.u32(checksum.step) || !reader.u64(checksum.value))
        return DecodeStatus::Truncated;
    return DecodeStatus::Ok;
}

template<typename Sequenced>
DecodeStatus readSequence(Reader& reader, Sequenced& message)
{
    return reader.u32(message.sequence) ? DecodeStatus::Ok : DecodeStatus::Truncated;
}

// Reads the payload of one type into a fresh message of that type.
template<typename Payload, typename ReadPayload>
DecodeStatus readPayload(Reader& reader, DecodeResult& result, ReadPayload readFields)
{
    Payload payload;
    const DecodeStatus status = readFields(reader, payload);
    if (status != DecodeStatus::Ok)
        return status;
    if (!reader.atEnd())
        return DecodeStatus::Malformed;
    result.message = std::move(payload);
    return DecodeStatus::Ok;
}

} // namespace

std::vector<std::uint8_t> encode(const Message& message)
{
    return std::visit(
        [](const auto& payload)
        {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, Hello>)
            {
                Writer writer(MessageType::Hello);
                writer.u32(payload.magic);
                writer.text(payload.gameVersion);
                writer.u64(payload.simulationHash);
                return writer.take();
            }
            else if constexpr (std::is_same_v<Payload, Start>)
            {
                Writer writer(MessageType::Start);
                writer.u32(payload.seed);
                writer.u8(payload.inputDelay);
                return writer.take();
            }
            else if constexpr (std::is_same_v<Payload, Input>)
            {
                Writer writer(MessageType::Input);
                writer.u32(payload.step);
                writer.u8(payload.actions);
                return writer.take();
            }
            else if constexpr (std::is_same_v<Payload, Checksum>)
            {
                Writer writer(MessageType::Checksum);
                writer.u32(payload.step);
                writer.u64(payload.value);
                return writer.take();
            }
            else if constexpr (std::is_same_v<Payload, Ping>)
            {
                Writer writer(MessageType::Ping);
                writer.u32(payload.sequence);
                return writer.take();
            }
            else
            {
                static_assert(std::is_same_v<Payload, Pong>, "every message type is written");
                Writer writer(MessageType::Pong);
                writer.u32(payload.sequence);
                return writer.take();
            }
        },
        message);
}

DecodeResult decode(const std::uint8_t* data, std::size_t size)
{
    DecodeResult result;
    if (size > MaxMessageSize)
    {
        result.status = DecodeStatus::Oversized;
        return result;
    }
    Reader reader(data, size);
    std::uint8_t type = 0;
    if (!reader.u8(result.versionSeen) || !reader.u8(type))
    {
        result.status = DecodeStatus::Truncated;
        return result;
    }
    if (result.versionSeen != ProtocolVersion)
    {
        result.status = DecodeStatus::WrongVersion;
        return result;
    }
    switch (static_cast<MessageType>(type))
    {
    case MessageType::Hello:
        result.status = readPayload<Hello>(reader, result, readHello);
        break;
    case MessageType::Start:
        result.status = readPayload<Start>(reader, result, readStart);
        break;
    case MessageType::Input:
        result.status = readPayload<Input>(reader, result, readInput);
        break;
    case MessageType::Checksum:
        result.status = readPayload<Checksum>(reader, result, readChecksum);
        break;
    case MessageType::Ping:
        result.status = readPayload<Ping>(reader, result, readSequence<Ping>);
        break;
    case MessageType::Pong:
        result.status = readPayload<Pong>(reader, result, readSequence<Pong>);
        break;
    default:
        result.status = DecodeStatus::UnknownType;
        break;
    }
    return result;
}

const char* describe(DecodeStatus status)
{
    switch (status)
    {
    case DecodeStatus::Ok:
        return "the message was read";
    case DecodeStatus::Truncated:
        return "the message was cut short";
    case DecodeStatus::Oversized:
        return "the message is larger than any the game sends";
    case DecodeStatus::UnknownType:
        return "the message is of a kind the game does not know";
    case DecodeStatus::WrongVersion:
        return "the message comes from a game of another protocol version";
    case DecodeStatus::Malformed:
        return "the message holds values the game never sends";
    }
    return "the message could not be read";
}

} // namespace kestrel::net
