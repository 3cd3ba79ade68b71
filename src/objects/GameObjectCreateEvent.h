#pragma once

#include "objects/BasicDataEvent.h"

#include <memory>

namespace kestrel
{

class GameObject;

// Announces a new game object; the event shares the object while it exists.
class GameObjectCreateEvent : public BasicDataEvent<std::shared_ptr<GameObject>>
{
public:
    static constexpr EventType Type = 0xdec71435;

    using BasicDataEvent::BasicDataEvent;

    EventType getEventType() const override { return Type; }
};

} // namespace kestrel
