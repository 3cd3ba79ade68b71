#pragma once

#include "objects/RenderableLayerEvent.h"

namespace kestrel
{

// Files a render component under a render layer (fired from its constructor).
class RenderableCreateEvent : public RenderableLayerEvent
{
public:
    static constexpr EventType Type = 0x9ba51ce7;

    using RenderableLayerEvent::RenderableLayerEvent;

    EventType getEventType() const override { return Type; }
};

} // namespace kestrel
