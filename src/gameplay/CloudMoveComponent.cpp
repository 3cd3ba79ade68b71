#include "gameplay/CloudMoveComponent.h"

#include "objects/GameObject.h"

#include <cmath>
#include <cstdlib>

namespace kestrel
{

namespace
{

// A rand() draw scaled into [0, 1), whatever RAND_MAX the C library has.
double randomFraction()
{
    return std::rand() / (static_cast<double>(RAND_MAX) + 1.0);
}

} // namespace

CloudMoveComponent::CloudMoveComponent(GameObject& gameObject)
    : IComponent(gameObject)
    , m_speed(static_cast<float>(randomFraction() * 30.0 + 10.0))
    , m_amplitude(static_cast<float>(randomFraction() / 50.0))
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
