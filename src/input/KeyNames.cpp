/*
 * Maps window-library key codes to two display names, a full one and a short key-cap label, and
 * maps a full name back to its code. The name table is indexed directly by key code, and a
 * compile-time check enforces that order. Looking up a name therefore takes one bounds test and an
 * index, while finding a key by name scans the whole table.
 */
#include "input/KeyNames.h"

#include "base/EqualsIgnoringCase.h"

#include <array>

namespace kestrel
{
namespace
{

// key repeats the row's index so that the order check can compare the two.
struct KeyName
{
    sf::Keyboard::Key key;
    const char* name;
    const char* cap;
};

using K = sf::Keyboard;

// In the order of the window library's key codes, so that a code is its entry's index.
constexpr std::array<KeyName, sf::Keyboard::KeyCount> KeyNames = {{
    {K::A, "A", "A"},
    {K::B, "B", "B"},
    {K::C, "C", "C"},
    {K::D, "D", "D"},
    {K::E, "E", "E"},
    {K::F, "F", "F"},
    {K::G, "G", "G"},
    {K::H, "H", "H"},
    {K::I, "I", "I"},
    {K::J, "J", "J"},
    {K::K, "K", "K"},
    {K::L, "L", "L"},
    {K::M, "M", "M"},
    {K::N, "N", "N"},
    {K::O, "O", "O"},
    {K::P, "P", "P"},
    {K::Q, "Q", "Q"},
    {K::R, "R", "R"},
    {K::S, "S", "S"},
    {K::T, "T", "T"},
    {K::U, "U", "U"},
    {K::V, "V", "V"},
    {K::W, "W", "W"},
    {K::X, "X", "X"},
    {K::Y, "Y", "Y"},
    {K::Z, "Z", "Z"},
    {K::Num0, "0", "0"},
    {K::Num1, "1", "1"},
    {K::Num2, "2", "2"},
    {K::Num3, "3", "3"},
    {K::Num4, "4", "4"},
    {K::Num5, "5", "5"},
    {K::Num6, "6", "6"},
    {K::Num7, "7", "7"},
    {K::Num8, "8", "8"},
    {K::Num9, "9", "9"},
    {K::Escape, "Escape", "Esc"},
    {K::LControl, "Left Control", "LCtrl"},
    {K::LShift, "Left Shift", "LShift"},
    {K::LAlt, "Left Alt", "LAlt"},
    {K::LSystem, "Left System", "LSys"},
    {K::RControl, "Right Control", "RCtrl"},
    {K::RShift, "Right Shift", "RShift"},
    {K::RAlt, "Right Alt", "RAlt"},
    {K::RSystem, "Right System", "RSys"},
    {K::Menu, "Menu", "Menu"},
    {K::LBracket, "[", "["},
    {K::RBracket, "]", "]"},
    {K::Semicolon, ";", ";"},
    {K::Comma, ",", ","},
    {K::Period, ".", "."},
    {K::Quote, "'", "'"},
    {K::Slash, "/", "/"},
    {K::Backslash, "\\", "\\"},
    {K::Tilde, "`", "`"},
    {K::Equal, "=", "="},
    {K::Hyphen, "-", "-"},
    {K::Space, "Space", "Space"},
    {K::Enter, "Enter", "Enter"},
    {K::Backspace, "Backspace", "Bksp"},
    {K::Tab, "Tab", "Tab"},
    {K::PageUp, "Page Up", "PgUp"},
    {K::PageDown, "Page Down", "PgDn"},
    {K::End, "End", "End"},
    {K::Home, "Home", "Home"},
    {K::Insert, "Insert", "Ins"},
    {K::Delete, "Delete", "Del"},
    {K::Add, "Numpad +", "Num+"},
    {K::Subtract, "Numpad -", "Num-"},
    {K::Multiply, "Numpad *", "Num*"},
    {K::Divide, "Numpad /", "Num/"},
    {K::Left, "Left", "Left"},
    {K::Right, "Right", "Right"},
    {K::Up, "Up", "Up"},
    {K::Down, "Down", "Down"},
    {K::Numpad0, "Numpad 0", "Num0"},
    {K::Numpad1, "Numpad 1", "Num1"},
    {K::Numpad2, "Numpad 2", "Num2"},
    {K::Numpad3, "Numpad 3", "Num3"},
    {K::Numpad4, "Numpad 4", "Num4"},
    {K::Numpad5, "Numpad 5", "Num5"},
    {K::Numpad6, "Numpad 6", "Num6"},
    {K::Numpad7, "Numpad 7", "Num7"},
    {K::Numpad8, "Numpad 8", "Num8"},
    {K::Numpad9, "Numpad 9", "Num9"},
    {K::F1, "F1", "F1"},
    {K::F2, "F2", "F2"},
    {K::F3, "F3", "F3"},
    {K::F4, "F4", "F4"},
    {K::F5, "F5", "F5"},
    {K::F6, "F6", "F6"},
    {K::F7, "F7", "F7"},
    {K::F8, "F8", "F8"},
    {K::F9, "F9", "F9"},
    {K::F10, "F10", "F10"},
    {K::F11, "F11", "F11"},
    {K::F12, "F12", "F12"},
    {K::F13, "F13", "F13"},
    {K::F14, "F14", "F14"},
    {K::F15, "F15", "F15"},
    {K::Pause, "Pause", "Pause"},
}};

// Runs at compile time: every row's key must equal its index. Inserting, dropping or reordering a
// row breaks the build instead of shifting every name by one.
constexpr bool isInCodeOrder()
{
    for (std::size_t code = 0; code < KeyNames.size(); ++code)
    {
        if (static_cast<std::size_t>(KeyNames[code].key) != code)
            return false;
    }
    return true;
}
static_assert(isInCodeOrder(), "KeyNames must list the keys in the order of their codes");

// Unknown is negative and codes at or past KeyCount have no row. Both give null, so the indexing
// below never leaves the table.
const KeyName* entryOf(sf::Keyboard::Key key)
{
    if (key < 0 || key >= sf::Keyboard::KeyCount)
        return nullptr;
    return &KeyNames[static_cast<std::size_t>(key)];
}

} // namespace

std::string_view keyName(sf::Keyboard::Key key)
{
    const KeyName* entry = entryOf(key);
    // Codes with no row yield an empty view rather than a null pointer.
    return entry ? entry->name : "";
}

std::string_view keyCapLabel(sf::Keyboard::Key key)
{
    const KeyName* entry = entryOf(key);
    // Same lookup as keyName, picking the short label instead of the full name.
    return entry ? entry->cap : "";
}

std::optional<sf::Keyboard::Key> keyNamed(std::string_view name)
{
    // Compares only full names, never key-cap labels, and ignores case. The first matching row
    // wins, and a name no row has gives nullopt; for example, "numpad 5" matches the row of
    // Numpad5.
    for (const KeyName& entry : KeyNames)
    {
        if (equalsIgnoringCase(entry.name, name))
            return entry.key;
    }
    return std::nullopt;
}

} // namespace kestrel
