#pragma once

#include "gui/Container.h"
#include "gui/PanelRenderer.h"

namespace kestrel::gui
{

// A container with a background. Its children sit inside its borders and padding and are cut
// off at that edge; the whole panel catches the mouse.
class Panel : public Container
{
public:
    using Ptr = std::shared_ptr<Panel>;

    Panel();
    static Ptr create(sf::Vector2f size = {0, 0});

    PanelRenderer* getRenderer() { return &m_renderer; }
    const PanelRenderer* getRenderer() const { return &m_renderer; }

    sf::Vector2f getInnerSize() const override;
    sf::Vector2f getChildOffset() const override;

    void resetRenderer() override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const override;
    void bindRendererKeys(RendererKeys& keys) override;
    bool clipsChildren() const override { return getRotation() == 0; }
    bool catchesMouseItself() const override { return true; }

private:
    PanelRenderer m_renderer;
};

} // namespace kestrel::gui
