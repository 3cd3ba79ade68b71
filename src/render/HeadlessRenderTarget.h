#pragma once

#include <SFML/Graphics/RenderTarget.hpp>

namespace kestrel
{

// The render target of a match played without a display, as the match runner plays them: render
// components are made, filed and updated as usual, but they load no picture, and nothing may draw
// into it (drawing needs the graphics context a display gives).
class HeadlessRenderTarget : public sf::RenderTarget
{
public:
    sf::Vector2u getSize() const override { return {0u, 0u}; }

    // Whether a component drawing into target has no display to show its pictures on.
    static bool isHeadless(const sf::RenderTarget& target);
};

} // namespace kestrel
