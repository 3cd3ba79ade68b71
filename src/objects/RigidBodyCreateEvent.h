#pragma once

#include "objects/BasicDataEvent.h"

namespace kestrel
{

class RigidBodyComponent;

// Announces a new rigid body (from its constructor).
class RigidBodyCreateEvent : public BasicDataEvent<RigidBodyComponent&>
{
public:
    static constexpr EventType Type = 0xe377f57c;

    using BasicDataEvent::BasicDataEvent;

    EventType getEventType() const override { return Type; }
};

} // namespace kestrel
