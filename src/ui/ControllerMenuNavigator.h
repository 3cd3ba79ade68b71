#pragma once

#include "gui/Gui.h"
#include "gui/INavigable.h"
#include "gui/Widget.h"

#include <memory>
#include <optional>
#include <vector>

namespace kestrel
{

// Lets a controller work the menu: the d-pad or the left stick chooses among the widgets on screen
// that a controller can work (buttons, sliders, check boxes, combo boxes), top to bottom, and the
// chosen widget takes the pad's directions and button 0 first: a slider moves with left and right,
// a check box ticks, a combo box opens. What the widget leaves, up and down, moves the choice. The
// chosen widget looks as it does under the mouse. Either player's controller may do it.
class ControllerMenuNavigator
{
public:
    // Once a frame, after the input manager has taken the frame's events.
    void update(gui::Gui& gui);

    // The chosen widget, if it is still on screen.
    gui::Widget::Ptr getChosen(const gui::Gui& gui) const;

    // Forgets the choice, as when the menu is built anew.
    void reset() { m_chosen.reset(); }

private:
    // The visible widgets a controller can work, of the visible screens, top to bottom, then left
    // to right.
    static std::vector<gui::Widget::Ptr> visibleNavigables(const gui::Gui& gui);
    // The pad's key pressed this frame on either controller, if any.
    static std::optional<gui::NavigationKey> pressedKey();
    void choose(const gui::Widget::Ptr& widget);

    std::weak_ptr<gui::Widget> m_chosen;
};

} // namespace kestrel
