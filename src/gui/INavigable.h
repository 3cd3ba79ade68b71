#pragma once

namespace kestrel::gui
{

// What a controller's menu navigator sends to the widget it has chosen.
enum class NavigationKey
{
    Up,
    Down,
    Left,
    Right,
    Press
};

// A widget a controller can work without the mouse: the navigator chooses it (showing it with its
// hover look), then hands it the pad's directions and press button. Up and Down normally move the
// choice to the next widget; a widget that uses them itself (a combo box with its list open) says so.
class INavigable
{
public:
    virtual ~INavigable() = default;

    // True when the widget used the key; false leaves it to the navigator.
    virtual bool navigate(NavigationKey key) = 0;
};

} // namespace kestrel::gui
