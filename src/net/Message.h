#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

// What two games say to each other in an online match. Both run the same simulation in fixed steps
// and send each other only their own player's input, so these few messages are all there is.
namespace kestrel::net
{

// A game refuses every message of another version: a game of another version plays differently.
constexpr std::uint8_t ProtocolVersion = 2;
// No message comes near it; anything bigger is not one of ours.
constexpr std::size_t MaxMessageSize = 1024;
// "WBTN" as it arrives on the wire: a first message without it comes from something else.
constexpr std::uint32_t Magic = 0x4E544257;
constexpr std::size_t MaxGameVersionLength = 32;
constexpr std::size_t MaxLevelNameLength = 40;
constexpr std::uint8_t MaxInputDelay = 10;

// A player's actions in one step, a bit each: the game says which bit is which action, the wire only
// carries them.
using ActionMask = std::uint8_t;
// The bits a game of this protocol version sends; a mask with any other is refused. Another action is
// another bit here and a new ProtocolVersion.
constexpr ActionMask AllActions = 0b11;

// The second byte of every message.
enum class MessageType : std::uint8_t
{
    Hello = 1,
    Start = 2,
    Input = 3,
    Checksum = 4,
    Ping = 5,
    Pong = 6,
    MatchEnd = 7,
    Rematch = 8,
};

// The first message each side sends. gameVersion: printable ASCII, at most MaxGameVersionLength
// characters. simulationHash tells apart the files that shape a match and names the sender's level by
// them; simulationFingerprint, the outcome of a short fixed simulation, tells apart builds that compute
// differently. levelName: that level's name for messages, printable ASCII, at most MaxLevelNameLength
// characters.
struct Hello
{
    std::uint32_t magic = Magic;
    std::string gameVersion;
    std::uint64_t simulationHash = 0;
    std::uint64_t simulationFingerprint = 0;
    std::string levelName;
};

// The host starts the match: both sides seed their randomness alike and delay inputs alike.
struct Start
{
    std::uint32_t seed = 0;
    std::uint8_t inputDelay = 1; // 1..MaxInputDelay steps
};

// One player's actions for one step.
struct Input
{
    std::uint32_t step = 0;
    ActionMask actions = 0;
};

// A digest of the simulation after a step ran, to find out that the two games went apart.
struct Checksum
{
    std::uint32_t step = 0;
    std::uint64_t value = 0;
};

// Round trip measurement: a Ping is answered with a Pong of the same sequence number.
struct Ping
{
    std::uint32_t sequence = 0;
};

struct Pong
{
    std::uint32_t sequence = 0;
};

// The match ended after this step, with this checksum: both games must end it at the same step in
// the same state before either shows its result.
struct MatchEnd
{
    std::uint32_t step = 0;
    std::uint64_t value = 0;
};

// From the end screen: this player wants another match on the same connection. When both do, the
// host sends Start again.
struct Rematch
{
};

using Message = std::variant<Hello, Start, Input, Checksum, Ping, Pong, MatchEnd, Rematch>;

inline bool operator==(const Hello& a, const Hello& b)
{
    return a.magic == b.magic && a.gameVersion == b.gameVersion && a.simulationHash == b.simulationHash &&
           a.simulationFingerprint == b.simulationFingerprint && a.levelName == b.levelName;
}
inline bool operator==(const Start& a, const Start& b)
{
    return a.seed == b.seed && a.inputDelay == b.inputDelay;
}
inline bool operator==(const Input& a, const Input& b)
{
    return a.step == b.step && a.actions == b.actions;
}
inline bool operator==(const Checksum& a, const Checksum& b)
{
    return a.step == b.step && a.value == b.value;
}
inline bool operator==(const Ping& a, const Ping& b)
{
    return a.sequence == b.sequence;
}
inline bool operator==(const Pong& a, const Pong& b)
{
    return a.sequence == b.sequence;
}
inline bool operator==(const MatchEnd& a, const MatchEnd& b)
{
    return a.step == b.step && a.value == b.value;
}
inline bool operator==(const Rematch&, const Rematch&)
{
    return true;
}
inline bool operator!=(const Hello& a, const Hello& b)
{
    return !(a == b);
}
inline bool operator!=(const Start& a, const Start& b)
{
    return !(a == b);
}
inline bool operator!=(const Input& a, const Input& b)
{
    return !(a == b);
}
inline bool operator!=(const Checksum& a, const Checksum& b)
{
    return !(a == b);
}
inline bool operator!=(const Ping& a, const Ping& b)
{
    return !(a == b);
}
inline bool operator!=(const Pong& a, const Pong& b)
{
    return !(a == b);
}
inline bool operator!=(const MatchEnd& a, const MatchEnd& b)
{
    return !(a == b);
}
inline bool operator!=(const Rematch& a, const Rematch& b)
{
    return !(a == b);
}

} // namespace kestrel::net
