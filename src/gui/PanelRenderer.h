#pragma once

#include "gui/FrameRenderer.h"

namespace kestrel::gui
{

// The look of a panel: background colour or texture, borders, padding, rounded corners.
struct PanelRenderer : FrameRenderer
{
    float roundedBorderRadius = 0;

    void setRoundedBorderRadius(float radius) { roundedBorderRadius = radius; }
};

} // namespace kestrel::gui
