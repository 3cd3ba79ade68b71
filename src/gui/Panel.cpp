/*
 * Draws a panel's frame and background and places its children inside the renderer's content
 * rectangle. getInnerSize and getChildOffset both take contentRect of the current size, so
 * children are sized and offset against the same area. draw paints the box first and the children
 * last, so the children sit over the background and the borders.
 */
#include "gui/Panel.h"

#include "gui/detail/RendererKeys.h"
#include "gui/detail/Shapes.h"

namespace kestrel::gui
{

Panel::Panel() : Container("Panel") {}

Panel::Ptr Panel::create(sf::Vector2f size)
{
    auto panel = std::make_shared<Panel>();
    panel->setSize(size);
    return panel;
}

sf::Vector2f Panel::getInnerSize() const
{
    const sf::FloatRect content = m_renderer.contentRect(getSize());
    return {content.width, content.height};
}

sf::Vector2f Panel::getChildOffset() const
{
    const sf::FloatRect content = m_renderer.contentRect(getSize());
    return {content.left, content.top};
}

void Panel::resetRenderer()
{
    Container::resetRenderer();
    // The base reset runs first, then the panel's own look returns to a default-constructed
    // PanelRenderer, whose corner radius is 0.
    m_renderer = PanelRenderer();
}

void Panel::bindRendererKeys(RendererKeys& keys)
{
    keys.frame(m_renderer).number("RoundedBorderRadius", m_renderer.roundedBorderRadius);
}

void Panel::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    const sf::Vector2f size = getSize();
    const Outline borders = m_renderer.borders.resolve(size);
    // With a background texture, the box is drawn with a transparent fill so that only the borders
    // show. The texture is then stretched over the area inside the borders; padding is not taken
    // off that area.
    if (m_renderer.textureBackground.isLoaded())
    {
        Shapes::drawBox(target, states, size, borders, m_renderer.roundedBorderRadius,
                        m_renderer.borderColor.toSfml(opacity), sf::Color::Transparent);
        m_renderer.textureBackground.draw(target, states,
                                          sf::FloatRect(borders.left, borders.top,
                                                        size.x - borders.left - borders.right,
                                                        size.y - borders.top - borders.bottom),
                                          Color::White.toSfml(opacity));
    }
    else
    {
        Shapes::drawBox(target, states, size, borders, m_renderer.roundedBorderRadius,
                        m_renderer.borderColor.toSfml(opacity), m_renderer.backgroundColor.toSfml(opacity));
    }
    drawChildren(target, states, opacity);
}

} // namespace kestrel::gui
