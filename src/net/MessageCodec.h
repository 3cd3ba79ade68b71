#pragma once

#include "net/Message.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The wire form of the messages: byte 0 the protocol version, byte 1 the message type, then the
// type's fields in order, integers little-endian. Hello's game version is a length byte and that
// many characters. Every field has one form only, so a message has exactly one encoding.
namespace kestrel::net
{

enum class DecodeStatus
{
    Ok,
    Truncated,    // fewer than 2 bytes, or the bytes ran out inside a field
    Oversized,    // more than MaxMessageSize bytes; nothing was read
    UnknownType,  // the type byte names no message
    WrongVersion, // the version byte is not ProtocolVersion; nothing after it was read
    Malformed,    // a field holds a value no game sends, or bytes follow the last field
};

struct DecodeResult
{
    DecodeStatus status = DecodeStatus::Truncated;
    Message message;              // meaningful only when status is Ok
    std::uint8_t versionSeen = 0; // byte 0, when there was one and the message was not oversized
};

// The message as it goes on the wire, at most MaxMessageSize bytes. Fields are written as given,
// even values decode refuses; only a game version longer than MaxGameVersionLength is cut to it.
std::vector<std::uint8_t> encode(const Message& message);

// Reads one whole message. Fields are read front to back and each is checked as soon as it is
// read, so the status names the first fault met. Allocates nothing beyond the game version's
// characters.
DecodeResult decode(const std::uint8_t* data, std::size_t size);

// A short phrase for reports, "the message was cut short" and the like.
const char* describe(DecodeStatus status);

} // namespace kestrel::net
