#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/Texture.h"

namespace kestrel::gui
{

// The look of a slider: its track and the thumb that slides along it, each with a hover colour or
// texture (a texture replaces the colour), and one border colour and thickness for both. As
// constructed, it is what a form's renderer section starts from. Unset hover values fall back to
// the plain ones.
struct SliderRenderer
{
    Outline borders;
    Color trackColor = Color::White;
    Color trackColorHover;
    Color thumbColor = Color::White;
    Color thumbColorHover;
    Color borderColor = Color::Black;
    Color borderColorHover;
    Texture textureTrack;
    Texture textureTrackHover;
    Texture textureThumb;
    Texture textureThumbHover;
    // Whether the thumb stops at the track's ends instead of sticking out over them.
    bool thumbWithinTrack = false;

    void setBorders(const Outline& outline) { borders = outline; }
    void setTrackColor(const Color& color) { trackColor = color; }
    void setTrackColorHover(const Color& color) { trackColorHover = color; }
    void setThumbColor(const Color& color) { thumbColor = color; }
    void setThumbColorHover(const Color& color) { thumbColorHover = color; }
    void setBorderColor(const Color& color) { borderColor = color; }
    void setBorderColorHover(const Color& color) { borderColorHover = color; }
    void setThumbWithinTrack(bool within) { thumbWithinTrack = within; }

    // What a slider looks like when its form gives no renderer.
    static SliderRenderer defaultLook()
    {
        SliderRenderer look;
        look.borders = Outline(1);
        look.borderColor = Color(60, 60, 60);
        look.borderColorHover = Color::Black;
        look.trackColor = Color(245, 245, 245);
        look.trackColorHover = Color::White;
        look.thumbColor = Color(245, 245, 245);
        look.thumbColorHover = Color::White;
        return look;
    }
};

} // namespace kestrel::gui
