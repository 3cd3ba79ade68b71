#pragma once

#include <SFML/Window/Keyboard.hpp>
#include <optional>
#include <string_view>

namespace kestrel
{

// The keyboard's keys by name. The settings file and the options screen write a key's full name
// ("Left Shift", "Numpad 5"); the key caps on the score cards show its short one ("LShift", "Num5").
// Letters and digits are their own names. Unknown keys have no name.

// Empty for sf::Keyboard::Unknown and codes past the last key.
std::string_view keyName(sf::Keyboard::Key key);
std::string_view keyCapLabel(sf::Keyboard::Key key);
// The key with that full name, in any case ("left shift" too).
std::optional<sf::Keyboard::Key> keyNamed(std::string_view name);

} // namespace kestrel
