#pragma once

#include "objects/IComponent.h"

#include <SFML/System/Vector2.hpp>

namespace kestrel
{

// A body's mass, announced on the event bus. Nothing simulates it: chairs move by their own
// components and a landed chair simply stops.
class RigidBodyComponent : public IComponent
{
public:
    RigidBodyComponent(GameObject& gameObject, int mass);
    ~RigidBodyComponent() override;

    bool init() override { return true; }
    void update(float) override {}

    const sf::Vector2f& getVelocity() const { return m_velocity; }
    float getMass() const { return m_mass; }
    // 0 for a body without a positive mass, which could never be moved by a force.
    float getInverseMass() const { return m_inverseMass; }
    const sf::Vector2f& getCorrection() const { return m_correction; }

private:
    sf::Vector2f m_velocity;
    float m_mass;
    float m_inverseMass;
    sf::Vector2f m_correction;
};

} // namespace kestrel
