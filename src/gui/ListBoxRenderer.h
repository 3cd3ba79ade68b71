#pragma once

#include "gui/FrameRenderer.h"
#include "gui/ScrollbarRenderer.h"

#include <SFML/Config.hpp>
#include <optional>

namespace kestrel::gui
{

// The look of a list box: colours of plain, hovered and selected rows, borders, padding. As
// constructed, it is what a form's renderer section starts from: it replaces the look, it does
// not amend it. Unset hover colours fall back to the plain ones.
struct ListBoxRenderer : FrameRenderer
{
    Color backgroundColorHover;
    Color selectedBackgroundColor = Color(0, 110, 255);
    Color selectedBackgroundColorHover;
    Color textColor = Color::Black;
    Color textColorHover;
    Color selectedTextColor = Color::White;
    Color selectedTextColorHover;
    sf::Uint32 textStyle = 0;
    std::optional<sf::Uint32> selectedTextStyle;
    ScrollbarRenderer scrollbar;

    void setBackgroundColorHover(const Color& color) { backgroundColorHover = color; }
    void setSelectedBackgroundColor(const Color& color) { selectedBackgroundColor = color; }
    void setTextColor(const Color& color) { textColor = color; }
    void setTextColorHover(const Color& color) { textColorHover = color; }
    void setSelectedTextColor(const Color& color) { selectedTextColor = color; }

    // What a list box looks like when its form gives no renderer.
    static ListBoxRenderer defaultLook()
    {
        ListBoxRenderer look;
        look.borders = Outline(1);
        look.textColor = Color(60, 60, 60);
        look.textColorHover = Color::Black;
        look.backgroundColor = Color(245, 245, 245);
        look.backgroundColorHover = Color::White;
        look.selectedBackgroundColor = Color(0, 110, 255);
        look.selectedBackgroundColorHover = Color(30, 150, 255);
        return look;
    }
};

} // namespace kestrel::gui
