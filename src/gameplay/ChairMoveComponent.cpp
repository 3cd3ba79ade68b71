#include "gameplay/ChairMoveComponent.h"

#include "objects/GameObject.h"

namespace kestrel
{

namespace
{
// Pixels per second squared.
constexpr double Gravity = 1471.5;
} // namespace

ChairMoveComponent::ChairMoveComponent(GameObject& gameObject) : IComponent(gameObject), m_velocity(0.f, 0.f)
{
}

bool ChairMoveComponent::init()
{
    m_isMoving = false;
    return true;
}

void ChairMoveComponent::update(float deltaTime)
{
    if (!m_isMoving)
    {
        return;
    }
    m_velocity.y = static_cast<float>(m_velocity.y + deltaTime * Gravity);
    m_gameObject.move(m_velocity.x * deltaTime, m_velocity.y * deltaTime);
}

} // namespace kestrel
