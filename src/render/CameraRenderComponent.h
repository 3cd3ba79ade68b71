#pragma once

#include "objects/IRenderComponent.h"

#include <SFML/Graphics/View.hpp>

namespace kestrel
{

// Makes the window's view follow its object: every update centres the window's current view on the
// object and installs it, so everything drawn later in the frame goes through it. Size and viewport
// stay the window's own: the game refits them when the window is resized.
class CameraRenderComponent : public IRenderComponent
{
public:
    CameraRenderComponent(GameObject& gameObject, sf::RenderTarget& renderWindow);

    bool init() override { return true; }
    void update(float deltaTime) override;
    // The view is installed in update; there is nothing to draw.
    void draw() override {}

    const sf::View& getView() const { return m_view; }

private:
    sf::View m_view;
};

} // namespace kestrel
