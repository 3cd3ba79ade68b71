#pragma once

#include "objects/IComponent.h"

namespace sf
{
class RenderWindow;
}

namespace kestrel
{

// A component that puts something on the screen; the sprite manager calls draw in layer order.
class IRenderComponent : public IComponent
{
public:
    IRenderComponent(GameObject& gameObject, sf::RenderWindow& renderWindow)
        : IComponent(gameObject)
        , m_renderWindow(renderWindow)
    {
    }

    // Draws into m_renderWindow with the window's current view.
    virtual void draw() = 0;

protected:
    sf::RenderWindow& m_renderWindow;
};

} // namespace kestrel
