#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/ScrollbarRenderer.h"
#include "gui/Texture.h"

namespace kestrel::gui
{

// The look of a text area: its text colour (the game dims a player's texts through it),
// background, borders and padding.
struct TextAreaRenderer
{
    Color backgroundColor;
    Color textColor;
    Color defaultTextColor;
    Color selectedTextColor;
    Color selectedTextBackgroundColor;
    Color borderColor;
    Color caretColor;
    float caretWidth = 1;
    Outline borders;
    Outline padding;
    Texture textureBackground;
    ScrollbarRenderer scrollbar;

    void setTextColor(const Color& color) { textColor = color; }
    Color getTextColor() const { return textColor; }
    void setDefaultTextColor(const Color& color) { defaultTextColor = color; }
    void setBackgroundColor(const Color& color) { backgroundColor = color; }
    void setBorderColor(const Color& color) { borderColor = color; }
    void setBorders(const Outline& outline) { borders = outline; }
    void setPadding(const Outline& outline) { padding = outline; }

    static TextAreaRenderer defaultLook()
    {
        TextAreaRenderer look = fallback();
        look.borders = Outline(1);
        look.textColor = Color(60, 60, 60);
        return look;
    }

    static TextAreaRenderer fallback()
    {
        TextAreaRenderer look;
        look.backgroundColor = Color::White;
        look.textColor = Color::Black;
        look.defaultTextColor = Color(160, 160, 160);
        look.selectedTextColor = Color::White;
        look.selectedTextBackgroundColor = Color(0, 110, 255);
        look.borderColor = Color::Black;
        look.caretColor = Color::Black;
        return look;
    }
};

} // namespace kestrel::gui
