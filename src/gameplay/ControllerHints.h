#pragma once

#include "gui/Gui.h"
#include "gui/Widget.h"

#include <array>

namespace kestrel
{

// The HUD's hints of which keys pump the swing and let go: for a player with a controller they
// show its buttons beside the keys. The gameplay screen has both layouts per player,
// "PlayerOneKeyHints" and "PlayerOnePadHints" (and the same for "PlayerTwo").
class ControllerHints
{
public:
    // Finds the layouts on the screen; a screen without them shows what it has. Every player's
    // hints show again.
    void attach(const gui::Gui& gui);
    // The player presses no keys (the computer plays it): neither layout shows.
    void hideFor(int player);
    // Shows each player the layout that fits, as controllers come and go.
    void update();

private:
    std::array<gui::Widget::Ptr, 2> m_keyHints;
    std::array<gui::Widget::Ptr, 2> m_padHints;
    std::array<bool, 2> m_hidden{};
};

} // namespace kestrel
