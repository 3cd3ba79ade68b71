#pragma once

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

    bool isZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

} // namespace kestrel::gui
