#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/StateValues.h"
#include "gui/Texture.h"

#include <SFML/Config.hpp>
#include <array>
#include <optional>

namespace kestrel::gui
{

// The looks of one part of a check box, as form keys name them: "BackgroundColor",
// "BackgroundColorHover", "BackgroundColorChecked", "BackgroundColorCheckedHover", ...
enum class CheckBoxState
{
    Normal,
    Hover,
    Disabled,
    Focused,
};

// One value per look, for the unchecked and the checked box. A look that is not set falls back
// to the plain one, and a checked look to the unchecked ones.
template<typename T>
struct CheckBoxValues
{
    std::array<T, 4> unchecked{};
    std::array<T, 4> checked{};

    T& at(bool isChecked, CheckBoxState state)
    {
        return (isChecked ? checked : unchecked)[static_cast<std::size_t>(state)];
    }

    // The value for what the box is doing among the checked or the unchecked looks only, or none.
    template<typename IsSet>
    const T* find(bool isChecked, StateFlags flags, IsSet isSet) const
    {
        const std::array<T, 4>& values = isChecked ? checked : unchecked;
        const auto pick = [&](CheckBoxState state) -> const T*
        {
            const T& value = values[static_cast<std::size_t>(state)];
            return isSet(value) ? &value : nullptr;
        };
        const T* chosen = nullptr;
        if (flags.disabled)
        {
            chosen = pick(CheckBoxState::Disabled);
        }
        else
        {
            chosen = flags.hover ? pick(CheckBoxState::Hover) : nullptr;
            chosen = !chosen && flags.focused ? pick(CheckBoxState::Focused) : chosen;
        }
        return chosen ? chosen : pick(CheckBoxState::Normal);
    }

    template<typename IsSet>
    const T& resolve(bool isChecked, StateFlags flags, IsSet isSet) const
    {
        const T* chosen = isChecked ? find(true, flags, isSet) : nullptr;
        chosen = chosen ? chosen : find(false, flags, isSet);
        return chosen ? *chosen : unchecked[0];
    }
};

// The look of a check box: its box (background, borders, check mark, or images instead) and its
// text, for each look of the unchecked and the checked box.
struct CheckBoxRenderer
{
    Outline borders;
    // The gap between the box and the text, as a part of the box's width.
    float textDistanceRatio = 0.2f;
    CheckBoxValues<Color> textColor;
    CheckBoxValues<Color> backgroundColor;
    CheckBoxValues<Color> borderColor;
    CheckBoxValues<Color> checkColor;
    // "TextureUnchecked..." and "TextureChecked...": an image replaces the whole box. A checked
    // box without an image of its own shows the unchecked one with the check mark over it.
    CheckBoxValues<Texture> texture;
    sf::Uint32 textStyle = 0;
    std::optional<sf::Uint32> textStyleChecked;

    void setBorders(const Outline& outline) { borders = outline; }
    void setTextDistanceRatio(float ratio) { textDistanceRatio = ratio; }
    void setTextColor(const Color& color) { textColor.at(false, CheckBoxState::Normal) = color; }
    void setTextColorHover(const Color& color) { textColor.at(false, CheckBoxState::Hover) = color; }
    void setBackgroundColor(const Color& color) { backgroundColor.at(false, CheckBoxState::Normal) = color; }
    void setBackgroundColorHover(const Color& color)
    {
        backgroundColor.at(false, CheckBoxState::Hover) = color;
    }
    void setBackgroundColorChecked(const Color& color)
    {
        backgroundColor.at(true, CheckBoxState::Normal) = color;
    }
    void setBorderColor(const Color& color) { borderColor.at(false, CheckBoxState::Normal) = color; }
    void setBorderColorHover(const Color& color) { borderColor.at(false, CheckBoxState::Hover) = color; }
    void setCheckColor(const Color& color) { checkColor.at(false, CheckBoxState::Normal) = color; }
    void setCheckColorHover(const Color& color) { checkColor.at(false, CheckBoxState::Hover) = color; }

    // What a check box looks like when its form gives no renderer.
    static CheckBoxRenderer defaultLook()
    {
        CheckBoxRenderer look = fallback();
        look.borders = Outline(1);
        const Color dark(60, 60, 60);
        const Color grey(125, 125, 125);
        for (CheckBoxValues<Color>* part : {&look.textColor, &look.borderColor, &look.checkColor})
        {
            part->at(false, CheckBoxState::Normal) = dark;
            part->at(false, CheckBoxState::Hover) = Color::Black;
            part->at(false, CheckBoxState::Disabled) = grey;
        }
        look.backgroundColor.at(false, CheckBoxState::Normal) = Color(245, 245, 245);
        look.backgroundColor.at(false, CheckBoxState::Hover) = Color::White;
        look.backgroundColor.at(false, CheckBoxState::Disabled) = Color(230, 230, 230);
        return look;
    }

    // What a form's renderer section starts from: it replaces the look, it does not amend it.
    static CheckBoxRenderer fallback()
    {
        CheckBoxRenderer look;
        look.textColor.at(false, CheckBoxState::Normal) = Color::Black;
        look.backgroundColor.at(false, CheckBoxState::Normal) = Color::White;
        look.borderColor.at(false, CheckBoxState::Normal) = Color::Black;
        look.checkColor.at(false, CheckBoxState::Normal) = Color::Black;
        return look;
    }
};

} // namespace kestrel::gui
