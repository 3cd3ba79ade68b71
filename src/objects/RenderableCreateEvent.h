#pragma once

#include "objects/BasicDataEvent.h"

#include <string>
#include <utility>

namespace kestrel
{

class IRenderComponent;

// Files a render component under a render layer (fired from its constructor).
class RenderableCreateEvent : public BasicDataEvent<IRenderComponent&>
{
public:
    static constexpr EventType Type = 0x9ba51ce7;

    RenderableCreateEvent(IRenderComponent& component, std::string layerName)
        : BasicDataEvent(component)
        , m_layerName(std::move(layerName))
    {
    }

    EventType getEventType() const override { return Type; }

    const std::string& getLayerName() const { return m_layerName; }

private:
    std::string m_layerName;
};

} // namespace kestrel
