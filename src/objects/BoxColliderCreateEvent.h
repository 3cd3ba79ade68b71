#pragma once

#include "objects/BasicDataEvent.h"

namespace kestrel
{

class BoxColliderComponent;

// Announces a collider: from its constructor, and again when a chair is brought into play.
class BoxColliderCreateEvent : public BasicDataEvent<BoxColliderComponent&>
{
public:
    static constexpr EventType Type = 0xebb81e76;

    using BasicDataEvent::BasicDataEvent;

    EventType getEventType() const override { return Type; }
};

} // namespace kestrel
