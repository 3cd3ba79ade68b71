/*
 * Moves a controller's choice among the on-screen widgets that implement INavigable. Each update
 * first clears a choice whose widget has gone, then reads one pad key. It either lets the chosen
 * widget handle that key or, for up and down, moves to the neighbour in visibleNavigables' list,
 * wrapping at both ends. The choice is held weakly, so a destroyed widget is simply dropped.
 * choose calls mouseEntered and mouseLeft so that widgets look hovered.
 */
#include "ui/ControllerMenuNavigator.h"

#include "gui/Container.h"
#include "input/InputManager.h"

#include <algorithm>
#include <utility>

namespace kestrel
{
namespace
{

bool pressedOnAnyController(const char* action)
{
    const InputManager& input = InputManager::getInstance();
    // Only players that have a controller are asked.
    for (int player = 0; player < InputManager::ControllerPlayers; ++player)
    {
        if (input.getControllerOfPlayer(player) && input.isKeyPressed(action, player))
            return true;
    }
    return false;
}

void collectNavigables(const std::vector<gui::Widget::Ptr>& widgets, std::vector<gui::Widget::Ptr>& found)
{
    for (const auto& widget : widgets)
    {
        // When a container is hidden or disabled, its whole subtree is skipped with it.
        if (!widget->isVisible() || !widget->isEnabled())
            continue;
        // A navigable container is taken as one widget and is not searched inside.
        if (std::dynamic_pointer_cast<gui::INavigable>(widget))
            found.push_back(widget);
        else if (const auto container = std::dynamic_pointer_cast<gui::Container>(widget))
            collectNavigables(container->getWidgets(), found);
    }
}

sf::Vector2f topLeftOf(const gui::Widget& widget)
{
    return widget.getAbsoluteTransform().transformPoint(0.f, 0.f);
}

} // namespace

std::vector<gui::Widget::Ptr> ControllerMenuNavigator::visibleNavigables(const gui::Gui& gui)
{
    std::vector<gui::Widget::Ptr> widgets;
    collectNavigables(gui.getWidgets(), widgets);
    // The sort is stable, so widgets at the same top-left point keep the order in which they were
    // collected.
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const gui::Widget::Ptr& a, const gui::Widget::Ptr& b)
                     {
                         const sf::Vector2f first = topLeftOf(*a);
                         const sf::Vector2f second = topLeftOf(*b);
                         return first.y != second.y ? first.y < second.y : first.x < second.x;
                     });
    return widgets;
}

std::optional<gui::NavigationKey> ControllerMenuNavigator::pressedKey()
{
    // When several keys are down in one frame, the first in this order wins, so Press beats any
    // direction.
    const std::pair<const char*, gui::NavigationKey> keys[] = {
        {"MenuPress", gui::NavigationKey::Press}, {"MenuUp", gui::NavigationKey::Up},
        {"MenuDown", gui::NavigationKey::Down},   {"MenuLeft", gui::NavigationKey::Left},
        {"MenuRight", gui::NavigationKey::Right},
    };
    for (const auto& [action, key] : keys)
    {
        if (pressedOnAnyController(action))
            return key;
    }
    return std::nullopt;
}

gui::Widget::Ptr ControllerMenuNavigator::getChosen(const gui::Gui& gui) const
{
    const auto chosen = m_chosen.lock();
    if (!chosen)
        return nullptr;
    const auto widgets = visibleNavigables(gui);
    // A choice that is hidden, disabled or no longer in the gui counts as none.
    return std::find(widgets.begin(), widgets.end(), chosen) != widgets.end() ? chosen : nullptr;
}

void ControllerMenuNavigator::choose(const gui::Widget::Ptr& widget)
{
    // Choosing the same widget again does not send it mouseLeft.
    if (const auto previous = m_chosen.lock(); previous && previous != widget)
        previous->mouseLeft();
    m_chosen = widget;
    if (widget)
        widget->mouseEntered();
}

void ControllerMenuNavigator::update(gui::Gui& gui)
{
    // A widget that left the screen loses its chosen look, so it does not come back with it.
    if (const auto previous = m_chosen.lock(); previous && !getChosen(gui))
    {
        previous->mouseLeft();
        m_chosen.reset();
    }

    const std::optional<gui::NavigationKey> key = pressedKey();
    if (!key)
        return;

    const auto widgets = visibleNavigables(gui);
    if (widgets.empty())
        return;
    const auto chosen = getChosen(gui);
    if (!chosen)
    {
        // The first touch of the pad only shows where it starts: the top widget.
        choose(widgets.front());
        return;
    }
    // The cast cannot fail, because chosen was found among visibleNavigables, which holds only
    // INavigable widgets. A true result means the widget used the key.
    if (std::dynamic_pointer_cast<gui::INavigable>(chosen)->navigate(*key))
        return;
    // A left, right or press that the widget did not use is dropped.
    if (*key != gui::NavigationKey::Up && *key != gui::NavigationKey::Down)
        return;
    const auto at =
        static_cast<std::ptrdiff_t>(std::find(widgets.begin(), widgets.end(), chosen) - widgets.begin());
    const auto count = static_cast<std::ptrdiff_t>(widgets.size());
    // Adding count keeps the sum non-negative before the modulo. With 3 widgets, Up at 0 gives (0
    // - 1 + 3) % 3 = 2, the last widget, and Down at 2 gives 0.
    const std::ptrdiff_t next = (at + (*key == gui::NavigationKey::Down ? 1 : -1) + count) % count;
    choose(widgets[static_cast<std::size_t>(next)]);
}

} // namespace kestrel
