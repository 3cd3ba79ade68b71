/*
 * Tests the key-name helpers and the KeyBindings table, which maps slots to keys. A slot is a
 * player index paired with an action index. The name tests walk every keyboard code and require
 * names that are unique and read back, plus short cap labels. Binding tests come from a parameter
 * table: check gives a verdict (and, for Taken, the slot holding the key), and bind must agree
 * with that verdict, changing nothing when it refuses. A last test starts from the default keys,
 * swaps two of them and copies the table into the input manager with applyTo.
 */
#include "input/KeyBindings.h"

#include "input/InputManager.h"
#include "input/KeyNames.h"

#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>

namespace kestrel
{
namespace
{

// For each code from 0 up to KeyCount: the name is non-empty and unique ignoring case, keyNamed
// reads back both the name and its lowercase form, and the cap label is non-empty and at most six
// characters.
TEST(KeyNames, EveryKeyHasOneNameThatReadsBackAndAShortCap)
{
    std::set<std::string> names;
    for (int code = 0; code < sf::Keyboard::KeyCount; ++code)
    {
        const auto key = static_cast<sf::Keyboard::Key>(code);
        const std::string name(keyName(key));
        ASSERT_FALSE(name.empty()) << code;
        std::string lower = name;
        // Passing each character through unsigned char keeps std::tolower defined for bytes above
        // 127.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // insert reports false for a repeat, so two names that differ only in case fail here.
        EXPECT_TRUE(names.insert(lower).second) << name << " twice";
        EXPECT_EQ(keyNamed(name), key) << name;
        EXPECT_EQ(keyNamed(lower), key) << lower;
        const std::string cap(keyCapLabel(key));
        EXPECT_FALSE(cap.empty()) << name;
        // A key cap on the score card has room for five letters.
        EXPECT_LE(cap.size(), 6u) << name;
    }
}

// Display names and cap labels can differ ("Left Shift" against "LShift"). Unknown and KeyCount
// have neither. keyNamed rejects empty, misspelled and space-padded text rather than trimming it.
TEST(KeyNames, SomeNamesAndTheKeysWithout)
{
    EXPECT_EQ(keyName(sf::Keyboard::LShift), "Left Shift");
    EXPECT_EQ(keyCapLabel(sf::Keyboard::LShift), "LShift");
    EXPECT_EQ(keyName(sf::Keyboard::Numpad5), "Numpad 5");
    EXPECT_EQ(keyName(sf::Keyboard::Num5), "5");
    EXPECT_EQ(keyName(sf::Keyboard::Backslash), "\\");
    EXPECT_EQ(keyName(sf::Keyboard::Unknown), "");
    EXPECT_EQ(keyCapLabel(sf::Keyboard::KeyCount), "");
    EXPECT_EQ(keyNamed(""), std::nullopt);
    EXPECT_EQ(keyNamed("Shft"), std::nullopt);
    EXPECT_EQ(keyNamed(" S"), std::nullopt);
}

using Slot = KeyBindings::Slot;
using Verdict = KeyBindings::Verdict;

// These are the action indices inside a slot. The applyTo test shows Pump drives the Impulse
// action and LetGo drives ReleaseChair.
constexpr std::size_t Pump = 0;
constexpr std::size_t LetGo = 1;

// Each row gives the slot to bind, the key offered, the verdict check must give, and for Taken the
// slot that already holds the key.
struct BindCase
{
    std::string name;
    Slot slot;
    sf::Keyboard::Key key;
    Verdict verdict;
    // Whose key it is, when taken.
    Slot holder;
};

// gtest prints a failing parameter through PrintTo; this prints only the row name.
void PrintTo(const BindCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeyBindingsBind : public ::testing::TestWithParam<BindCase>
{
};

// On Accepted, bind returns true and the slot reads the new key. Otherwise bind returns false and
// the whole table must still equal the copy taken before.
TEST_P(KeyBindingsBind, AcceptsAFreeKeyAndRefusesATakenOneLeavingTheBindings)
{
    const BindCase& c = GetParam();
    KeyBindings bindings;
    const KeyBindings before = bindings;

    const KeyBindings::Check check = bindings.check(c.slot, c.key);
    EXPECT_EQ(check.verdict, c.verdict);
    if (c.verdict == Verdict::Taken)
    {
        EXPECT_EQ(check.holder, c.holder);
    }

    const bool accepted = c.verdict == Verdict::Accepted;
    EXPECT_EQ(bindings.bind(c.slot, c.key), accepted);
    if (accepted)
    {
        EXPECT_EQ(bindings.getKey(c.slot), c.key);
    }
    else
    {
        EXPECT_EQ(bindings, before);
    }
}

// By default player 0 has S and D, and player 1 has L and K. J is free. K is already player 1's
// LetGo key, so rebinding it there is accepted. L and K are refused for another slot because their
// holders keep them. The game's own keys get GameKey. A key with no code, or a player index beyond
// the table, gets Unknown. The last argument names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyBindingsBind,
    ::testing::Values(BindCase{"AFreeKey", {0, Pump}, sf::Keyboard::J, Verdict::Accepted, {}},
                      BindCase{"ItsOwnKeyAgain", {1, LetGo}, sf::Keyboard::K, Verdict::Accepted, {}},
                      BindCase{"TheOtherPlayersKey", {0, Pump}, sf::Keyboard::L, Verdict::Taken, {1, Pump}},
                      BindCase{"ItsOtherActionsKey", {1, Pump}, sf::Keyboard::K, Verdict::Taken, {1, LetGo}},
                      BindCase{"Escape", {0, LetGo}, sf::Keyboard::Escape, Verdict::GameKey, {}},
                      BindCase{"Space", {0, LetGo}, sf::Keyboard::Space, Verdict::GameKey, {}},
                      BindCase{"F5", {1, Pump}, sf::Keyboard::F5, Verdict::GameKey, {}},
                      BindCase{"F11", {1, Pump}, sf::Keyboard::F11, Verdict::GameKey, {}},
                      BindCase{"M", {1, LetGo}, sf::Keyboard::M, Verdict::GameKey, {}},
                      BindCase{"A", {0, Pump}, sf::Keyboard::A, Verdict::GameKey, {}},
                      BindCase{"AKeyWithoutACode", {0, Pump}, sf::Keyboard::Unknown, Verdict::Unknown, {}},
                      BindCase{"ASlotPastTheTable", {2, Pump}, sf::Keyboard::J, Verdict::Unknown, {}}),
    [](const ::testing::TestParamInfo<BindCase>& info) { return info.param.name; });

// Every slot starts on getDefaultKey. The swap moves player 0's Pump from S to J, freeing S for
// player 1's Pump, which frees L for player 0. Binding L to player 0 directly would be refused as
// Taken.
TEST(KeyBindings, StartWithTheTablesKeysAndDriveTheInputManager)
{
    KeyBindings bindings;
    for (const Slot slot : KeyBindings::allSlots())
        EXPECT_EQ(bindings.getKey(slot), KeyBindings::getDefaultKey(slot));
    EXPECT_EQ(bindings.getKey({0, Pump}), sf::Keyboard::S);
    EXPECT_EQ(bindings.getKey({1, LetGo}), sf::Keyboard::K);

    // A swap goes through a free key, as a player would do it on the options screen.
    ASSERT_TRUE(bindings.bind({0, Pump}, sf::Keyboard::J));
    ASSERT_TRUE(bindings.bind({1, Pump}, sf::Keyboard::S));
    ASSERT_TRUE(bindings.bind({0, Pump}, sf::Keyboard::L));

    // applyTo writes into the shared instance, so it is reset before and after to keep these
    // bindings out of other tests. L then drives only player 0's Impulse.
    InputManager& input = InputManager::getInstance();
    input.reset();
    bindings.applyTo(input);
    EXPECT_EQ(input.getKeyForAction("Impulse", 0), sf::Keyboard::L);
    EXPECT_EQ(input.getKeyForAction("Impulse", 1), sf::Keyboard::S);
    EXPECT_EQ(input.getKeyForAction("ReleaseChair", 0), sf::Keyboard::D);
    input.handleKeyEvent(sf::Keyboard::L, true);
    input.update();
    EXPECT_TRUE(input.isKeyPressed("Impulse", 0));
    EXPECT_FALSE(input.isKeyPressed("Impulse", 1));
    input.reset();
}

} // namespace
} // namespace kestrel
