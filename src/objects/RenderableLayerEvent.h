#pragma once

#include "objects/BasicDataEvent.h"

#include <string>
#include <utility>

namespace kestrel
{

class IRenderComponent;

// A render component and the name of its render layer: what a render component's create and
// destroy events carry.
class RenderableLayerEvent : public BasicDataEvent<IRenderComponent&>
{
public:
    RenderableLayerEvent(IRenderComponent& component, std::string layerName)
        : BasicDataEvent(component)
        , m_layerName(std::move(layerName))
    {
    }

    const std::string& getLayerName() const { return m_layerName; }

private:
    std::string m_layerName;
};

} // namespace kestrel
