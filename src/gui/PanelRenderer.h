#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/Texture.h"

namespace kestrel::gui
{

// The look of a panel: background colour or texture, borders, padding, rounded corners.
struct PanelRenderer
{
    Color backgroundColor = Color::White;
    Color borderColor = Color::Black;
    Outline borders;
    Outline padding;
    Texture textureBackground;
    float roundedBorderRadius = 0;

    void setBackgroundColor(const Color& color) { backgroundColor = color; }
    void setBorderColor(const Color& color) { borderColor = color; }
    void setBorders(const Outline& outline) { borders = outline; }
    void setPadding(const Outline& outline) { padding = outline; }
    void setRoundedBorderRadius(float radius) { roundedBorderRadius = radius; }
};

} // namespace kestrel::gui
