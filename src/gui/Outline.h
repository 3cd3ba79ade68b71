#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace kestrel::gui
{

// Borders or padding: a thickness per side. A side may be given relative to the widget's size
// ("10%"), which is resolved when the widget is drawn.
struct Outline
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool leftRelative = false;
    bool topRelative = false;
    bool rightRelative = false;
    bool bottomRelative = false;

    Outline() = default;
    Outline(float all) : left(all), top(all), right(all), bottom(all) {}
    Outline(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    // The thicknesses in pixels for a widget of the given size.
    Outline resolve(sf::Vector2f size) const
    {
        return Outline(leftRelative ? left * size.x : left, topRelative ? top * size.y : top,
                       rightRelative ? right * size.x : right, bottomRelative ? bottom * size.y : bottom);
    }

    // What is left of the rectangle inside these thicknesses (already resolved).
    sf::FloatRect inset(sf::FloatRect rect) const
    {
        return sf::FloatRect(rect.left + left, rect.top + top, rect.width - left - right,
                             rect.height - top - bottom);
    }

    bool isZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

} // namespace kestrel::gui
