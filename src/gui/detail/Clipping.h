#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/View.hpp>

namespace kestrel::gui
{

// While alive, limits drawing on the target to a rectangle, given in the coordinates the
// transform maps to the root's. It works through views: the clipped part of the view the root draws
// with (unrotated) keeps its place in that view's viewport. Rotated rectangles are not clipped.
class Clipping
{
public:
    Clipping(sf::RenderTarget& target, const sf::Transform& transform, sf::FloatRect rect);
    ~Clipping();
    Clipping(const Clipping&) = delete;
    Clipping& operator=(const Clipping&) = delete;

    // True when nothing drawn now would be visible.
    bool isEmpty() const { return m_empty; }

private:
    sf::RenderTarget& m_target;
    sf::View m_previous;
    bool m_changed = false;
    bool m_empty = false;
};

} // namespace kestrel::gui
