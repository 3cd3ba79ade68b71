#pragma once

#include "objects/IComponent.h"

#include <SFML/System/Vector2.hpp>

namespace kestrel
{

// The flight of a released chair: constant horizontal speed, gravity downwards, no drag.
class ChairMoveComponent : public IComponent
{
public:
    explicit ChairMoveComponent(GameObject& gameObject);

    bool init() override;
    void update(float deltaTime) override;

    // Pixels per second.
    void setVelocity(const sf::Vector2f& velocity) { m_velocity = velocity; }
    const sf::Vector2f& getVelocity() const { return m_velocity; }

    void setIsMoving(bool isMoving) { m_isMoving = isMoving; }
    bool isMoving() const { return m_isMoving; }

private:
    sf::Vector2f m_velocity;
    bool m_isMoving = false;
};

} // namespace kestrel
