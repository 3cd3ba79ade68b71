/*
 * Advances the pendulum each update while active: stepSwing turns the object and returns the new
 * angular velocity.
 */
#include "gameplay/RelativeRotateComponent.h"

#include "gameplay/ThrowPhysics.h"
#include "gameplay/TurnManager.h"
#include "input/InputManager.h"
#include "objects/GameObject.h"

namespace kestrel
{

RelativeRotateComponent::RelativeRotateComponent(GameObject& gameObject, sf::Vector2f origin, int playerIndex)
    : IComponent(gameObject)
    , m_playerIndex(playerIndex)
{
    m_gameObject.setOrigin(origin);
    m_gameObject.move(origin);
}

void RelativeRotateComponent::update(float deltaTime)
{
    if (!m_isActive)
    {
        return;
    }

    // Held, not just pressed: the push lasts while the key is down, and only on the player's own
    // turn.
    const bool impulse = InputManager::getInstance().isKeyDown("Impulse", m_playerIndex) &&
                         TurnManager::getInstance().getCurrentPlayer() == m_playerIndex;
    m_angularVelocity = stepSwing(m_gameObject, m_angularVelocity, impulse, m_playerIndex, deltaTime);
}

} // namespace kestrel
