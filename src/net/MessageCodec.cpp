/*
 * Turns each network message into bytes and back. encode writes the protocol version and type
 * byte, then that type's fields in a fixed order. decode first checks the size, the version and
 * the type byte. It then hands a forward-only Reader to one field reader per type, through
 * readPayload, which also refuses bytes left over after the last field. Each field is checked as
 * soon as it is read, so the returned status names the first fault met, and the message is filled
 * in only when everything passed.
 */
#include "net/MessageCodec.h"

#include "base/ByteWriter.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kestrel::net
{

namespace
{

// A Hello with the longest game version and level name.
constexpr std::size_t LargestMessage = 2 + 4 + 1 + MaxGameVersionLength + 8 + 8 + 1 + MaxLevelNameLength;
// Two header bytes, the 4-byte magic, a length byte and the longest version, two 8-byte numbers,
// and a length byte with the longest name. Checking this sum against MaxMessageSize means nothing
// encode writes can be refused by decode as Oversized.
static_assert(LargestMessage <= MaxMessageSize);

// The version and type every message starts with, and room for the largest message.
ByteWriter startMessage(MessageType type)
{
    ByteWriter out;
    // Reserving the largest size once means no message's writes have to grow the buffer part way
    // through.
    out.reserve(LargestMessage);
    out.writeU8(ProtocolVersion);
    out.writeU8(static_cast<std::uint8_t>(type));
    return out;
}

// A length byte and that many characters, cut to the longest game version.
void writeGameVersion(ByteWriter& out, std::string_view version)
{
    const std::size_t length = std::min(version.size(), MaxGameVersionLength);
    out.writeU8(static_cast<std::uint8_t>(length));
    out.writeBytes(version.substr(0, length));
}

// The same for a level's name, whose other characters (a name is the designer's own) become '?'.
void writeLevelName(ByteWriter& out, std::string_view name)
{
    // The name is cut before bytes are replaced, and each byte outside 32..126 becomes one '?', so
    // the length stays the cut length. Every byte of a non-ASCII character is replaced on its own,
    // which keeps the result within what decode's isPrintable check accepts.
    std::string shown(name.substr(0, std::min(name.size(), MaxLevelNameLength)));
    for (char& character : shown)
    {
        if (character < 32 || character > 126)
            character = '?';
    }
    out.writeU8(static_cast<std::uint8_t>(shown.size()));
    out.writeBytes(shown);
}

// Reads fields front to back; once a read runs past the end every later read fails too.
class Reader
{
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // Each read tests the bytes left before moving, so m_offset never passes m_size and the
    // subtraction cannot wrap. A failed read leaves the offset where it was.
    bool u8(std::uint8_t& value)
    {
        if (m_size - m_offset < 1)
            return false;
        value = m_data[m_offset++];
        return true;
    }

    // Little-endian: byte i is shifted by 8*i, so the bytes 01 02 00 00 give 0x0201, that is 513.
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

    // skip does no check of its own, so callers test hasBytes for the same length first, as
    // readHello does before each string.
    bool hasBytes(std::size_t length) const { return m_size - m_offset >= length; }
    const std::uint8_t* current() const { return m_data + m_offset; }
    void skip(std::size_t length) { m_offset += length; }

    // readPayload uses this to reject bytes that follow a message's last field.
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

// The fields are read in the order encode writes them. The magic is checked first, so bytes that
// are not a game's Hello are Malformed before any length is trusted. For each string, a length
// over its maximum is Malformed even when that many bytes follow; a length within the maximum but
// longer than the bytes left is Truncated.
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
    // The reads are joined with ||, so the first short read stops the rest and the whole group
    // reports Truncated.
    if (!reader.u64(hello.simulationHash) || !reader.u64(hello.simulationFingerprint) || !reader.u8(length))
        return DecodeStatus::Truncated;
    if (length > MaxLevelNameLength)
        return DecodeStatus::Malformed;
    if (!reader.hasBytes(length))
        return DecodeStatus::Truncated;
    characters = reader.current();
    if (!std::all_of(characters, characters + length, isPrintable))
        return DecodeStatus::Malformed;
    hello.levelName.assign(reinterpret_cast<const char*>(characters), length);
    reader.skip(length);
    return DecodeStatus::Ok;
}

DecodeStatus readStart(Reader& reader, Start& start)
{
    if (!reader.u32(start.seed) || !reader.u8(start.inputDelay))
        return DecodeStatus::Truncated;
    // An input delay of 0 or above MaxInputDelay is refused, so a decoded Start always carries a
    // delay between 1 and MaxInputDelay.
    if (start.inputDelay < 1 || start.inputDelay > MaxInputDelay)
        return DecodeStatus::Malformed;
    return DecodeStatus::Ok;
}

DecodeStatus readInput(Reader& reader, Input& input)
{
    if (!reader.u32(input.step) || !reader.u8(input.actions))
        return DecodeStatus::Truncated;
    // Any bit outside AllActions makes the Input Malformed. For example, if AllActions covered
    // only the low four bits, an actions byte of 0x10 would be refused.
    if ((input.actions & ~AllActions) != 0)
        return DecodeStatus::Malformed;
    return DecodeStatus::Ok;
}

// A step and a checksum: Checksum and MatchEnd.
template<typename StepValue>
DecodeStatus readStepValue(Reader& reader, StepValue& message)
{
    if (!reader.u32(message.step) || !reader.u64(message.value))
        return DecodeStatus::Truncated;
    return DecodeStatus::Ok;
}

// Rematch has no fields, but readPayload still requires the reader to be at the end. A Rematch
// longer than its two header bytes is therefore Malformed.
DecodeStatus readNothing(Reader&, Rematch&)
{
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
    // The payload is built apart and moved into result only once both its fields and the end check
    // pass, so a failed decode leaves result.message as it was default-constructed.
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
    // The generic lambda runs once per alternative of Message. The if constexpr chain picks that
    // type's field order, which must match its reader in decode.
    return std::visit(
        [](const auto& payload)
        {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, Hello>)
            {
                ByteWriter out = startMessage(MessageType::Hello);
                out.writeU32(payload.magic);
                writeGameVersion(out, payload.gameVersion);
                out.writeU64(payload.simulationHash);
                out.writeU64(payload.simulationFingerprint);
                writeLevelName(out, payload.levelName);
                return out.takeBytes();
            }
            else if constexpr (std::is_same_v<Payload, Start>)
            {
                ByteWriter out = startMessage(MessageType::Start);
                out.writeU32(payload.seed);
                out.writeU8(payload.inputDelay);
                return out.takeBytes();
            }
            else if constexpr (std::is_same_v<Payload, Input>)
            {
                ByteWriter out = startMessage(MessageType::Input);
                out.writeU32(payload.step);
                out.writeU8(payload.actions);
                return out.takeBytes();
            }
            else if constexpr (std::is_same_v<Payload, Checksum>)
            {
                ByteWriter out = startMessage(MessageType::Checksum);
                out.writeU32(payload.step);
                out.writeU64(payload.value);
                return out.takeBytes();
            }
            else if constexpr (std::is_same_v<Payload, Ping>)
            {
                ByteWriter out = startMessage(MessageType::Ping);
                out.writeU32(payload.sequence);
                return out.takeBytes();
            }
            else if constexpr (std::is_same_v<Payload, Pong>)
            {
                ByteWriter out = startMessage(MessageType::Pong);
                out.writeU32(payload.sequence);
                return out.takeBytes();
            }
            else if constexpr (std::is_same_v<Payload, MatchEnd>)
            {
                ByteWriter out = startMessage(MessageType::MatchEnd);
                out.writeU32(payload.step);
                out.writeU64(payload.value);
                return out.takeBytes();
            }
            else
            {
                // Reaching this branch with any type other than Rematch stops compilation. A
                // Message alternative with no branch above it therefore cannot go unencoded.
                static_assert(std::is_same_v<Payload, Rematch>, "every message type is written");
                return startMessage(MessageType::Rematch).takeBytes();
            }
        },
        message);
}

DecodeResult decode(const std::uint8_t* data, std::size_t size)
{
    DecodeResult result;
    // The size is checked before any byte is read, so an oversized buffer leaves versionSeen at 0.
    if (size > MaxMessageSize)
    {
        result.status = DecodeStatus::Oversized;
        return result;
    }
    Reader reader(data, size);
    std::uint8_t type = 0;
    // versionSeen is kept even when it differs from ProtocolVersion, so a caller can report which
    // version the other side speaks.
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
    // The type byte is cast to the enum unchecked; a value matching no case below goes to default
    // as UnknownType.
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
        result.status = readPayload<Checksum>(reader, result, readStepValue<Checksum>);
        break;
    case MessageType::Ping:
        result.status = readPayload<Ping>(reader, result, readSequence<Ping>);
        break;
    case MessageType::Pong:
        result.status = readPayload<Pong>(reader, result, readSequence<Pong>);
        break;
    case MessageType::MatchEnd:
        result.status = readPayload<MatchEnd>(reader, result, readStepValue<MatchEnd>);
        break;
    case MessageType::Rematch:
        result.status = readPayload<Rematch>(reader, result, readNothing);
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
    // Reached only for a status value outside the listed enumerators, for example one produced by
    // a cast.
    return "the message could not be read";
}

} // namespace kestrel::net
