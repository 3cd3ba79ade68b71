#pragma once

#include "gui/Container.h"
#include "gui/Outline.h"

namespace kestrel::gui
{

// A container that draws nothing itself: it only places, shows and hides its children, and
// catches the mouse only where a child does.
class Group : public Container
{
public:
    using Ptr = std::shared_ptr<Group>;

    Group();
    static Ptr create(sf::Vector2f size = {0, 0});

    void setPadding(const Outline& padding) { m_padding = padding; }
    const Outline& getPadding() const { return m_padding; }

    sf::Vector2f getInnerSize() const override;
    sf::Vector2f getChildOffset() const override;

    void resetRenderer() override;

protected:
    void bindRendererKeys(RendererKeys& keys) override;

private:
    Outline m_padding;
};

} // namespace kestrel::gui
