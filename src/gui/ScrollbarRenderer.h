#pragma once

#include "gui/Color.h"

namespace kestrel::gui
{

// The look of the scrollbar inside list boxes and text areas (the renderer's nested "Scrollbar"
// section).
struct ScrollbarRenderer
{
    Color trackColor = Color(245, 245, 245);
    Color trackColorHover = Color(255, 255, 255);
    Color thumbColor = Color(220, 220, 220);
    Color thumbColorHover = Color(200, 200, 200);
    float width = 14; // the renderer's "ScrollbarWidth"
};

} // namespace kestrel::gui
