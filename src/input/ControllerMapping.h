#pragma once

#include <array>

namespace kestrel
{

// What a controller's buttons do outside a match's actions, whose buttons SteppedAction.h gives
// beside their keys: the two places to change when a pad numbers its buttons otherwise. The numbers
// are those of an Xbox-style pad under Linux; a PlayStation pad's cross and circle are buttons 0 and 1
// too.
//
//   button 0 (A, cross)      "MenuPress": in the menus, presses, ticks or opens the chosen widget
//   button 7 (Start)         "Select": starts a match from the menu
//   button 6 (Back, Select)  "Exit": leaves a match
//   d-pad or left stick      "MenuUp", "MenuDown": moves between the menu's widgets;
//                            "MenuLeft", "MenuRight": moves a slider, or a combo box's choice
struct ControllerBinding
{
    const char* action;
    // A button number, or one of the directions below.
    unsigned int button;
};

// The d-pad and the left stick, tilted past half way, press these virtual buttons.
constexpr unsigned int ControllerUp = 32;
constexpr unsigned int ControllerDown = 33;
constexpr unsigned int ControllerLeft = 34;
constexpr unsigned int ControllerRight = 35;
// Real buttons 0 to 31, then the four directions.
constexpr unsigned int ControllerButtonCount = 36;
constexpr float ControllerTiltThreshold = 50.f;

constexpr std::array<ControllerBinding, 7> ControllerBindings = {{
    {"Select", 7},
    {"Exit", 6},
    {"MenuPress", 0},
    {"MenuUp", ControllerUp},
    {"MenuDown", ControllerDown},
    {"MenuLeft", ControllerLeft},
    {"MenuRight", ControllerRight},
}};

} // namespace kestrel
