#pragma once

#include "gameplay/ThrowPhysics.h"
#include "objects/IComponent.h"

#include <SFML/System/Vector2.hpp>

namespace kestrel
{

// The pendulum swing of a player and of the chair hanging from it (stepSwing). Angles in degrees,
// clockwise; 180 is hanging straight down. The player whose turn it is pushes the swing with "Impulse".
class RelativeRotateComponent : public IComponent
{
public:
    // Turns the object about origin from now on; the object moves by origin so that it stays
    // where it is drawn.
    RelativeRotateComponent(GameObject& gameObject, sf::Vector2f origin, int playerIndex);

    bool init() override { return true; }
    void update(float deltaTime) override;

    // Degrees per second, positive clockwise.
    float getAngularVelocity() const { return m_angularVelocity; }
    void setAngularVelocity(float angularVelocity) { m_angularVelocity = angularVelocity; }
    float getMaxAngularVelocity() const { return MaxSwingSpeed; }

    // While off, the object keeps its rotation.
    bool isActive() const { return m_isActive; }
    void setIsActive(bool isActive) { m_isActive = isActive; }

    int getPlayerIndex() const { return m_playerIndex; }

private:
    bool m_isActive = true;
    float m_angularVelocity = 0.f;
    int m_playerIndex;
};

} // namespace kestrel
