/*
 * Turns a running match into a SimulationState and that state into one 64-bit number that games in
 * lockstep can compare. captureSimulationState reads the players, their chair pools and the stack
 * tracker's landed chairs, then the turn manager, the stack tracker's tops, the coin and the
 * random generator's state. checksumOf writes every field through a ByteWriter in a fixed order
 * and hashes the bytes with fnv1a64. Both games must use the same capture and write order, or
 * their checksums differ even when their matches agree.
 */
#include "gameplay/SimulationChecksum.h"

#include "base/ByteWriter.h"
#include "core/Random.h"
#include "gameplay/ChairMoveComponent.h"
#include "gameplay/ChairSpawnComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/CoinTossComponent.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/TurnManager.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "physics/BoxColliderComponent.h"

#include <algorithm>
#include <list>
#include <memory>

namespace kestrel
{

namespace
{

// The 64-bit FNV prime, which each byte's XOR is multiplied by in fnv1a64.
constexpr std::uint64_t FnvPrime = 1099511628211ull;

void writePlayer(ByteWriter& out, const PlayerSimulationState& player)
{
    out.writeBool(player.present);
    out.writeFloat(player.x);
    out.writeFloat(player.y);
    out.writeFloat(player.rotation);
    out.writeFloat(player.angularVelocity);
    out.writeBool(player.active);
    out.writeBool(player.swinging);
}

void writeChair(ByteWriter& out, const ChairSimulationState& chair)
{
    out.writeString(chair.id);
    out.writeInt(chair.playerIndex);
    out.writeFloat(chair.x);
    out.writeFloat(chair.y);
    out.writeFloat(chair.rotation);
    out.writeFloat(chair.velocityX);
    out.writeFloat(chair.velocityY);
    out.writeFloat(chair.angularVelocity);
    out.writeBool(chair.active);
    out.writeBool(chair.swinging);
    out.writeBool(chair.flying);
    out.writeBool(chair.landed);
    out.writeBool(chair.inPlay);
}

// A missing player leaves present false and every other field at zero, so a level without
// "Player2" still hashes to one fixed pattern.
PlayerSimulationState capturePlayer(const GameObject* player)
{
    PlayerSimulationState state;
    if (player == nullptr)
    {
        return state;
    }
    state.present = true;
    state.x = player->getPosition().x;
    state.y = player->getPosition().y;
    state.rotation = player->getRotation();
    state.active = player->isActive();
    // Without a RelativeRotateComponent, angularVelocity and swinging keep their zero defaults.
    if (const auto swing = player->getComponent<RelativeRotateComponent>())
    {
        state.angularVelocity = swing->getAngularVelocity();
        state.swinging = swing->isActive();
    }
    return state;
}

ChairSimulationState captureChair(const GameObject& chair, int playerIndex)
{
    ChairSimulationState state;
    state.id = chair.getId();
    state.playerIndex = playerIndex;
    state.x = chair.getPosition().x;
    state.y = chair.getPosition().y;
    state.rotation = chair.getRotation();
    state.active = chair.isActive();
    if (const auto swing = chair.getComponent<RelativeRotateComponent>())
    {
        state.angularVelocity = swing->getAngularVelocity();
        state.swinging = swing->isActive();
    }
    if (const auto flight = chair.getComponent<ChairMoveComponent>())
    {
        state.velocityX = flight->getVelocity().x;
        state.velocityY = flight->getVelocity().y;
        state.flying = flight->isMoving();
    }
    // landed and inPlay compare object addresses, so a chair counts only if the tracker holds a
    // collider of this very object.
    const ChairStackTracker& tracker = ChairStackTracker::getInstance();
    const std::list<BoxColliderComponent*>& landed = tracker.getLandedChairs();
    state.landed = std::any_of(landed.begin(), landed.end(),
                               [&chair](const BoxColliderComponent* collider)
                               { return &collider->getGameObject() == &chair; });
    state.inPlay =
        tracker.getCurrentChair() != nullptr && &tracker.getCurrentChair()->getGameObject() == &chair;
    return state;
}

} // namespace

SimulationState captureSimulationState(const GameObjectManager& objects)
{
    SimulationState state;
    // Holds every chair already captured from a pool, so the landed-chair pass below skips them.
    std::vector<const GameObject*> pooled;
    const char* const playerIds[2] = {"Player1", "Player2"};
    for (int index = 0; index < 2; ++index)
    {
        const std::shared_ptr<GameObject> player = objects.findGameObject(playerIds[index]);
        state.players[index] = capturePlayer(player.get());
        if (!player)
        {
            continue;
        }
        if (const auto pool = player->getComponent<ChairSpawnComponent>())
        {
            for (const auto& [id, chair] : pool->getChairs())
            {
                state.chairs.push_back(captureChair(*chair, index));
                pooled.push_back(chair.get());
            }
        }
    }
    // Only landed chairs that are in no pool are added here, with playerIndex -1. If the landed
    // list holds pool chair A and a starting chair S, only S is appended, and it goes after both
    // pools.
    for (const BoxColliderComponent* collider : ChairStackTracker::getInstance().getLandedChairs())
    {
        const GameObject& chair = collider->getGameObject();
        if (std::find(pooled.begin(), pooled.end(), &chair) == pooled.end())
        {
            state.chairs.push_back(captureChair(chair, -1));
        }
    }

    const TurnManager& turns = TurnManager::getInstance();
    state.scores[0] = turns.getScore(0);
    state.scores[1] = turns.getScore(1);
    state.currentPlayer = turns.getCurrentPlayer();
    state.throwsSinceLastPoint = turns.getThrowsSinceLastPoint();
    state.totalThrows = turns.getTotalThrows();
    state.matchOver = turns.isMatchOver();

    const ChairStackTracker& tracker = ChairStackTracker::getInstance();
    state.stackTop = tracker.getStackTop();
    state.previousStackTop = tracker.getPreviousStackTop();

    if (const std::shared_ptr<GameObject> coin = objects.findGameObject("Coin"))
    {
        if (const auto toss = coin->getComponent<CoinTossComponent>())
        {
            state.coinSpinTime = toss->getSpinTime();
            state.coinShowTime = toss->getShowTime();
        }
    }

    state.randomState = Random::getInstance().getState();
    return state;
}

// The write order here is the serialisation: moving, adding or dropping a field changes every
// checksum.
std::uint64_t checksumOf(const SimulationState& state)
{
    ByteWriter out;
    for (const PlayerSimulationState& player : state.players)
    {
        writePlayer(out, player);
    }
    // Writing the count first means a chair added or dropped cannot be mistaken for the fields
    // that follow.
    out.writeU32(static_cast<std::uint32_t>(state.chairs.size()));
    for (const ChairSimulationState& chair : state.chairs)
    {
        writeChair(out, chair);
    }
    out.writeInt(state.scores[0]);
    out.writeInt(state.scores[1]);
    out.writeInt(state.currentPlayer);
    out.writeInt(state.throwsSinceLastPoint);
    out.writeInt(state.totalThrows);
    out.writeFloat(state.stackTop);
    out.writeFloat(state.previousStackTop);
    out.writeBool(state.matchOver);
    out.writeFloat(state.coinSpinTime);
    out.writeFloat(state.coinShowTime);
    out.writeU64(state.randomState);
    return fnv1a64(out.getBytes());
}

// Each byte is XORed in, then the hash is multiplied by the prime. Passing the hash of earlier
// bytes continues the same hash, so A then B equals A and B hashed at once. With size 0, hashSoFar
// comes back unchanged.
std::uint64_t fnv1a64(const std::uint8_t* bytes, std::size_t size, std::uint64_t hashSoFar)
{
    std::uint64_t hash = hashSoFar;
    for (std::size_t i = 0; i < size; ++i)
    {
        hash ^= bytes[i];
        hash *= FnvPrime;
    }
    return hash;
}

std::uint64_t fnv1a64(const std::vector<std::uint8_t>& bytes, std::uint64_t hashSoFar)
{
    return fnv1a64(bytes.data(), bytes.size(), hashSoFar);
}

} // namespace kestrel
