#pragma once

#include "objects/BasicDataEvent.h"

namespace kestrel
{

class RigidBodyComponent;

// Announces a rigid body being destroyed (from its destructor).
class RigidBodyDestroyEvent : public BasicDataEvent<RigidBodyComponent&>
{
public:
    static constexpr EventType Type = 0xa976a9e5;

    using BasicDataEvent::BasicDataEvent;

    EventType getEventType() const override { return Type; }
};

} // namespace kestrel
