/*
 * Narrows the target's view to a rectangle for as long as the object lives, and puts the previous
 * view back in the destructor, but only if the constructor changed it. The constructor maps the
 * rectangle through the transform and rounds it to whole units. It then cuts the rectangle to the
 * area the previous view shows and builds a view whose viewport is the matching part of the
 * previous viewport.
 */
#include "gui/detail/Clipping.h"

#include <algorithm>
#include <cmath>

namespace kestrel::gui
{

Clipping::Clipping(sf::RenderTarget& target, const sf::Transform& transform, sf::FloatRect rect)
    : m_target(target)
    , m_previous(target.getView())
{
    const float* m = transform.getMatrix();
    // m[1] and m[4] are the off-diagonal terms of SFML's matrix, so any rotation or shear, and any
    // flip or zero scale, returns here. m_changed stays false and isEmpty stays false, so drawing
    // goes on unclipped.
    if (m[1] != 0.f || m[4] != 0.f || m[0] <= 0.f || m[5] <= 0.f)
    {
        return;
    }

    const sf::FloatRect wanted = transform.transformRect(rect);
    const sf::Vector2f center = m_previous.getCenter();
    const sf::Vector2f size = m_previous.getSize();
    // Example: wanted left 10.4 and width 100 round to the edges 10 and 110. A previous view
    // centred at x 400 with width 800 spans 0..800, so neither edge moves.
    const float left = std::max(std::round(wanted.left), center.x - size.x / 2);
    const float top = std::max(std::round(wanted.top), center.y - size.y / 2);
    const float right = std::min(std::round(wanted.left + wanted.width), center.x + size.x / 2);
    const float bottom = std::min(std::round(wanted.top + wanted.height), center.y + size.y / 2);
    // When nothing overlaps, the view is left unchanged; callers must check isEmpty to skip
    // drawing.
    if (right <= left || bottom <= top)
    {
        m_empty = true;
        return;
    }

    // The same part of the previous view's viewport shows the clipped rectangle.
    const sf::FloatRect viewport = m_previous.getViewport();
    const float viewLeft = center.x - size.x / 2;
    const float viewTop = center.y - size.y / 2;
    sf::View clipped(sf::FloatRect(left, top, right - left, bottom - top));
    // Example: with the previous view spanning 0..800 and the full viewport, a clip from 200 to
    // 600 gets a viewport that starts at 0.25 and is 0.5 wide.
    clipped.setViewport(sf::FloatRect(viewport.left + (left - viewLeft) / size.x * viewport.width,
                                      viewport.top + (top - viewTop) / size.y * viewport.height,
                                      (right - left) / size.x * viewport.width,
                                      (bottom - top) / size.y * viewport.height));
    m_target.setView(clipped);
    m_changed = true;
}

Clipping::~Clipping()
{
    if (m_changed)
    {
        m_target.setView(m_previous);
    }
}

} // namespace kestrel::gui
