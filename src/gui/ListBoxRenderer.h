#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/ScrollbarRenderer.h"
#include "gui/Texture.h"

#include <SFML/Config.hpp>
#include <optional>

namespace kestrel::gui
{

// The look of a list box: colours of plain, hovered and selected rows, borders, padding.
struct ListBoxRenderer
{
    Color backgroundColor;
    Color backgroundColorHover;
    Color selectedBackgroundColor;
    Color selectedBackgroundColorHover;
    Color textColor;
    Color textColorHover;
    Color selectedTextColor;
    Color selectedTextColorHover;
    Color borderColor;
    Outline borders;
    Outline padding;
    Texture textureBackground;
    sf::Uint32 textStyle = 0;
    std::optional<sf::Uint32> selectedTextStyle;
    ScrollbarRenderer scrollbar;

    void setBackgroundColor(const Color& color) { backgroundColor = color; }
    void setBackgroundColorHover(const Color& color) { backgroundColorHover = color; }
    void setSelectedBackgroundColor(const Color& color) { selectedBackgroundColor = color; }
    void setTextColor(const Color& color) { textColor = color; }
    void setTextColorHover(const Color& color) { textColorHover = color; }
    void setSelectedTextColor(const Color& color) { selectedTextColor = color; }
    void setBorderColor(const Color& color) { borderColor = color; }
    void setBorders(const Outline& outline) { borders = outline; }
    void setPadding(const Outline& outline) { padding = outline; }

    static ListBoxRenderer defaultLook()
    {
        ListBoxRenderer look = fallback();
        look.borders = Outline(1);
        look.textColor = Color(60, 60, 60);
        look.textColorHover = Color::Black;
        look.backgroundColor = Color(245, 245, 245);
        look.backgroundColorHover = Color::White;
        look.selectedBackgroundColor = Color(0, 110, 255);
        look.selectedBackgroundColorHover = Color(30, 150, 255);
        return look;
    }

    static ListBoxRenderer fallback()
    {
        ListBoxRenderer look;
        look.backgroundColor = Color::White;
        look.selectedBackgroundColor = Color(0, 110, 255);
        look.textColor = Color::Black;
        look.selectedTextColor = Color::White;
        look.borderColor = Color::Black;
        return look;
    }
};

} // namespace kestrel::gui
