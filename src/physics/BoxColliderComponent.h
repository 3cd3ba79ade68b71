#pragma once

#include "objects/IComponent.h"
#include "physics/ColliderGeometry.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

namespace kestrel
{

class RigidBodyComponent;

// The geometry of a chair for the stack tracker: a rectangle shape that follows its object's
// origin, position and rotation, and the object's bounding box in world coordinates. Both are
// only as fresh as the last update (or syncShape).
class BoxColliderComponent : public IComponent
{
public:
    // rect is in the owner's local coordinates; only its size shapes m_shape.
    BoxColliderComponent(GameObject& gameObject, RigidBodyComponent& rigidBody, const sf::FloatRect& rect);
    ~BoxColliderComponent() override;

    bool init() override { return true; }
    void update(float deltaTime) override;

    // Copies the owner's origin, position and rotation to the shape; leaves the world rectangle.
    void syncShape();

    RigidBodyComponent& getRigidBody() const { return m_rigidBody; }
    const sf::FloatRect& getLocalRect() const { return m_localRect; }
    const sf::FloatRect& getWorldRect() const { return m_worldRect; }
    const sf::RectangleShape& getShape() const { return m_shape; }
    ColliderGeometry getGeometry() const { return {m_worldRect, m_shape.getTransform(), m_shape.getSize()}; }
    // Whether this collider, as last updated, touches the other one.
    bool touches(const ColliderGeometry& other) const
    {
        return ColliderGeometry::collidersTouch(m_worldRect, m_shape.getTransform(), m_shape.getSize(),
                                                other);
    }

private:
    RigidBodyComponent& m_rigidBody;
    sf::FloatRect m_localRect;
    sf::FloatRect m_worldRect;
    sf::RectangleShape m_shape;
};

} // namespace kestrel
