/*
 * Drives ControllerMenuNavigator through a form of one button, a label, a slider, a check box and
 * a combo box, using only simulated gamepad input. The fixture binds the menu actions, connects
 * controller 0 and wires a press counter to the button. It then feeds each pad move as two frames,
 * a push and a release, and reads back which widget the navigator has chosen. The tests check
 * three things: the chosen widget uses the pad first, whatever that widget ignores moves the
 * choice, and hiding or keyboard input clears or leaves the choice.
 */
#include "ui/ControllerMenuNavigator.h"

#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/ComboBox.h"
#include "gui/Slider.h"
#include "input/InputManager.h"

#include <SFML/Window/Keyboard.hpp>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace kestrel
{
namespace
{

// A screen of every kind of widget a controller works, top to bottom; the label is passed over.
const char* const Form = R"(
Button.Top { Position = (100, 100); Size = (200, 50); }
Label.Words { Position = (100, 180); Text = "Volume"; }
Slider.Volume { Position = (100, 250); Size = (200, 20); Maximum = 10; Value = 5; }
CheckBox.FullScreen { Position = (100, 350); }
ComboBox.Sizes { Position = (100, 450); Size = (150, 24); Items = [Small, Medium, Large]; SelectedItemIndex = 0; }
)";

class ControllerMenuNavigatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The input manager is a process-wide singleton, so it is wiped here and in TearDown to
        // keep bindings and pad state from leaking between tests.
        input.reset();
        // Each menu action is bound with no keyboard key, so only controller input can trigger it;
        // the second test relies on this.
        for (const char* action : {"MenuUp", "MenuDown", "MenuLeft", "MenuRight", "MenuPress"})
            input.bind(action, sf::Keyboard::Unknown, 0);
        input.handleControllerConnected(0);
        gui.setSize({1920, 1080});
        ASSERT_TRUE(gui.loadWidgetsFromString(Form));
        // Only the button counts presses, so presses shows whether a Press reached Top rather than
        // some other widget.
        gui.get<gui::Button>("Top")->onPress([this] { ++presses; });
    }
    void TearDown() override { input.reset(); }

    // One frame with the pad pushed that way or its button down, one to let go again.
    void pad(gui::NavigationKey key)
    {
        // The release frame is needed so that the next push shows up as a new press.
        for (bool down : {true, false})
        {
            switch (key)
            {
            case gui::NavigationKey::Up:
            case gui::NavigationKey::Down:
                // The boolean picks the vertical axis for Up and Down; a value of ±100 is a full
                // push and 0 returns the stick to centre.
                input.handleControllerAxis(0, true,
                                           down ? (key == gui::NavigationKey::Up ? -100.f : 100.f) : 0.f);
                break;
            case gui::NavigationKey::Left:
            case gui::NavigationKey::Right:
                input.handleControllerAxis(0, false,
                                           down ? (key == gui::NavigationKey::Left ? -100.f : 100.f) : 0.f);
                break;
            case gui::NavigationKey::Press:
                input.handleControllerButton(0, 0, down);
                break;
            }
            input.update();
            navigator.update(gui);
        }
    }

    std::string chosen() const
    {
        const auto widget = navigator.getChosen(gui);
        // An empty string stands for "nothing chosen".
        return widget ? widget->getWidgetName() : "";
    }

    InputManager& input = InputManager::getInstance();
    gui::Gui gui;
    ControllerMenuNavigator navigator;
    int presses = 0;
};

using Key = gui::NavigationKey;

TEST_F(ControllerMenuNavigatorTest, EveryWidgetTakesThePadFirstAndWhatItLeavesMovesTheChoice)
{
    const auto volume = gui.get<gui::Slider>("Volume");
    const auto fullScreen = gui.get<gui::CheckBox>("FullScreen");
    const auto sizes = gui.get<gui::ComboBox>("Sizes");

    // Nothing is chosen yet, so this first Right only selects Top and has no other effect.
    pad(Key::Right);
    EXPECT_EQ(chosen(), "Top") << "the first touch shows where it starts";
    pad(Key::Right);
    EXPECT_EQ(chosen(), "Top") << "a button leaves left and right alone";
    pad(Key::Press);
    EXPECT_EQ(presses, 1);

    pad(Key::Down);
    EXPECT_EQ(chosen(), "Volume") << "the label is passed over";
    pad(Key::Right);
    pad(Key::Right);
    // The slider starts at 5: two Rights take it to 7 and one Left brings it back to 6, while the
    // choice stays on the slider.
    pad(Key::Left);
    EXPECT_FLOAT_EQ(volume->getValue(), 6.f);
    EXPECT_EQ(chosen(), "Volume");

    pad(Key::Down);
    EXPECT_EQ(chosen(), "FullScreen");
    pad(Key::Press);
    EXPECT_TRUE(fullScreen->isChecked());

    pad(Key::Down);
    EXPECT_EQ(chosen(), "Sizes");
    // The combo box starts at index 0 (Small), so one Right steps it to Medium.
    pad(Key::Right);
    EXPECT_EQ(sizes->getSelectedItem(), "Medium");
    // Open, the list keeps up and down for its highlight until the press chooses.
    pad(Key::Press);
    ASSERT_TRUE(sizes->isListOpen());
    // The highlight moves from Medium to Large, and the Press below commits Large.
    pad(Key::Down);
    EXPECT_EQ(chosen(), "Sizes");
    pad(Key::Press);
    EXPECT_FALSE(sizes->isListOpen());
    EXPECT_EQ(sizes->getSelectedItem(), "Large");

    pad(Key::Down);
    EXPECT_EQ(chosen(), "Top") << "down from the last wraps round";
    // Up from Top wraps backwards to the last widget.
    pad(Key::Up);
    EXPECT_EQ(chosen(), "Sizes");
    EXPECT_EQ(presses, 1);
}

TEST_F(ControllerMenuNavigatorTest, AHiddenChoiceIsForgottenAndTheKeyboardNeverMovesIt)
{
    pad(Key::Down);
    pad(Key::Down);
    EXPECT_EQ(chosen(), "Volume");
    // The navigator only notices the hidden widget on its next update, which is why update is
    // called directly here.
    gui.get("Volume")->setVisible(false);
    navigator.update(gui);
    EXPECT_EQ(chosen(), "");

    // Down is a real keyboard key, but no action is bound to it, so the choice stays empty.
    input.handleKeyEvent(sf::Keyboard::Down, true);
    input.update();
    navigator.update(gui);
    EXPECT_EQ(chosen(), "");
}

} // namespace
} // namespace kestrel
