#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/ScrollbarRenderer.h"
#include "gui/Texture.h"

#include <SFML/Config.hpp>

namespace kestrel::gui
{

// The look of a label: text colour and style, an optional background, borders and padding. As
// constructed, it is what a form's renderer section starts from: it replaces the look, it does
// not amend it.
struct LabelRenderer
{
    Color textColor = Color::Black;
    Color backgroundColor = Color::Transparent;
    Color borderColor = Color::Black;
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

    // What a label looks like when its form gives no renderer.
    static LabelRenderer defaultLook()
    {
        LabelRenderer look;
        look.textColor = Color(60, 60, 60);
        look.borderColor = Color(60, 60, 60);
        return look;
    }
};

} // namespace kestrel::gui
