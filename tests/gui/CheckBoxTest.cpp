/*
 * Tests the check box widget through the GUI's form reader, its renderer's per-state looks, its
 * signals, and its mouse, keyboard and controller input. Form tests load widget text into a Gui
 * and read each widget back by name. Look tests resolve a colour from a checked flag and a set of
 * state flags. Input tests drive a Gui with SFML events through the CheckBoxInput fixture. Each
 * test builds its own Gui or box, so no state is shared between tests.
 */
#include "gui/CheckBox.h"

#include "WidgetTestSupport.h"
#include "gui/Gui.h"

#include <gtest/gtest.h>
#include <string>

using namespace kestrel::gui;
using namespace kestrel::gui::test;

// Plain shows the defaults: unchecked, empty text, text size 13, clickable text and 24 x 24. Music
// shows that escaped quotes inside a quoted value are read as plain quotes and that "no" reads as
// false. Off shows that boolean words are read without regard to case ("FALSE").
TEST(CheckBox, FormKeys)
{
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString(
        "CheckBox.Plain { }\n"
        "CheckBox.Music { Text = \"Music \\\"on\\\"\"; Checked = true; TextSize = 20; TextClickable = no; }\n"
        "CheckBox.Off { Checked = FALSE; Size = (30, 30); }\n"));
    const auto plain = gui.get<CheckBox>("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isChecked());
    EXPECT_EQ(plain->getText(), "");
    EXPECT_EQ(plain->getTextSize(), 13u);
    EXPECT_TRUE(plain->isTextClickable());
    EXPECT_EQ(plain->getSize(), sf::Vector2f(24, 24));

    const auto music = gui.get<CheckBox>("Music");
    EXPECT_TRUE(music->isChecked());
    EXPECT_EQ(music->getText(), "Music \"on\"");
    EXPECT_EQ(music->getTextSize(), 20u);
    EXPECT_FALSE(music->isTextClickable());
    EXPECT_FALSE(gui.get<CheckBox>("Off")->isChecked());
}

// Every renderer key gets its own grey, so each resolved colour names the key it came from. For
// example #050505 is TextColorCheckedHover, so resolving the text colour with checked = true and
// hover gives (5, 5, 5).
TEST(CheckBox, RendererKeysOfEveryLook)
{
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString(
        "CheckBox.C { Renderer {\n"
        "  Borders = (3); TextDistanceRatio = 0.5; TextStyle = Italic; TextStyleChecked = Bold;\n"
        "  TextColor = #010101; TextColorHover = #020202; TextColorDisabled = #030303;\n"
        "  TextColorChecked = #040404; TextColorCheckedHover = #050505; TextColorCheckedDisabled = #060606;\n"
        "  BackgroundColor = #111111; BackgroundColorHover = #121212; BackgroundColorDisabled = #131313;\n"
        "  BackgroundColorChecked = #141414; BackgroundColorCheckedHover = #151515;\n"
        "  BackgroundColorCheckedDisabled = #161616;\n"
        "  BorderColor = #212121; BorderColorHover = #222222; BorderColorDisabled = #232323;\n"
        "  BorderColorFocused = #242424; BorderColorChecked = #252525; BorderColorCheckedHover = #262626;\n"
        "  BorderColorCheckedDisabled = #272727; BorderColorCheckedFocused = #282828;\n"
        "  CheckColor = #313131; CheckColorHover = #323232; CheckColorDisabled = #333333;\n"
        "  TextureUnchecked = None; TextureUncheckedHover = None; TextureUncheckedDisabled = None;\n"
        "  TextureUncheckedFocused = None; TextureChecked = None; TextureCheckedHover = None;\n"
        "  TextureCheckedDisabled = None; TextureCheckedFocused = None; } }"));
    const CheckBoxRenderer& look = *gui.get<CheckBox>("C")->getRenderer();
    EXPECT_EQ(look.borders.top, 3);
    EXPECT_FLOAT_EQ(look.textDistanceRatio, 0.5f);
    EXPECT_EQ(look.textStyle, sf::Text::Italic);
    EXPECT_EQ(look.textStyleChecked, sf::Text::Bold);

    // Predicate handed to resolve: a candidate colour counts only once it is set, so unset looks
    // are skipped in favour of the next one in the fallback order.
    const auto isSet = [](const Color& color)
    {
        return color.isSet();
    };
    StateFlags hover;
    hover.hover = true;
    EXPECT_EQ(look.textColor.resolve(true, hover, isSet), Color(5, 5, 5));
    EXPECT_EQ(look.backgroundColor.resolve(false, hover, isSet), Color(0x12, 0x12, 0x12));
    StateFlags focused;
    focused.focused = true;
    // Checked and focused picks BorderColorCheckedFocused (#282828) rather than the plain checked
    // or focused border.
    EXPECT_EQ(look.borderColor.resolve(true, focused, isSet), Color(0x28, 0x28, 0x28));
    StateFlags disabled;
    // Disabled and hover are both set; the disabled look wins in both lookups below.
    disabled.disabled = true;
    disabled.hover = true;
    // There is no checked variant of the check colour, so checked = true still resolves to
    // CheckColorDisabled (#333333), not CheckColorHover.
    EXPECT_EQ(look.checkColor.resolve(true, disabled, isSet), Color(0x33, 0x33, 0x33));
    // Gives BackgroundColorCheckedDisabled (#161616); the hover flag is ignored once disabled.
    EXPECT_EQ(look.backgroundColor.resolve(true, disabled, isSet), Color(0x16, 0x16, 0x16));
}

// Starting from the fallback look, only the unchecked hover background and the checked normal
// background are set. Resolving checked + hover finds no checked hover colour and then prefers
// checked normal (Blue) over unchecked hover (Yellow). The text colour has no overrides, so it
// comes from the fallback look.
TEST(CheckBox, CheckedLooksFallBackToTheUncheckedOnes)
{
    CheckBoxRenderer look = CheckBoxRenderer::fallback();
    look.backgroundColor.at(false, CheckBoxState::Hover) = Color::Yellow;
    look.backgroundColor.at(true, CheckBoxState::Normal) = Color::Blue;
    const auto isSet = [](const Color& color)
    {
        return color.isSet();
    };
    StateFlags hover;
    hover.hover = true;
    EXPECT_EQ(look.backgroundColor.resolve(true, hover, isSet), Color::Blue)
        << "the checked plain look comes before the unchecked hover look";
    EXPECT_EQ(look.backgroundColor.resolve(false, hover, isSet), Color::Yellow);
    EXPECT_EQ(look.textColor.resolve(true, hover, isSet), Color::Black);
}

// expectRefused takes pairs of form text and the message the load must report. A quoted "true" is
// a string, not a boolean. Checked colour variants exist here for text, background and border but
// not for the check mark. Focused variants exist for borders and textures but not for text. The
// single Texture key is not a check box property.
TEST(CheckBox, BadValuesOfKnownKeysFailTheLoad)
{
    expectRefused({
        {"CheckBox.C { Checked = \"true\"; }", "Failed to deserialize boolean from '\"true\"'"},
        {"CheckBox.C { TextClickable = sometimes; }", "Failed to deserialize boolean from 'sometimes'"},
        {"CheckBox.C { Renderer { CheckColorChecked = red; } }",
         "Could not set property 'CheckColorChecked', widget of type 'CheckBox' does not have this "
         "property."},
        {"CheckBox.C { Renderer { TextColorFocused = red; } }",
         "Could not set property 'TextColorFocused', widget of type 'CheckBox' does not have this property."},
        {"CheckBox.C { Renderer { Texture = None; } }",
         "Could not set property 'Texture', widget of type 'CheckBox' does not have this property."},
    });
}

// Setting the value the box already has fires nothing. Each real change fires the matching check
// or uncheck handler and then onChange, which gives the order in "C+U-". A "?" would appear only
// if a handler received the opposite value.
TEST(CheckBox, SignalsFireOncePerChangeWhateverMadeIt)
{
    CheckBox box;
    std::string heard;
    box.onCheck([&heard](bool checked) { heard += checked ? "C" : "c?"; });
    box.onUncheck([&heard](bool checked) { heard += checked ? "u?" : "U"; });
    box.onChange([&heard](bool checked) { heard += checked ? "+" : "-"; });

    box.setChecked(false);
    box.setChecked(true);
    box.setChecked(true);
    box.setChecked(false);
    EXPECT_EQ(heard, "C+U-");
}

namespace
{

// A 24 px check box at (100, 100) counting its changes.
struct CheckBoxInput : ::testing::Test
{
    // The onChange handler takes no argument, which shows that onChange also accepts handlers
    // without the checked value.
    CheckBoxInput()
    {
        gui.setSize({800, 600});
        box->setPosition(100, 100);
        gui.add(box, "C");
        box->onChange([this] { ++changes; });
    }

    // A move precedes the press, as a real mouse would send it; only the press's handled flag is
    // returned.
    bool press(float x, float y)
    {
        gui.handleEvent(mouseAt(sf::Event::MouseMoved, x, y));
        return gui.handleEvent(mouseAt(sf::Event::MouseButtonPressed, x, y));
    }
    void release(float x, float y)
    {
        gui.handleEvent(mouseAt(sf::Event::MouseMoved, x, y));
        gui.handleEvent(mouseAt(sf::Event::MouseButtonReleased, x, y));
    }
    bool key(sf::Keyboard::Key code) { return gui.handleEvent(keyPress(code)); }

    Gui gui;
    CheckBox::Ptr box = CheckBox::create("Music");
    int changes = 0;
};

} // namespace

// Both (110, 110) and (123, 123) lie inside the box, which spans 100 to 124 on each axis. Each
// press and release pair toggles once, and the click leaves the box focused.
TEST_F(CheckBoxInput, AClickOnTheBoxTogglesIt)
{
    EXPECT_TRUE(press(110, 110));
    release(110, 110);
    EXPECT_TRUE(box->isChecked());
    press(123, 123);
    release(123, 123);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(box->isFocused());
}

// A press on the box released outside it, or a press outside released on it, toggles nothing.
// (125, 110) lies just right of the box, where the text would be; the text has not been measured
// yet, so that press is not taken.
TEST_F(CheckBoxInput, OnlyAReleaseOverTheBoxAfterAPressOnItCounts)
{
    press(110, 110);
    release(300, 300);
    press(300, 300);
    release(110, 110);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(press(125, 110)) << "the text is not clickable before it has been drawn";
}

// Keys reach only the focused widget. Space and Return each toggle the box. Right and Escape are
// not taken, so they stay with the game.
TEST_F(CheckBoxInput, SpaceAndReturnToggleItWhileFocused)
{
    EXPECT_FALSE(key(sf::Keyboard::Space)) << "not focused";
    box->setFocused(true);
    EXPECT_TRUE(key(sf::Keyboard::Space));
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(key(sf::Keyboard::Return));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(key(sf::Keyboard::Right));
    EXPECT_FALSE(key(sf::Keyboard::Escape));
    EXPECT_EQ(changes, 2);
}

// A disabled box refuses the press, and Space after setFocused still changes nothing, so the
// counter stays at 0.
TEST_F(CheckBoxInput, ADisabledBoxStaysAsItIs)
{
    box->setEnabled(false);
    EXPECT_FALSE(press(110, 110));
    release(110, 110);
    box->setFocused(true);
    EXPECT_FALSE(key(sf::Keyboard::Space));
    EXPECT_EQ(changes, 0);
}

// Controller input goes through the INavigable interface. Press toggles the box and returns true.
// Each direction returns false, leaving focus movement to a navigator, and does not change the
// checked state.
TEST(CheckBox, AControllerPressTogglesItAndTheDirectionsAreLeftToTheNavigator)
{
    CheckBox box;
    INavigable& navigable = box;
    EXPECT_TRUE(navigable.navigate(NavigationKey::Press));
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(navigable.navigate(NavigationKey::Press));
    EXPECT_FALSE(box.isChecked());
    for (const NavigationKey key :
         {NavigationKey::Up, NavigationKey::Down, NavigationKey::Left, NavigationKey::Right})
    {
        EXPECT_FALSE(navigable.navigate(key));
    }
    EXPECT_FALSE(box.isChecked());
}
