#pragma once

#include "gui/FrameRenderer.h"
#include "gui/ScrollbarRenderer.h"

namespace kestrel::gui
{

// The look of a text area: its text colour (the game dims a player's texts through it),
// background, borders and padding. As constructed, it is what a form's renderer section starts
// from: it replaces the look, it does not amend it.
struct TextAreaRenderer : FrameRenderer
{
    Color textColor = Color::Black;
    Color defaultTextColor = Color(160, 160, 160);
    Color selectedTextColor = Color::White;
    Color selectedTextBackgroundColor = Color(0, 110, 255);
    Color caretColor = Color::Black;
    float caretWidth = 1;
    ScrollbarRenderer scrollbar;

    void setTextColor(const Color& color) { textColor = color; }
    Color getTextColor() const { return textColor; }
    void setDefaultTextColor(const Color& color) { defaultTextColor = color; }

    // What a text area looks like when its form gives no renderer.
    static TextAreaRenderer defaultLook()
    {
        TextAreaRenderer look;
        look.borders = Outline(1);
        look.textColor = Color(60, 60, 60);
        return look;
    }
};

} // namespace kestrel::gui
