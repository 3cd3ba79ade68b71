#include "gameplay/PlayerControlComponent.h"

#include "audio/SoundPlayer.h"
#include "core/GameOutput.h"
#include "gameplay/ChairMoveComponent.h"
#include "gameplay/ChairSpawnComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/TurnManager.h"
#include "input/InputManager.h"
#include "objects/GameObject.h"
#include "physics/BoxColliderComponent.h"

#include <SFML/System/Vector2.hpp>
#include <algorithm>
#include <cmath>

namespace kestrel
{

namespace
{
// A swing of 1 degree per second throws the chair at 3 pixels per second.
constexpr float ReleaseSpeedPerDegree = 3.f;
} // namespace

PlayerControlComponent::PlayerControlComponent(GameObject& gameObject, int playerIndex)
    : IComponent(gameObject)
    , m_playerIndex(playerIndex)
{
}

void PlayerControlComponent::update(float)
{
    const InputManager& input = InputManager::getInstance();
    const bool playersTurn = TurnManager::getInstance().getCurrentPlayer() == m_playerIndex;
    if (playersTurn && input.isKeyPressed("Impulse", m_playerIndex))
    {
        playPushCreak();
    }
    if (!playersTurn || !input.isKeyPressed("ReleaseChair", m_playerIndex))
    {
        return;
    }

    GameOutput::chairReleasePressed();

    BoxColliderComponent* currentChair = ChairStackTracker::getInstance().getCurrentChair();
    if (currentChair == nullptr)
    {
        return;
    }
    GameObject& chair = currentChair->getGameObject();
    auto swing = chair.getComponent<RelativeRotateComponent>();
    auto flight = chair.getComponent<ChairMoveComponent>();
    if (!swing || !flight)
    {
        return;
    }

    // The tangent of the swing: with theta = 450 - r, (sin theta, cos theta) is (cos r, sin r).
    const float rotation = chair.getRotation();
    const float theta = (450.f - rotation) * 0.017453292f;
    const float sine = static_cast<float>(std::sin(static_cast<double>(theta)));
    const float cosine = static_cast<float>(std::cos(static_cast<double>(theta)));
    const float angularVelocity = swing->getAngularVelocity();
    flight->setVelocity(sf::Vector2f(sine * angularVelocity * ReleaseSpeedPerDegree,
                                     cosine * angularVelocity * ReleaseSpeedPerDegree));

    // The chair keeps the angle it was let go at.
    swing->setIsActive(false);
    flight->setIsMoving(true);
    SoundPlayer::getInstance().play(SoundEffect::ReleaseWhoosh);
}

void PlayerControlComponent::playPushCreak() const
{
    // The faster the swing already goes, the higher the creak.
    float speed = 0.f;
    if (const auto swing = m_gameObject.getComponent<RelativeRotateComponent>())
    {
        speed = std::min(std::abs(swing->getAngularVelocity()) / swing->getMaxAngularVelocity(), 1.f);
    }
    SoundPlayer::getInstance().play(SoundEffect::SwingCreak, 0.8f + 0.6f * speed);
}

bool PlayerControlComponent::spawnChair()
{
    GameOutput::chairSpawning(m_playerIndex);

    bool handedOut = true;
    if (auto spawner = m_gameObject.getComponent<ChairSpawnComponent>())
    {
        handedOut = spawner->spawnChair(m_gameObject.getPosition());
    }

    if (BoxColliderComponent* currentChair = ChairStackTracker::getInstance().getCurrentChair())
    {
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
