#pragma once

#include "gui/Gui.h"
#include "gui/Widget.h"

#include <array>
#include <cstddef>

namespace kestrel
{

// The HUD's hints of which keys pump the swing and let go: each key cap names the key the player
// bound, and for a player with a controller the hints show its buttons beside the keys. The gameplay
// screen has both layouts per player, "PlayerOneKeyHints" and "PlayerOnePadHints" (and the same for
// "PlayerTwo"), whose key caps are written in the labels "PlayerOneKeySwingName",
// "PlayerOnePadKeySwingName", "PlayerOneKeyReleaseName", ...
class ControllerHints
{
public:
    // Finds the layouts on the screen and writes the bound keys on them; a screen without them
    // shows what it has. Every player's hints show again.
    void attach(const gui::Gui& gui);
    // The player presses no keys (the computer plays it): neither layout shows.
    void hideFor(int player);
    // Shows each player the layout that fits, as controllers come and go.
    void update();

    // The text size that fits a key's short name on a 48-pixel key cap.
    static unsigned int keyCapTextSize(std::size_t characters);

private:
    void writeBoundKeys(const gui::Gui& gui);

    std::array<gui::Widget::Ptr, 2> m_keyHints;
    std::array<gui::Widget::Ptr, 2> m_padHints;
    std::array<bool, 2> m_hidden{};
};

} // namespace kestrel
