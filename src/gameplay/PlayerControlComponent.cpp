/*
 * Carries out a player's input on its own turn: a press of "Impulse" plays a creak, and a press of
 * "ReleaseChair" throws the tracker's current chair. spawnChair hangs the next chair and brings
 * both swings to rest. Input, turn and chair come from the shared InputManager, TurnManager and
 * ChairStackTracker. The chair's RelativeRotateComponent and ChairMoveComponent take over its
 * motion once it is let go.
 */
#include "gameplay/PlayerControlComponent.h"

#include "audio/SoundPlayer.h"
#include "core/GameOutput.h"
#include "gameplay/ChairMoveComponent.h"
#include "gameplay/ChairSpawnComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/ThrowPhysics.h"
#include "gameplay/TurnManager.h"
#include "input/InputManager.h"
#include "objects/GameObject.h"
#include "physics/BoxColliderComponent.h"

#include <SFML/System/Vector2.hpp>
#include <algorithm>
#include <cmath>

namespace kestrel
{

PlayerControlComponent::PlayerControlComponent(GameObject& gameObject, int playerIndex)
    : IComponent(gameObject)
    , m_playerIndex(playerIndex)
{
}

void PlayerControlComponent::update(float)
{
    const InputManager& input = InputManager::getInstance();
    // This turn check gates both actions, so the other player's keys do nothing here.
    const bool playersTurn = TurnManager::getInstance().getCurrentPlayer() == m_playerIndex;
    if (playersTurn && input.isKeyPressed("Impulse", m_playerIndex))
    {
        // Only the sound comes from here: RelativeRotateComponent pushes the swing while the key
        // is held.
        playPushCreak();
    }
    if (!playersTurn || !input.isKeyPressed("ReleaseChair", m_playerIndex))
    {
        return;
    }

    // Reported before the chair is checked, so a press with no chair hanging is still reported.
    GameOutput::chairReleasePressed();

    BoxColliderComponent* currentChair = ChairStackTracker::getInstance().getCurrentChair();
    if (currentChair == nullptr)
    {
        return;
    }
    GameObject& chair = currentChair->getGameObject();
    auto swing = chair.getComponent<RelativeRotateComponent>();
    auto flight = chair.getComponent<ChairMoveComponent>();
    // A chair that lacks either component cannot be thrown, and the press is dropped.
    if (!swing || !flight)
    {
        return;
    }

    // The flight starts from the velocity the chair has at its present rotation and swing speed.
    flight->setVelocity(releaseVelocity(chair.getRotation(), swing->getAngularVelocity()));

    // The chair keeps the angle it was let go at.
    swing->setIsActive(false);
    // The swing is switched off before the flight starts, so that its rotation no longer changes.
    flight->setIsMoving(true);
    SoundPlayer::getInstance().play(SoundEffect::ReleaseWhoosh);
}

void PlayerControlComponent::playPushCreak() const
{
    // The faster the swing already goes, the higher the creak.
    float speed = 0.f;
    if (const auto swing = m_gameObject.getComponent<RelativeRotateComponent>())
    {
        // The creak's pitch comes from the swing speed. At -90 deg/s with a maximum of 180 the
        // speed is 0.5, so the pitch is 1.1. Capping at 1 keeps the pitch between 0.8 and 1.4.
        speed = std::min(std::abs(swing->getAngularVelocity()) / swing->getMaxAngularVelocity(), 1.f);
    }
    SoundPlayer::getInstance().play(SoundEffect::SwingCreak, 0.8f + 0.6f * speed);
}

bool PlayerControlComponent::spawnChair()
{
    GameOutput::chairSpawning(m_playerIndex);

    // A player without a spawner counts as having been handed a chair.
    bool handedOut = true;
    if (auto spawner = m_gameObject.getComponent<ChairSpawnComponent>())
    {
        handedOut = spawner->spawnChair(m_gameObject.getPosition());
    }

    if (BoxColliderComponent* currentChair = ChairStackTracker::getInstance().getCurrentChair())
    {
        // 180 is hanging straight down, the same angle the player is given below.
        currentChair->getGameObject().setRotation(180.f);
    }

    // The player and the chair start from the same angle at rest, so they swing in step.
    if (auto swing = m_gameObject.getComponent<RelativeRotateComponent>())
    {
        swing->setAngularVelocity(0.f);
    }
    m_gameObject.setRotation(180.f);
    return handedOut;
}

} // namespace kestrel
