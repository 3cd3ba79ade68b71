/*
 * Moves a released chair each frame by passing the object, its velocity and the frame time to
 * stepFlight and keeping the velocity it returns.
 */
#include "gameplay/ChairMoveComponent.h"

#include "gameplay/ThrowPhysics.h"
#include "objects/GameObject.h"

namespace kestrel
{

ChairMoveComponent::ChairMoveComponent(GameObject& gameObject) : IComponent(gameObject), m_velocity(0.f, 0.f)
{
}

bool ChairMoveComponent::init()
{
    // A chair starts still until setIsMoving(true).
    m_isMoving = false;
    return true;
}

void ChairMoveComponent::update(float deltaTime)
{
    if (!m_isMoving)
    {
        return;
    }
    m_velocity = stepFlight(m_gameObject, m_velocity, deltaTime);
}

} // namespace kestrel
