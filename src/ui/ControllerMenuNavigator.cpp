#include "ui/ControllerMenuNavigator.h"

#include "gui/Container.h"
#include "input/InputManager.h"

#include <algorithm>

namespace kestrel
{
namespace
{

bool pressedOnAnyController(const char* action)
{
    const InputManager& input = InputManager::getInstance();
    for (int player = 0; player < InputManager::ControllerPlayers; ++player)
    {
        if (input.getControllerOfPlayer(player) && input.isKeyPressed(action, player))
            return true;
    }
    return false;
}

void collectButtons(const std::vector<gui::Widget::Ptr>& widgets, std::vector<gui::Button::Ptr>& buttons)
{
    for (const auto& widget : widgets)
    {
        if (!widget->isVisible() || !widget->isEnabled())
            continue;
        if (auto button = std::dynamic_pointer_cast<gui::Button>(widget))
            buttons.push_back(std::move(button));
        else if (const auto container = std::dynamic_pointer_cast<gui::Container>(widget))
            collectButtons(container->getWidgets(), buttons);
    }
}

sf::Vector2f topLeftOf(const gui::Button& button)
{
    return button.getAbsoluteTransform().transformPoint(0.f, 0.f);
}

} // namespace

std::vector<gui::Button::Ptr> ControllerMenuNavigator::visibleButtons(const gui::Gui& gui)
{
    std::vector<gui::Button::Ptr> buttons;
    collectButtons(gui.getWidgets(), buttons);
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const gui::Button::Ptr& a, const gui::Button::Ptr& b)
                     {
                         const sf::Vector2f first = topLeftOf(*a);
                         const sf::Vector2f second = topLeftOf(*b);
                         return first.y != second.y ? first.y < second.y : first.x < second.x;
                     });
    return buttons;
}

gui::Button::Ptr ControllerMenuNavigator::getChosen(const gui::Gui& gui) const
{
    const auto chosen = m_chosen.lock();
    if (!chosen)
        return nullptr;
    const auto buttons = visibleButtons(gui);
    return std::find(buttons.begin(), buttons.end(), chosen) != buttons.end() ? chosen : nullptr;
}

void ControllerMenuNavigator::choose(const gui::Button::Ptr& button)
{
    if (const auto previous = m_chosen.lock(); previous && previous != button)
        previous->mouseLeft();
    m_chosen = button;
    if (button)
        button->mouseEntered();
}

void ControllerMenuNavigator::update(gui::Gui& gui)
{
    // A button that left the screen loses its chosen look, so it does not come back with it.
    if (const auto previous = m_chosen.lock(); previous && !getChosen(gui))
    {
        previous->mouseLeft();
        m_chosen.reset();
    }

    const bool up = pressedOnAnyController("MenuUp");
    const bool down = pressedOnAnyController("MenuDown");
    const bool press = pressedOnAnyController("MenuPress");
    if (!up && !down && !press)
        return;

    const auto buttons = visibleButtons(gui);
    if (buttons.empty())
        return;
    const auto chosen = getChosen(gui);
    if (!chosen)
    {
        // The first touch of the pad only shows where it starts: the top button.
        choose(buttons.front());
        return;
    }
    if (press)
    {
        chosen->press();
        return;
    }
    const auto at =
        static_cast<std::ptrdiff_t>(std::find(buttons.begin(), buttons.end(), chosen) - buttons.begin());
    const auto count = static_cast<std::ptrdiff_t>(buttons.size());
    const std::ptrdiff_t next = (at + (down ? 1 : -1) + count) % count;
    choose(buttons[static_cast<std::size_t>(next)]);
}

} // namespace kestrel
