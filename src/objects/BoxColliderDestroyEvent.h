#pragma once

#include "objects/BasicDataEvent.h"

namespace kestrel
{

class BoxColliderComponent;

// Announces a collider being destroyed (from its destructor).
class BoxColliderDestroyEvent : public BasicDataEvent<BoxColliderComponent&>
{
public:
    static constexpr EventType Type = 0x665ea248;

    using BasicDataEvent::BasicDataEvent;

    EventType getEventType() const override { return Type; }
};

} // namespace kestrel
