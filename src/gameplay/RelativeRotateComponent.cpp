#include "gameplay/RelativeRotateComponent.h"

#include "gameplay/TurnManager.h"
#include "input/InputManager.h"
#include "objects/GameObject.h"

#include <cmath>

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

    const bool impulse = InputManager::getInstance().isKeyDown("Impulse", m_playerIndex) &&
                         TurnManager::getInstance().getCurrentPlayer() == m_playerIndex;
    if (impulse)
    {
        // Player 2 swings the other way round; each player's cap is one-sided.
        if (m_playerIndex == 1)
        {
            m_angularVelocity -= deltaTime * m_impulseAcceleration;
            if (std::abs(m_angularVelocity) > m_maxAngularVelocity)
            {
                m_angularVelocity = -m_maxAngularVelocity;
            }
        }
        else
        {
            m_angularVelocity += deltaTime * m_impulseAcceleration;
            if (m_angularVelocity > m_maxAngularVelocity)
            {
                m_angularVelocity = m_maxAngularVelocity;
            }
        }
    }
    else
    {
        // Accelerate towards hanging straight down: 180 counts as the right half.
        const float rotation = m_gameObject.getRotation();
        if (rotation > 0.f && rotation <= 180.f)
        {
            m_angularVelocity += deltaTime * m_returnAcceleration;
        }
        else
        {
            m_angularVelocity -= deltaTime * m_returnAcceleration;
        }

        m_angularVelocity -= m_angularVelocity * 0.997f * deltaTime;

        // Lets a swing that has all but stopped at the bottom come to rest.
        const double settledRotation = m_gameObject.getRotation();
        if (m_angularVelocity < 0.0001f && settledRotation > 179.99 && settledRotation < 180.01)
        {
            m_angularVelocity = 0.f;
        }
    }

    m_gameObject.rotate(deltaTime * m_angularVelocity);
}

} // namespace kestrel
