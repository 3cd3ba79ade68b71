#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/StateValues.h"
#include "gui/Texture.h"

#include <SFML/Config.hpp>

namespace kestrel::gui
{

// The look of an edit box: background, border, texture, text and caret colours per state (normal,
// hover, disabled, focused, ...; unset states fall back to the normal one), borders, padding and
// the caret's width. As constructed, it is what a form's renderer section starts from: it replaces
// the look, it does not amend it. The selection colours are read but not used: an edit box has no
// selection.
struct EditBoxRenderer
{
    Outline borders;
    Outline padding;
    StateValues<Color> backgroundColor;
    StateValues<Color> borderColor;
    StateValues<Color> textColor;
    StateValues<Color> caretColor;
    StateValues<Texture> texture;
    Color defaultTextColor = Color(160, 160, 160);
    Color selectedTextColor = Color::White;
    Color selectedTextBackgroundColor = Color(0, 110, 255);
    float caretWidth = 1;
    sf::Uint32 textStyle = 0;
    sf::Uint32 defaultTextStyle = 0;

    EditBoxRenderer()
    {
        backgroundColor[WidgetState::Normal] = Color::White;
        borderColor[WidgetState::Normal] = Color::Black;
        textColor[WidgetState::Normal] = Color::Black;
        caretColor[WidgetState::Normal] = Color::Black;
    }

    void setBackgroundColor(const Color& color) { backgroundColor[WidgetState::Normal] = color; }
    void setBackgroundColorHover(const Color& color) { backgroundColor[WidgetState::Hover] = color; }
    void setBackgroundColorDisabled(const Color& color) { backgroundColor[WidgetState::Disabled] = color; }
    void setBackgroundColorFocused(const Color& color) { backgroundColor[WidgetState::Focused] = color; }
    void setBorderColor(const Color& color) { borderColor[WidgetState::Normal] = color; }
    void setBorderColorHover(const Color& color) { borderColor[WidgetState::Hover] = color; }
    void setBorderColorFocused(const Color& color) { borderColor[WidgetState::Focused] = color; }
    void setTextColor(const Color& color) { textColor[WidgetState::Normal] = color; }
    void setDefaultTextColor(const Color& color) { defaultTextColor = color; }
    void setCaretColor(const Color& color) { caretColor[WidgetState::Normal] = color; }
    void setCaretWidth(float width) { caretWidth = width; }
    void setBorders(const Outline& outline) { borders = outline; }
    void setPadding(const Outline& outline) { padding = outline; }

    // What an edit box looks like when its form gives no renderer: the default button's colours.
    static EditBoxRenderer defaultLook()
    {
        EditBoxRenderer look;
        look.borders = Outline(1);
        look.padding = Outline(6, 4, 6, 4);
        look.borderColor[WidgetState::Normal] = Color(60, 60, 60);
        look.borderColor[WidgetState::Hover] = Color::Black;
        look.borderColor[WidgetState::Focused] = Color(30, 30, 180);
        look.borderColor[WidgetState::Disabled] = Color(125, 125, 125);
        look.backgroundColor[WidgetState::Normal] = Color(245, 245, 245);
        look.backgroundColor[WidgetState::Hover] = Color::White;
        look.backgroundColor[WidgetState::Disabled] = Color(230, 230, 230);
        look.textColor[WidgetState::Normal] = Color(60, 60, 60);
        look.textColor[WidgetState::Disabled] = Color(125, 125, 125);
        look.caretColor[WidgetState::Normal] = Color(60, 60, 60);
        return look;
    }
};

} // namespace kestrel::gui
