#pragma once

#include <SFML/Window/Keyboard.hpp>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrel
{

// What a player does in a match, whoever does it: the keys, a controller, the other game online, or
// a computer player. Online each step's actions travel as a mask, bit i for SteppedActions[i].
struct SteppedAction
{
    // Player 1 and player 2 each have their own keys on the one keyboard.
    static constexpr int KeyLayouts = 2;

    const char* name;
    // What players call it: the options screen, the settings file and the score cards say it.
    const char* label;
    // Player 1's key, then player 2's, until a player binds others on the options screen.
    std::array<sf::Keyboard::Key, KeyLayouts> defaultKeys;
    // The controller button (ControllerMapping.h) and the name the HUD gives it.
    unsigned int controllerButton;
    const char* controllerLabel;
};

// Both games must agree on the order: a new action goes at the end, with a new protocol version.
constexpr std::array<SteppedAction, 2> SteppedActions = {{
    // Hold to pump the swing.
    {"Impulse", "pump", {sf::Keyboard::S, sf::Keyboard::L}, 0, "A"},
    // Let the chair go.
    {"ReleaseChair", "let go", {sf::Keyboard::D, sf::Keyboard::K}, 1, "B"},
}};

constexpr std::uint32_t AllSteppedActions = (1u << SteppedActions.size()) - 1;

// The action's place in the table, when it is one of them.
constexpr std::optional<std::size_t> findSteppedAction(std::string_view name)
{
    for (std::size_t index = 0; index < SteppedActions.size(); ++index)
    {
        if (name == SteppedActions[index].name)
            return index;
    }
    return std::nullopt;
}

// The action's bit in a mask of stepped actions; 0 for a name that is none of them.
constexpr std::uint32_t steppedActionBit(std::string_view name)
{
    const std::optional<std::size_t> index = findSteppedAction(name);
    return index ? 1u << *index : 0u;
}

// The two bits by name, for those who hold actions without keys: the computer player, the match runner.
constexpr std::uint32_t ImpulseAction = steppedActionBit("Impulse");
constexpr std::uint32_t ReleaseChairAction = steppedActionBit("ReleaseChair");
static_assert(ImpulseAction != 0 && ReleaseChairAction != 0, "both are in the table");

} // namespace kestrel
