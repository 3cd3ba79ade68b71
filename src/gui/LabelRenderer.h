#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/ScrollbarRenderer.h"
#include "gui/Texture.h"

#include <SFML/Config.hpp>

namespace kestrel::gui
{

// The look of a label: text colour and style, an optional background, borders and padding.
struct LabelRenderer
{
    Color textColor;
    Color backgroundColor;
    Color borderColor;
    Outline borders;
    Outline padding;
    sf::Uint32 textStyle = 0;
    float textOutlineThickness = 0;
    Color textOutlineColor;
    Texture textureBackground;
    ScrollbarRenderer scrollbar;

    void setTextColor(const Color& color) { textColor = color; }
    void setBackgroundColor(const Color& color) { backgroundColor = color; }
    void setBorderColor(const Color& color) { borderColor = color; }
    void setBorders(const Outline& outline) { borders = outline; }
    void setPadding(const Outline& outline) { padding = outline; }
    void setTextStyle(sf::Uint32 style) { textStyle = style; }

    static LabelRenderer defaultLook()
    {
        LabelRenderer look = fallback();
        look.textColor = Color(60, 60, 60);
        look.borderColor = Color(60, 60, 60);
        return look;
    }

    static LabelRenderer fallback()
    {
        LabelRenderer look;
        look.textColor = Color::Black;
        look.backgroundColor = Color::Transparent;
        look.borderColor = Color::Black;
        return look;
    }
};

} // namespace kestrel::gui
