/*
 * Loads the gameplay form from its asset file, binds keys, attaches ControllerHints, and checks
 * that each player's swing and release key caps show the bound key names in both the keyboard and
 * the pad-key labels. InputManager is reset before and after each test so that bindings do not
 * carry over.
 */
#include "gameplay/ControllerHints.h"

#include "gui/Gui.h"
#include "gui/Label.h"
#include "input/InputManager.h"
#include "input/KeyBindings.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>
#include <string>

namespace kestrel
{
namespace
{

// The real gameplay form, without a window.
class ControllerHintsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InputManager::getInstance().reset();
        gui.setSize({1920, 1080});
        ASSERT_TRUE(gui.loadWidgetsFromFile("../assets/gameplayGui.txt"));
    }
    void TearDown() override { InputManager::getInstance().reset(); }

    // Returns the label's text, or an empty string together with a reported failure when no label
    // has that name.
    std::string cap(const std::string& name) const
    {
        const auto label = gui.get<gui::Label>(name);
        EXPECT_TRUE(label) << name;
        return label ? label->getText() : "";
    }

    gui::Gui gui;
    ControllerHints hints;
};

TEST_F(ControllerHintsTest, TheKeyCapsNameTheKeysBoundInBothLayouts)
{
    KeyBindings bindings;
    // Only two keys are rebound here; the other two caps show whatever this test leaves bound.
    bindings.setKey({0, 0}, sf::Keyboard::LShift);
    bindings.setKey({1, 1}, sf::Keyboard::Numpad5);
    bindings.applyTo(InputManager::getInstance());
    hints.attach(gui);

    for (const char* layout : {"Key", "PadKey"})
    {
        SCOPED_TRACE(layout);
        EXPECT_EQ(cap(std::string("PlayerOne") + layout + "SwingName"), "LShift");
        EXPECT_EQ(cap(std::string("PlayerOne") + layout + "ReleaseName"), "D");
        EXPECT_EQ(cap(std::string("PlayerTwo") + layout + "SwingName"), "L");
        EXPECT_EQ(cap(std::string("PlayerTwo") + layout + "ReleaseName"), "Num5");
    }
}

} // namespace
} // namespace kestrel
