#include "gameplay/CloudMoveComponent.h"

#include "core/Random.h"
#include "objects/GameObject.h"

#include <cmath>

namespace kestrel
{

CloudMoveComponent::CloudMoveComponent(GameObject& gameObject)
    : IComponent(gameObject)
    , m_speed(static_cast<float>(Random::getInstance().fraction() * 30.0 + 10.0))
    , m_amplitude(static_cast<float>(Random::getInstance().fraction() / 50.0))
{
}

void CloudMoveComponent::update(float deltaTime)
{
    m_phase += deltaTime;
    // The bob is a step per frame, deliberately not scaled by the frame time.
    const float bob = static_cast<float>(std::sin(static_cast<double>(m_phase))) * m_amplitude;
    m_gameObject.move(static_cast<float>(m_direction) * m_speed * deltaTime, bob);

    const float x = m_gameObject.getPosition().x;
    if (x >= RightBound || x <= LeftBound)
    {
        m_gameObject.setActive(false);
    }
}

} // namespace kestrel
