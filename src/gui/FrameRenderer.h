#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/Texture.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace kestrel::gui
{

// The box behind a widget's content, as the looks of labels, list boxes, text areas and panels
// have it: a background colour or texture, borders and padding.
struct FrameRenderer
{
    Color backgroundColor = Color::White;
    Color borderColor = Color::Black;
    Outline borders;
    Outline padding;
    Texture textureBackground;

    void setBackgroundColor(const Color& color) { backgroundColor = color; }
    void setBorderColor(const Color& color) { borderColor = color; }
    void setBorders(const Outline& outline) { borders = outline; }
    void setPadding(const Outline& outline) { padding = outline; }

    // Where the content goes in a widget of the given size: inside the borders and the padding.
    sf::FloatRect contentRect(sf::Vector2f size) const
    {
        return padding.resolve(size).inset(borders.resolve(size).inset(sf::FloatRect(0, 0, size.x, size.y)));
    }
};

} // namespace kestrel::gui
