#pragma once

#include "objects/IComponent.h"

namespace sf
{
class RenderTarget;
}

namespace kestrel
{

// A component that puts something on the screen; the sprite manager calls draw in layer order.
class IRenderComponent : public IComponent
{
public:
    // The game hands in its window; drawing needs no more of it than a render target offers, which
    // keeps the draw order testable on a target that needs no display.
    IRenderComponent(GameObject& gameObject, sf::RenderTarget& renderWindow)
        : IComponent(gameObject)
        , m_renderWindow(renderWindow)
    {
    }

    // Draws into m_renderWindow with the window's current view.
    virtual void draw() = 0;

protected:
    sf::RenderTarget& m_renderWindow;
};

} // namespace kestrel
