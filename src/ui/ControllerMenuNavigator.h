#pragma once

#include "gui/Button.h"
#include "gui/Gui.h"

#include <memory>
#include <vector>

namespace kestrel
{

// Lets a controller work the menu: the d-pad or the left stick ("MenuUp", "MenuDown") chooses among
// the buttons on screen, top to bottom, and button 0 ("MenuPress") presses the chosen one. The
// chosen button looks as it does under the mouse. Either player's controller may do it.
class ControllerMenuNavigator
{
public:
    // Once a frame, after the input manager has taken the frame's events.
    void update(gui::Gui& gui);

    // The chosen button, if it is still on screen.
    gui::Button::Ptr getChosen(const gui::Gui& gui) const;

    // Forgets the choice, as when the menu is built anew.
    void reset() { m_chosen.reset(); }

private:
    // The visible buttons of the visible screens, top to bottom, then left to right.
    static std::vector<gui::Button::Ptr> visibleButtons(const gui::Gui& gui);
    void choose(const gui::Button::Ptr& button);

    std::weak_ptr<gui::Button> m_chosen;
};

} // namespace kestrel
