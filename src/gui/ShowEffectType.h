#pragma once

namespace kestrel::gui
{

// How a widget appears with Widget::showWithEffect. The numbers are the ones the form files and
// the game's code use; each slide has two names with the same value.
enum class ShowEffectType
{
    Fade = 0,         // opacity rises from 0 to the widget's opacity
    Scale = 1,        // grows from its centre
    SlideToRight = 2, // enters from the left edge
    SlideFromLeft = 2,
    SlideToLeft = 3, // enters from the right edge
    SlideFromRight = 3,
    SlideToBottom = 4, // enters from above the top edge
    SlideFromTop = 4,
    SlideToTop = 5, // enters from below the bottom edge
    SlideFromBottom = 5,
};

} // namespace kestrel::gui
