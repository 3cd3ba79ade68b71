#pragma once

#include "input/SteppedAction.h"

#include <SFML/Window/Keyboard.hpp>
#include <array>
#include <cstddef>
#include <optional>

namespace kestrel
{

class InputManager;

// A key the game itself uses, whatever the players bind: no player may take it.
struct GameKey
{
    sf::Keyboard::Key key;
    // What it does, as the options screen says when it refuses the key.
    const char* use;
};

constexpr std::array<GameKey, 6> GameKeys = {{
    {sf::Keyboard::Escape, "goes back"},
    {sf::Keyboard::Space, "starts a match"},
    {sf::Keyboard::F5, "reloads the level"},
    {sf::Keyboard::F11, "switches the window"},
    {sf::Keyboard::M, "mutes the sound"},
    {sf::Keyboard::A, "shows the debug lines"},
}};

// The keys of both players' layouts for a match's actions (SteppedAction.h): the table's keys until
// a player binds others. No two bindings share a key, and none takes a game key.
class KeyBindings
{
public:
    static constexpr int Players = SteppedAction::KeyLayouts;
    static constexpr std::size_t ActionCount = SteppedActions.size();

    // One player's key for one action of the table.
    struct Slot
    {
        int player = 0;
        std::size_t action = 0;

        bool operator==(const Slot& other) const { return player == other.player && action == other.action; }
        bool operator!=(const Slot& other) const { return !(*this == other); }
    };

    // Whether a key may be a slot's.
    enum class Verdict
    {
        Accepted,
        // A key the window library cannot tell apart (sf::Keyboard::Unknown, or past the last key).
        Unknown,
        // One of GameKeys.
        GameKey,
        // Another slot's key; `holder` says whose.
        Taken
    };
    struct Check
    {
        Verdict verdict = Verdict::Accepted;
        Slot holder;
    };

    static constexpr std::size_t SlotCount = Players * ActionCount;
    // Player 1's slots in the table's order, then player 2's: the order of the settings file.
    static std::array<Slot, SlotCount> allSlots();

    sf::Keyboard::Key getKey(Slot slot) const;
    static sf::Keyboard::Key getDefaultKey(Slot slot);

    // The slot's own key, or a key no one else holds, is accepted.
    Check check(Slot slot, sf::Keyboard::Key key) const;
    // Binds the key when check accepts it; false leaves the bindings as they were.
    bool bind(Slot slot, sf::Keyboard::Key key);
    // Binds the key whatever it is: the settings reader checks the whole set afterwards.
    void setKey(Slot slot, sf::Keyboard::Key key);
    // The slot holding the key, if any.
    std::optional<Slot> findHolder(sf::Keyboard::Key key) const;
    static const GameKey* findGameKey(sf::Keyboard::Key key);

    // Binds every slot's key to its action in the input manager.
    void applyTo(InputManager& input) const;

    bool operator==(const KeyBindings& other) const { return m_keys == other.m_keys; }
    bool operator!=(const KeyBindings& other) const { return !(*this == other); }

private:
    static std::array<std::array<sf::Keyboard::Key, ActionCount>, Players> defaultKeys();

    std::array<std::array<sf::Keyboard::Key, ActionCount>, Players> m_keys = defaultKeys();
};

} // namespace kestrel
