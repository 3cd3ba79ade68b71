#pragma once

#include "gui/FrameRenderer.h"
#include "gui/ScrollbarRenderer.h"

#include <SFML/Config.hpp>

namespace kestrel::gui
{

// The look of a label: text colour and style, an optional background, borders and padding. As
// constructed, it is what a form's renderer section starts from: it replaces the look, it does
// not amend it.
struct LabelRenderer : FrameRenderer
{
    Color textColor = Color::Black;
    sf::Uint32 textStyle = 0;
    float textOutlineThickness = 0;
    Color textOutlineColor;
    ScrollbarRenderer scrollbar;

    // A label has no background unless its look gives one.
    LabelRenderer() { backgroundColor = Color::Transparent; }

    void setTextColor(const Color& color) { textColor = color; }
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
