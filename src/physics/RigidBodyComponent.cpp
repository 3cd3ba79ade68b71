/*
 * Builds a rigid body that starts at rest, precomputes its inverse mass, and announces its
 * creation and destruction on the event bus.
 */
#include "physics/RigidBodyComponent.h"

#include "objects/EventBus.h"
#include "objects/RigidBodyCreateEvent.h"
#include "objects/RigidBodyDestroyEvent.h"

#include <memory>

namespace kestrel
{

// A mass of 0 or less gives an inverse mass of 0 instead of a division by zero; a mass of 4 gives
// 0.25.
RigidBodyComponent::RigidBodyComponent(GameObject& gameObject, int mass)
    : IComponent(gameObject)
    , m_velocity(0.f, 0.f)
    , m_mass(static_cast<float>(mass))
    , m_inverseMass(mass > 0 ? 1.f / static_cast<float>(mass) : 0.f)
    , m_correction(0.f, 0.f)
{
    EventBus::getInstance().fireEvent(std::make_shared<RigidBodyCreateEvent>(*this));
}

RigidBodyComponent::~RigidBodyComponent()
{
    EventBus::getInstance().fireEvent(std::make_shared<RigidBodyDestroyEvent>(*this));
}

} // namespace kestrel
