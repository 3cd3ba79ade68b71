#pragma once

#include "objects/RenderableLayerEvent.h"

namespace kestrel
{

// Withdraws a render component from its layer (fired from its destructor).
class RenderableDestroyEvent : public RenderableLayerEvent
{
public:
    static constexpr EventType Type = 0xda1e1387;

    using RenderableLayerEvent::RenderableLayerEvent;

    EventType getEventType() const override { return Type; }
};

} // namespace kestrel
