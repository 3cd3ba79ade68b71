/*
 * Builds sf::Event values by hand for key presses, typed characters, mouse motion, button presses
 * and wheel scrolls, so that the GUI can be driven without opening a window. Each helper sets the
 * event type and fills only the union member that matches that type; the other members are left as
 * they are.
 */
#pragma once

#include <SFML/Window/Event.hpp>

namespace kestrel::test
{

// Window events as SFML hands them over, for feeding the GUI without a window (tests and fuzzers).

inline sf::Event keyEvent(sf::Keyboard::Key code, bool alt = false, bool control = false,
                          sf::Event::EventType type = sf::Event::KeyPressed)
{
    sf::Event event;
    event.type = type;
    event.key = {code, alt, control, false, false};
    return event;
}

inline sf::Event textEvent(sf::Uint32 character)
{
    sf::Event event;
    event.type = sf::Event::TextEntered;
    event.text.unicode = character;
    return event;
}

inline sf::Event mouseMoveEvent(int x, int y)
{
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove = {x, y};
    return event;
}

// type is taken as given, so the caller chooses between pressed and released.
inline sf::Event mouseButtonEvent(sf::Event::EventType type, int x, int y,
                                  sf::Mouse::Button button = sf::Mouse::Left)
{
    sf::Event event;
    event.type = type;
    event.mouseButton = {button, x, y};
    return event;
}

inline sf::Event wheelEvent(float delta, int x, int y)
{
    sf::Event event;
    event.type = sf::Event::MouseWheelScrolled;
    event.mouseWheelScroll = {sf::Mouse::VerticalWheel, delta, x, y};
    return event;
}

} // namespace kestrel::test
