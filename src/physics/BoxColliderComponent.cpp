/*
 * Builds a box collider that announces itself on the event bus when made and when destroyed, and
 * keeps its world rectangle and shape in step with its owner's transform each time update runs.
 */
#include "physics/BoxColliderComponent.h"

#include "objects/BoxColliderCreateEvent.h"
#include "objects/BoxColliderDestroyEvent.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"

#include <memory>

namespace kestrel
{

BoxColliderComponent::BoxColliderComponent(GameObject& gameObject, RigidBodyComponent& rigidBody,
                                           const sf::FloatRect& rect)
    : IComponent(gameObject)
    , m_rigidBody(rigidBody)
    , m_localRect(rect)
    , m_worldRect(rect)
    , m_shape(sf::Vector2f(rect.width, rect.height))
{
    // Computes the world rectangle and syncs the shape before the create event fires, so listeners
    // read current geometry rather than the raw local rectangle.
    update(0.f);
    // Fired before addComponent has listed this collider in its object.
    EventBus::getInstance().fireEvent(std::make_shared<BoxColliderCreateEvent>(*this));
}

BoxColliderComponent::~BoxColliderComponent()
{
    EventBus::getInstance().fireEvent(std::make_shared<BoxColliderDestroyEvent>(*this));
}

void BoxColliderComponent::update(float)
{
    m_worldRect = m_gameObject.getTransform().transformRect(m_localRect);
    syncShape();
}

void BoxColliderComponent::syncShape()
{
    m_shape.setOrigin(m_gameObject.getOrigin());
    m_shape.setPosition(m_gameObject.getPosition());
    m_shape.setRotation(m_gameObject.getRotation());
}

} // namespace kestrel
