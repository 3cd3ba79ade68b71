#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrel
{

class GameObjectManager;

// A player as far as the match's outcome goes: where the figure hangs and how it swings.
struct PlayerSimulationState
{
    // False when the level has no such player; the other fields are then left at zero.
    bool present = false;
    float x = 0.f;
    float y = 0.f;
    float rotation = 0.f;
    float angularVelocity = 0.f;
    // The object takes part in the update pass.
    bool active = false;
    // The swing turns it (RelativeRotateComponent).
    bool swinging = false;
};

// A chair of either pool, or a chair that stands in the stack without belonging to one (the
// starting chair).
struct ChairSimulationState
{
    std::string id;
    // The pool's player, or -1 for a chair of no pool.
    int playerIndex = -1;
    float x = 0.f;
    float y = 0.f;
    float rotation = 0.f;
    float velocityX = 0.f;
    float velocityY = 0.f;
    float angularVelocity = 0.f;
    bool active = false;
    // Hangs from its player and swings with it.
    bool swinging = false;
    // Released and in flight (ChairMoveComponent).
    bool flying = false;
    // Stands in the stack.
    bool landed = false;
    // The stack tracker's chair in play.
    bool inPlay = false;
};

// Everything that decides how a match goes on from one fixed step to the next. Two games that run
// in lockstep hold equal states after every step; a difference means they have drifted apart.
struct SimulationState
{
    PlayerSimulationState players[2];
    // Player 0's pool in id order, then player 1's, then the chairs of no pool in landing order.
    std::vector<ChairSimulationState> chairs;
    int scores[2] = {0, 0};
    int currentPlayer = 0;
    int throwsSinceLastPoint = 0;
    int totalThrows = 0;
    // +infinity until the first chair stands in the stack.
    float stackTop = 0.f;
    float previousStackTop = 0.f;
    bool matchOver = false;
    // The coin's seconds left: it switches the players on when it is done. Zero without a coin.
    float coinSpinTime = 0.f;
    float coinShowTime = 0.f;
    std::uint64_t randomState = 0;
};

// Reads the match from the level's objects ("Player1", "Player2", "Coin"), the turn manager, the
// stack tracker and the random generator. Objects the level lacks are left out without a report.
SimulationState captureSimulationState(const GameObjectManager& objects);

// FNV-1a (64 bits) over an explicit serialisation of every field: integers little-endian, floats
// by their bit pattern, the number of chairs before them, each id by its length and bytes. The same
// on every machine, so two games can compare the numbers they send each other.
std::uint64_t checksumOf(const SimulationState& state);

// FNV-1a (64 bits) of the bytes, its start value.
constexpr std::uint64_t Fnv1a64OffsetBasis = 14695981039346656037ull;

// FNV-1a (64 bits) of the bytes; given the hash of the bytes before them, of all the bytes together.
std::uint64_t fnv1a64(const std::uint8_t* bytes, std::size_t size,
                      std::uint64_t hashSoFar = Fnv1a64OffsetBasis);
std::uint64_t fnv1a64(const std::vector<std::uint8_t>& bytes, std::uint64_t hashSoFar = Fnv1a64OffsetBasis);

} // namespace kestrel
