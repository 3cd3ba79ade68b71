#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/Texture.h"

#include <SFML/Config.hpp>
#include <optional>

namespace kestrel::gui
{

// The look of a closed combo box: its box with the chosen item's text (or the grey hint), and the
// arrow at its right end. The open list has a list box's look (ComboBox::getListRenderer). As
// constructed, it is what a form's renderer section starts from. Unset hover and disabled values
// fall back to the plain ones.
struct ComboBoxRenderer
{
    Outline borders;
    Outline padding;
    Color backgroundColor = Color::White;
    Color backgroundColorDisabled;
    Color textColor = Color::Black;
    Color textColorDisabled;
    Color defaultTextColor;
    Color borderColor = Color::Black;
    Color arrowBackgroundColor = Color::White;
    Color arrowBackgroundColorHover;
    Color arrowBackgroundColorDisabled;
    Color arrowColor = Color::Black;
    Color arrowColorHover;
    Color arrowColorDisabled;
    Texture textureBackground;
    Texture textureBackgroundDisabled;
    Texture textureArrow;
    Texture textureArrowHover;
    Texture textureArrowDisabled;
    sf::Uint32 textStyle = 0;
    std::optional<sf::Uint32> defaultTextStyle;

    void setBorders(const Outline& outline) { borders = outline; }
    void setPadding(const Outline& outline) { padding = outline; }
    void setBackgroundColor(const Color& color) { backgroundColor = color; }
    void setTextColor(const Color& color) { textColor = color; }
    void setDefaultTextColor(const Color& color) { defaultTextColor = color; }
    void setBorderColor(const Color& color) { borderColor = color; }
    void setArrowBackgroundColor(const Color& color) { arrowBackgroundColor = color; }
    void setArrowBackgroundColorHover(const Color& color) { arrowBackgroundColorHover = color; }
    void setArrowColor(const Color& color) { arrowColor = color; }
    void setArrowColorHover(const Color& color) { arrowColorHover = color; }

    // What a combo box looks like when its form gives no renderer.
    static ComboBoxRenderer defaultLook()
    {
        ComboBoxRenderer look;
        look.borders = Outline(1);
        look.padding = Outline(2, 0, 0, 0);
        look.backgroundColor = Color(245, 245, 245);
        look.backgroundColorDisabled = Color(230, 230, 230);
        look.textColor = Color(60, 60, 60);
        look.textColorDisabled = Color(125, 125, 125);
        look.defaultTextColor = Color(160, 160, 160);
        look.arrowBackgroundColor = Color(245, 245, 245);
        look.arrowBackgroundColorHover = Color::White;
        look.arrowBackgroundColorDisabled = Color(230, 230, 230);
        look.arrowColor = Color(60, 60, 60);
        look.arrowColorHover = Color::Black;
        look.arrowColorDisabled = Color(125, 125, 125);
        return look;
    }
};

} // namespace kestrel::gui
