/*
 * Holds every value a button draws with: borders, per-state colours, textures and text style, plus
 * a text outline and a corner radius. Button reads these in draw through per-state resolution,
 * form files write them through bindRendererKeys, and the setters are the way in from code. There
 * are two starting points: defaultLook for a button built without a form renderer, and fallback
 * for one whose form supplies a renderer section.
 */
#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/StateValues.h"
#include "gui/Texture.h"

#include <SFML/Config.hpp>
#include <optional>

namespace kestrel::gui
{

// The look of a button: one colour, texture and text style per state (normal, hover, down,
// disabled, focused, ...). Unset state values fall back to the normal one.
struct ButtonRenderer
{
    Outline borders;
    StateValues<Color> textColor;
    StateValues<Color> backgroundColor;
    StateValues<Color> borderColor;
    StateValues<Texture> texture;
    // Optional per state, so an unset state can be told apart from Regular (0) and skipped; the
    // button uses Regular when no state sets one.
    StateValues<std::optional<sf::Uint32>> textStyle;
    // A thickness of zero draws no outline around the text.
    float textOutlineThickness = 0;
    Color textOutlineColor;
    // Passed to drawBox together with the borders when the box is drawn.
    float roundedBorderRadius = 0;

    void setTextColor(const Color& color) { textColor[WidgetState::Normal] = color; }
    void setTextColorHover(const Color& color) { textColor[WidgetState::Hover] = color; }
    void setTextColorDown(const Color& color) { textColor[WidgetState::Down] = color; }
    void setTextColorDisabled(const Color& color) { textColor[WidgetState::Disabled] = color; }
    void setBackgroundColor(const Color& color) { backgroundColor[WidgetState::Normal] = color; }
    void setBackgroundColorHover(const Color& color) { backgroundColor[WidgetState::Hover] = color; }
    void setBackgroundColorDown(const Color& color) { backgroundColor[WidgetState::Down] = color; }
    void setBackgroundColorDisabled(const Color& color) { backgroundColor[WidgetState::Disabled] = color; }
    void setBorderColor(const Color& color) { borderColor[WidgetState::Normal] = color; }
    void setBorderColorHover(const Color& color) { borderColor[WidgetState::Hover] = color; }
    void setBorderColorDown(const Color& color) { borderColor[WidgetState::Down] = color; }
    void setBorderColorFocused(const Color& color) { borderColor[WidgetState::Focused] = color; }
    void setBorders(const Outline& outline) { borders = outline; }
    void setRoundedBorderRadius(float radius) { roundedBorderRadius = radius; }
    // Each texture setter loads into that state's slot and returns whether loading succeeded; a
    // loaded texture replaces the background colour for its state when drawn.
    bool setTexture(const std::string& file) { return texture[WidgetState::Normal].load(file); }
    bool setTextureHover(const std::string& file) { return texture[WidgetState::Hover].load(file); }
    bool setTextureDown(const std::string& file) { return texture[WidgetState::Down].load(file); }

    // What a button looks like when its form gives no renderer.
    static ButtonRenderer defaultLook()
    {
        // Built on fallback, so the Normal colours set there are overwritten below, while anything
        // not touched here, such as textures and text style, stays as fallback left it.
        ButtonRenderer look = fallback();
        look.borders = Outline(1);
        look.borderColor[WidgetState::Normal] = Color(60, 60, 60);
        look.borderColor[WidgetState::Hover] = Color::Black;
        look.borderColor[WidgetState::Down] = Color::Black;
        // Focused changes only the border; text and background in the focused state are not given
        // values of their own.
        look.borderColor[WidgetState::Focused] = Color(30, 30, 180);
        look.borderColor[WidgetState::Disabled] = Color(125, 125, 125);
        look.textColor[WidgetState::Normal] = Color(60, 60, 60);
        look.textColor[WidgetState::Hover] = Color::Black;
        look.textColor[WidgetState::Down] = Color::Black;
        look.textColor[WidgetState::Disabled] = Color(125, 125, 125);
        look.backgroundColor[WidgetState::Normal] = Color(245, 245, 245);
        look.backgroundColor[WidgetState::Hover] = Color::White;
        look.backgroundColor[WidgetState::Down] = Color(235, 235, 235);
        look.backgroundColor[WidgetState::Disabled] = Color(230, 230, 230);
        return look;
    }

    // What a form's renderer section starts from: it replaces the look, it does not amend it.
    static ButtonRenderer fallback()
    {
        ButtonRenderer look;
        // Only Normal entries are filled; borders keep a default Outline and every other state is
        // left unset.
        look.textColor[WidgetState::Normal] = Color::Black;
        look.backgroundColor[WidgetState::Normal] = Color::White;
        look.borderColor[WidgetState::Normal] = Color::Black;
        return look;
    }
};

} // namespace kestrel::gui
