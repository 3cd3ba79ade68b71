/*
 * Keeps each player's key for each stepped action in a per-player table seeded from
 * SteppedActions' default keys, and guards changes to it. check judges a key for one slot in three
 * steps: unusable code or bad slot, then game key, then a key held by another slot. bind writes
 * only what check accepts, while setKey writes any key to a valid slot. allSlots fixes the order
 * in which findHolder searches and applyTo hands the bindings to an InputManager.
 */
#include "input/KeyBindings.h"

#include "input/InputManager.h"

namespace kestrel
{
namespace
{

bool isValidSlot(KeyBindings::Slot slot)
{
    // action is unsigned, so only its upper bound needs testing; player is an int and may be
    // negative.
    return slot.player >= 0 && slot.player < KeyBindings::Players && slot.action < KeyBindings::ActionCount;
}

} // namespace

std::array<std::array<sf::Keyboard::Key, KeyBindings::ActionCount>, KeyBindings::Players>
KeyBindings::defaultKeys()
{
    std::array<std::array<sf::Keyboard::Key, ActionCount>, Players> keys{};
    // Turns the table's per-action pairs into one row per player, so keys[1][0] is player 2's key
    // for action 0.
    for (std::size_t player = 0; player < keys.size(); ++player)
    {
        for (std::size_t action = 0; action < ActionCount; ++action)
            keys[player][action] = SteppedActions[action].defaultKeys[player];
    }
    return keys;
}

std::array<KeyBindings::Slot, KeyBindings::SlotCount> KeyBindings::allSlots()
{
    std::array<Slot, SlotCount> slots{};
    std::size_t index = 0;
    // Player-major order: with two players and two actions this gives {0,0}, {0,1}, {1,0}, {1,1}.
    for (int player = 0; player < Players; ++player)
    {
        for (std::size_t action = 0; action < ActionCount; ++action)
            slots[index++] = {player, action};
    }
    return slots;
}

sf::Keyboard::Key KeyBindings::getKey(Slot slot) const
{
    if (!isValidSlot(slot))
        return sf::Keyboard::Unknown;
    return m_keys[static_cast<std::size_t>(slot.player)][slot.action];
}

sf::Keyboard::Key KeyBindings::getDefaultKey(Slot slot)
{
    if (!isValidSlot(slot))
        return sf::Keyboard::Unknown;
    return SteppedActions[slot.action].defaultKeys[static_cast<std::size_t>(slot.player)];
}

const GameKey* KeyBindings::findGameKey(sf::Keyboard::Key key)
{
    for (const GameKey& gameKey : GameKeys)
    {
        if (gameKey.key == key)
            return &gameKey;
    }
    return nullptr;
}

std::optional<KeyBindings::Slot> KeyBindings::findHolder(sf::Keyboard::Key key) const
{
    for (const Slot slot : allSlots())
    {
        if (getKey(slot) == key)
            return slot;
    }
    return std::nullopt;
}

KeyBindings::Check KeyBindings::check(Slot slot, sf::Keyboard::Key key) const
{
    if (key < 0 || key >= sf::Keyboard::KeyCount || !isValidSlot(slot))
        return {Verdict::Unknown, {}};
    if (findGameKey(key))
        return {Verdict::GameKey, {}};
    const std::optional<Slot> holder = findHolder(key);
    // A slot's own key finds the slot itself as holder and stays accepted; player 2 choosing S for
    // action 0 gets Taken with holder {0,0}, since S is player 1's default there.
    if (holder && *holder != slot)
        return {Verdict::Taken, *holder};
    return {Verdict::Accepted, {}};
}

bool KeyBindings::bind(Slot slot, sf::Keyboard::Key key)
{
    if (check(slot, key).verdict != Verdict::Accepted)
        return false;
    setKey(slot, key);
    return true;
}

void KeyBindings::setKey(Slot slot, sf::Keyboard::Key key)
{
    if (isValidSlot(slot))
        m_keys[static_cast<std::size_t>(slot.player)][slot.action] = key;
}

void KeyBindings::applyTo(InputManager& input) const
{
    // Passes each key as stored, including any that setKey wrote without a check.
    for (const Slot slot : allSlots())
        input.bind(SteppedActions[slot.action].name, getKey(slot), slot.player);
}

} // namespace kestrel
