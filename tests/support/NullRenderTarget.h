#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

namespace kestrel::test
{

// A render target that needs no display and is never drawn into: render components can be built on
// it to test what is drawn when, with DISPLAY unset. Drawing into it is not allowed (there is no GL
// context behind it); components that only log their draw calls never do.
class NullRenderTarget : public sf::RenderTarget
{
public:
    sf::Vector2u getSize() const override { return {64, 64}; }
};

} // namespace kestrel::test
