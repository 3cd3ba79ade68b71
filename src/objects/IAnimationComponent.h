#pragma once

#include "objects/IComponent.h"

namespace kestrel
{

// Marks components that animate their object.
class IAnimationComponent : public IComponent
{
public:
    using IComponent::IComponent;
};

} // namespace kestrel
