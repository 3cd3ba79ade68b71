#pragma once

// Synthetic events and form checks the tests of the choice widgets share.
#include "GuiTestSupport.h"
#include "gui/Gui.h"

#include <SFML/Window/Event.hpp>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace kestrel::gui::test
{

// A mouse move, or a left button press or release, at a point of the window.
inline sf::Event mouseAt(sf::Event::EventType type, float x, float y)
{
    sf::Event event;
    event.type = type;
    if (type == sf::Event::MouseMoved)
        event.mouseMove = {static_cast<int>(x), static_cast<int>(y)};
    else
        event.mouseButton = {sf::Mouse::Left, static_cast<int>(x), static_cast<int>(y)};
    return event;
}

inline sf::Event keyPress(sf::Keyboard::Key code)
{
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key = {code, false, false, false, false};
    return event;
}

inline sf::Event wheelAt(float delta, int x, int y)
{
    sf::Event event;
    event.type = sf::Event::MouseWheelScrolled;
    event.mouseWheelScroll = {sf::Mouse::VerticalWheel, delta, x, y};
    return event;
}

// Every form is refused whole, with a message holding the text paired with it.
inline void expectRefused(std::initializer_list<std::pair<const char*, const char*>> forms)
{
    for (const auto& [form, message] : forms)
    {
        Gui gui;
        OutputCapture err;
        EXPECT_FALSE(gui.loadWidgetsFromString(form)) << form;
        EXPECT_NE(err.text().find(message), std::string::npos) << err.text();
    }
}

} // namespace kestrel::gui::test
