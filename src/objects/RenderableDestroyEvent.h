#pragma once

#include "objects/BasicDataEvent.h"

#include <string>
#include <utility>

namespace kestrel
{

class IRenderComponent;

// Withdraws a render component from its layer (fired from its destructor).
class RenderableDestroyEvent : public BasicDataEvent<IRenderComponent&>
{
public:
    static constexpr EventType Type = 0xda1e1387;

    RenderableDestroyEvent(IRenderComponent& component, std::string layerName)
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
