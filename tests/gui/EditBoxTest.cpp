/*
 * Tests the edit box: which form and renderer keys the reader takes from a fixture file and which
 * values it refuses, how typing and editing keys change the text and caret, which key events the
 * box takes from the game, how focus moves, when its signals fire, and how the caret blinks with
 * the Gui's time. Most groups are parameterised. Each case struct carries a name used for the
 * generated test name, and a PrintTo that gtest uses to show the case on failure. play turns a
 * short script into the key and text events a keyboard would send. OutputCapture records what the
 * reader prints, so messages can be compared exactly.
 */
#include "gui/EditBox.h"

#include "GuiTestSupport.h"
#include "gui/Button.h"
#include "gui/Gui.h"
#include "support/WindowEvents.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace kestrel::gui;
using namespace kestrel::gui::test;
using namespace kestrel::test;

namespace
{

// Press and release at one point, with no move event before them.
void click(Gui& gui, int x, int y)
{
    gui.handleEvent(mouseButtonEvent(sf::Event::MouseButtonPressed, x, y));
    gui.handleEvent(mouseButtonEvent(sf::Event::MouseButtonReleased, x, y));
}

// Writes a colour as "r,g,b" so a case's expected value can be a plain string; alpha is left out
// of the comparison.
std::string describe(const Color& color)
{
    const sf::Color c = color.toSfml();
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Writes an outline as "left,top,right,bottom"; the int cast truncates each side, so 2.9 would
// print as "2".
std::string describe(const Outline& outline)
{
    auto number = [](float value)
    {
        return std::to_string(static_cast<int>(value));
    };
    return number(outline.left) + "," + number(outline.top) + "," + number(outline.right) + "," +
           number(outline.bottom);
}

// ---- What a form's EditBox section sets ----

struct FormKeyCase
{
    // name and widget together form the generated test name, e.g. "Address_Text".
    const char* name;
    const char* widget;
    // Reads one value from the loaded box as a string, so values of any type share one comparison;
    // the capture-free lambdas below convert to this pointer.
    std::string (*read)(const EditBox& box);
    std::string expected;
};

void PrintTo(const FormKeyCase& c, std::ostream* os)
{
    *os << c.widget << ": " << c.name << " = " << c.expected;
}

class EditBoxFormKeys : public ::testing::TestWithParam<FormKeyCase>
{
};

TEST_P(EditBoxFormKeys, AreRead)
{
    const FormKeyCase& c = GetParam();
    Gui gui;
    OutputCapture err;
    // Every case reloads the same fixture into a fresh Gui. The load must print nothing, and each
    // case then reads one widget by name.
    ASSERT_TRUE(gui.loadWidgetsFromFile(fixture("edit_box.txt")));
    EXPECT_EQ(err.text(), "");
    const auto box = gui.get<EditBox>(c.widget);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(c.read(*box), c.expected);
}

using Box = const EditBox&;

// Enum values are compared as numbers: Alignment Center reads as 1 and Right as 2. Booleans print
// as 0 or 1. The caret is 18 because loading leaves it after the last of the address's 18
// characters. The last four cases show that Name, which has no Renderer section, gets the default
// look (245 grey, 1 px borders). Shown's section starts from zero borders and a white background
// instead.
INSTANTIATE_TEST_SUITE_P(
    Fixture, EditBoxFormKeys,
    ::testing::Values(
        FormKeyCase{"Text", "Address", [](Box b) { return b.getText(); }, "192.168.1.20:47001"},
        FormKeyCase{"CaretAtTheEndOfTheText", "Address",
                    [](Box b) { return std::to_string(b.getCaretPosition()); }, "18"},
        FormKeyCase{"DefaultText", "Address", [](Box b) { return b.getDefaultText(); }, "host:port"},
        FormKeyCase{"MaximumCharacters", "Name",
                    [](Box b) { return std::to_string(b.getMaximumCharacters()); }, "12"},
        FormKeyCase{"TextSize", "Address", [](Box b) { return std::to_string(b.getTextSize()); }, "16"},
        FormKeyCase{"TextSizeUnset", "Name", [](Box b) { return std::to_string(b.getTextSize()); }, "13"},
        FormKeyCase{"AlignmentCenter", "Name",
                    [](Box b) { return std::to_string(static_cast<int>(b.getAlignment())); }, "1"},
        FormKeyCase{"AlignmentRight", "Shown",
                    [](Box b) { return std::to_string(static_cast<int>(b.getAlignment())); }, "2"},
        FormKeyCase{"ReadOnly", "Shown", [](Box b) { return std::to_string(b.isReadOnly()); }, "1"},
        FormKeyCase{"ReadOnlyFalse", "Address", [](Box b) { return std::to_string(b.isReadOnly()); }, "0"},
        FormKeyCase{"Enabled", "Name", [](Box b) { return std::to_string(b.isEnabled()); }, "0"},
        FormKeyCase{"Visible", "Shown", [](Box b) { return std::to_string(b.isVisible()); }, "0"},
        FormKeyCase{"Position", "Address",
                    [](Box b) { return std::to_string(static_cast<int>(b.getPosition().y)); }, "40"},
        FormKeyCase{"Size", "Address", [](Box b) { return std::to_string(static_cast<int>(b.getSize().x)); },
                    "300"},
        FormKeyCase{"BackgroundColor", "Address",
                    [](Box b) { return describe(b.getRenderer()->backgroundColor[WidgetState::Normal]); },
                    "250,250,250"},
        FormKeyCase{"BackgroundColorHover", "Address",
                    [](Box b) { return describe(b.getRenderer()->backgroundColor[WidgetState::Hover]); },
                    "255,255,255"},
        FormKeyCase{"BackgroundColorDisabled", "Address",
                    [](Box b) { return describe(b.getRenderer()->backgroundColor[WidgetState::Disabled]); },
                    "230,230,230"},
        FormKeyCase{"BackgroundColorFocused", "Address",
                    [](Box b) { return describe(b.getRenderer()->backgroundColor[WidgetState::Focused]); },
                    "255,255,240"},
        FormKeyCase{"BorderColor", "Address",
                    [](Box b) { return describe(b.getRenderer()->borderColor[WidgetState::Normal]); },
                    "60,60,60"},
        FormKeyCase{"BorderColorHover", "Address",
                    [](Box b) { return describe(b.getRenderer()->borderColor[WidgetState::Hover]); },
                    "0,0,0"},
        FormKeyCase{"BorderColorFocused", "Address",
                    [](Box b) { return describe(b.getRenderer()->borderColor[WidgetState::Focused]); },
                    "30,30,180"},
        FormKeyCase{"Borders", "Address", [](Box b) { return describe(b.getRenderer()->borders); },
                    "2,2,2,2"},
        FormKeyCase{"Padding", "Address", [](Box b) { return describe(b.getRenderer()->padding); },
                    "6,3,6,3"},
        FormKeyCase{"TextColor", "Address",
                    [](Box b) { return describe(b.getRenderer()->textColor[WidgetState::Normal]); },
                    "20,20,20"},
        FormKeyCase{"SelectedTextColor", "Address",
                    [](Box b) { return describe(b.getRenderer()->selectedTextColor); }, "255,255,255"},
        FormKeyCase{"SelectedTextBackgroundColor", "Address",
                    [](Box b) { return describe(b.getRenderer()->selectedTextBackgroundColor); },
                    "0,110,255"},
        FormKeyCase{"DefaultTextColor", "Address",
                    [](Box b) { return describe(b.getRenderer()->defaultTextColor); }, "160,160,160"},
        FormKeyCase{"CaretColor", "Address",
                    [](Box b) { return describe(b.getRenderer()->caretColor[WidgetState::Normal]); },
                    "200,0,0"},
        FormKeyCase{"CaretWidth", "Address",
                    [](Box b) { return std::to_string(static_cast<int>(b.getRenderer()->caretWidth)); }, "2"},
        FormKeyCase{"DefaultTextStyle", "Address",
                    [](Box b) { return std::to_string(b.getRenderer()->defaultTextStyle); },
                    std::to_string(sf::Text::Italic)},
        // Without a renderer the box has the default look; a renderer section replaces it whole.
        FormKeyCase{"DefaultLookBackground", "Name",
                    [](Box b) { return describe(b.getRenderer()->backgroundColor[WidgetState::Normal]); },
                    "245,245,245"},
        FormKeyCase{"DefaultLookBorders", "Name", [](Box b) { return describe(b.getRenderer()->borders); },
                    "1,1,1,1"},
        FormKeyCase{"SectionStartsFromPlainBorders", "Shown",
                    [](Box b) { return describe(b.getRenderer()->borders); }, "0,0,0,0"},
        FormKeyCase{"SectionStartsFromPlainBackground", "Shown",
                    [](Box b) { return describe(b.getRenderer()->backgroundColor[WidgetState::Normal]); },
                    "255,255,255"}),
    [](const ::testing::TestParamInfo<FormKeyCase>& info)
    { return std::string(info.param.widget) + "_" + info.param.name; });

// ---- Values the form reader refuses ----

struct RefusedCase
{
    const char* name;
    std::string form;
    std::string message;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.form;
}

class EditBoxRefusedValues : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(EditBoxRefusedValues, FailTheLoadWithTheReadersMessage)
{
    const RefusedCase& c = GetParam();
    Gui gui;
    gui.add(Button::create("Kept"), "Kept");
    OutputCapture err;
    EXPECT_FALSE(gui.loadWidgetsFromString(c.form));
    EXPECT_EQ(err.text(), "Failed to load the GUI form \"(text)\", " + c.message + "\n");
    ASSERT_EQ(gui.getWidgets().size(), 1u) << "the root keeps what it had";
}

// An outline takes 1, 2 or 4 numbers, so three are refused. A state suffix the edit box lacks,
// such as Pressed, is an unknown property rather than a bad value.
INSTANTIATE_TEST_SUITE_P(
    Forms, EditBoxRefusedValues,
    ::testing::Values(
        RefusedCase{"UnknownAlignment", "EditBox.A {\n  Alignment = Middle;\n}",
                    "line 2: Failed to parse Alignment property, found unknown value 'Middle'."},
        RefusedCase{"ReadOnlyNotABool", "EditBox.A { ReadOnly = maybe; }",
                    "line 1: Failed to deserialize boolean from 'maybe'"},
        RefusedCase{"BadCaretColor", "EditBox.A {\n Renderer {\n  CaretColor = orange;\n }\n}",
                    "line 3: Failed to deserialize color 'orange'."},
        RefusedCase{"BadPadding", "EditBox.A { Renderer { Padding = (1, 2, 3); } }",
                    "line 1: Failed to parse outline '(1, 2, 3)'. Expected 1, 2 or 4 numbers."},
        RefusedCase{"UnknownRendererKey", "EditBox.A { Renderer { CaretBlink = 1; } }",
                    "line 1: Could not set property 'CaretBlink', widget of type 'EditBox' does not have "
                    "this property."},
        RefusedCase{"UnknownStateOfAColour", "EditBox.A { Renderer { BackgroundColorPressed = red; } }",
                    "line 1: Could not set property 'BackgroundColorPressed', widget of type 'EditBox' does "
                    "not have this property."}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// These values load instead of failing. The line break inside the text is dropped, and Suffix and
// PasswordCharacter are accepted. A text size of 100000 is clamped to 500 and reported once,
// naming the form line of widget B.
TEST(EditBox, OddValuesAreReadAsTheOtherWidgetsReadThem)
{
    Gui gui;
    OutputCapture err;
    ASSERT_TRUE(
        gui.loadWidgetsFromString("EditBox.A { MaximumCharacters = -4; TextSize = many; Text = \"a\\nb\";"
                                  " Suffix = \"ms\"; PasswordCharacter = \"*\"; }\n"
                                  "EditBox.B { TextSize = 100000; }\n"));
    const auto a = gui.get<EditBox>("A");
    EXPECT_EQ(a->getMaximumCharacters(), 0u) << "a negative limit is no limit";
    EXPECT_EQ(a->getTextSize(), 0u) << "no number reads as 0, which fits the text to the box";
    EXPECT_EQ(a->getText(), "ab") << "a one-line box drops the line break";
    EXPECT_EQ(gui.get<EditBox>("B")->getTextSize(), 500u);
    EXPECT_EQ(err.text(), "GUI form \"(text)\", line 2: text size 100000 is too large; 500 is used.\n");
}

// ---- Typing and editing ----

struct EditCase
{
    const char* name;
    std::string start;
    // 0 sets no limit; any other value counts characters, not UTF-8 bytes.
    std::size_t maximum;
    bool readOnly;
    // Typed characters, and keys in braces: {L}eft, {R}ight, {H}ome, {E}nd, {B}ackSpace, {D}elete.
    std::u32string script;
    std::string text;
    // Expected caret as a character index, 0 meaning before the first character.
    std::size_t caret;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << "\"" << c.start << "\" (max " << c.maximum << (c.readOnly ? ", read-only" : "")
        << ") + script -> \"" << c.text << "\", caret " << c.caret;
}

// Maps the letter inside braces to a key; any letter not listed, D included, gives Delete.
sf::Keyboard::Key keyNamed(char32_t name)
{
    switch (name)
    {
    case U'L':
        return sf::Keyboard::Left;
    case U'R':
        return sf::Keyboard::Right;
    case U'H':
        return sf::Keyboard::Home;
    case U'E':
        return sf::Keyboard::End;
    case U'B':
        return sf::Keyboard::Backspace;
    default:
        return sf::Keyboard::Delete;
    }
}

// The events a keyboard sends for the script: keys in braces as key presses (BackSpace also as its
// character, as SFML sends it), other characters as text.
void play(Gui& gui, const std::u32string& script)
{
    for (std::size_t i = 0; i < script.size(); ++i)
    {
        // Braces count as a key only when a closing brace sits two places on; otherwise the "{" is
        // typed as text.
        if (script[i] == U'{' && i + 2 < script.size() && script[i + 2] == U'}')
        {
            const sf::Keyboard::Key key = keyNamed(script[i + 1]);
            gui.handleEvent(keyEvent(key));
            if (key == sf::Keyboard::Backspace)
            {
                // Sent between the key's press and its release, in the order a keyboard sends
                // them.
                gui.handleEvent(textEvent(8));
            }
            gui.handleEvent(keyEvent(key, false, false, sf::Event::KeyReleased));
            // Skips the key's letter and the closing brace; the loop's ++i then passes the brace.
            i += 2;
            continue;
        }
        gui.handleEvent(textEvent(script[i]));
    }
}

class EditBoxEditing : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(EditBoxEditing, GivesTheTextAndCaret)
{
    const EditCase& c = GetParam();
    Gui gui;
    const auto box = EditBox::create();
    gui.add(box, "Box");
    // The maximum is set before the text, so the start text is cut to it. Read-only is set after,
    // so the start text still goes in.
    box->setMaximumCharacters(c.maximum);
    box->setText(c.start);
    box->setReadOnly(c.readOnly);
    box->setFocused(true);

    play(gui, c.script);
    EXPECT_EQ(box->getText(), c.text);
    EXPECT_EQ(box->getCaretPosition(), c.caret);
}

// In InsertsAtTheCaret, Home and three Rights put the caret at 3, so "." goes between 192 and 168
// and the caret ends at 4. In MaximumCountsCharactersNotBytes, a limit of 3 keeps h, é and l,
// which take four UTF-8 bytes. ControlCharactersAreNotTyped shows that tab, carriage return, line
// feed and the other control characters listed type nothing. In ReadOnlyMovesTheCaretOnly, Left
// and Home move the caret while BackSpace, x and Delete change nothing.
INSTANTIATE_TEST_SUITE_P(
    Scripts, EditBoxEditing,
    ::testing::Values(
        EditCase{"TypesAnAddress", "", 0, false, U"192.168.1.20:47001", "192.168.1.20:47001", 18},
        EditCase{"TypesEveryPrintableAsciiCharacter", "", 0, false, U" ~!@#$%^&*()_+`-=[]\\;',./|:\"<>?",
                 " ~!@#$%^&*()_+`-=[]\\;',./|:\"<>?", 31},
        EditCase{"InsertsAtTheCaret", "192168", 0, false, U"{H}{R}{R}{R}.", "192.168", 4},
        EditCase{"BackSpaceRemovesBeforeTheCaret", "localhostt", 0, false, U"{B}", "localhost", 9},
        EditCase{"BackSpaceInTheMiddle", "abc", 0, false, U"{L}{B}", "ac", 1},
        EditCase{"BackSpaceAtTheStartDoesNothing", "abc", 0, false, U"{H}{B}", "abc", 0},
        EditCase{"DeleteRemovesAfterTheCaret", "abc", 0, false, U"{H}{D}", "bc", 0},
        EditCase{"DeleteAtTheEndDoesNothing", "abc", 0, false, U"{D}", "abc", 3},
        EditCase{"LeftStopsAtTheStart", "ab", 0, false, U"{L}{L}{L}{L}x", "xab", 1},
        EditCase{"RightStopsAtTheEnd", "ab", 0, false, U"{H}{R}{R}{R}x", "abx", 3},
        EditCase{"EndAfterHome", "ab", 0, false, U"{H}{E}c", "abc", 3},
        EditCase{"MaximumStopsTyping", "", 9, false, U"localhost:47001", "localhost", 9},
        EditCase{"FullBoxTakesNothingAtTheCaret", "abc", 3, false, U"{H}x", "abc", 0},
        EditCase{"FullBoxTypesAgainAfterBackSpace", "abc", 3, false, U"{B}d", "abd", 3},
        EditCase{"MaximumCountsCharactersNotBytes", "", 3, false, U"h\u00e9llo", "h\xC3\xA9l", 3},
        EditCase{"ControlCharactersAreNotTyped", "a", 0, false, U"\t\r\n\x1b\x7f\x16\u0085", "a", 1},
        EditCase{"ReadOnlyMovesTheCaretOnly", "abc", 0, true, U"{L}{B}x{H}{D}", "abc", 0}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// A limit of 5 cuts "localhost" to "local", and a limit of 0 removes the limit. Lowering the limit
// to 4 with the caret at 7 cuts the text to "loca" and pulls the caret back to 4. A later caret
// position of 99 is also held at 4.
TEST(EditBox, SetTextIsCutToTheMaximumAndALowerMaximumCutsTheText)
{
    EditBox box;
    box.setMaximumCharacters(5);
    box.setText("localhost");
    EXPECT_EQ(box.getText(), "local");
    box.setMaximumCharacters(0);
    box.setText("localhost");
    box.setCaretPosition(7);
    box.setMaximumCharacters(4);
    EXPECT_EQ(box.getText(), "loca");
    EXPECT_EQ(box.getCaretPosition(), 4u);
    box.setCaretPosition(99);
    EXPECT_EQ(box.getCaretPosition(), 4u);
}

// ---- Which events the box takes from the game ----

struct KeyCase
{
    const char* name;
    sf::Event event;
    bool readOnly;
    // What handleEvent must return once the box is focused.
    bool taken;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

sf::Event released(sf::Keyboard::Key code)
{
    // keyEvent's two flags are alt and control, as the AltReturn and CtrlQ cases pass them; both
    // are false here, and the type is set to KeyReleased.
    return keyEvent(code, false, false, sf::Event::KeyReleased);
}

class EditBoxKeys : public ::testing::TestWithParam<KeyCase>
{
};

// Before focus no event is taken. After focus, the Gui reports text input only for an editable
// box. For Return, onReturnKeyPress must fire exactly when the press is taken.
TEST_P(EditBoxKeys, AreTakenOnlyWhenTheBoxUsesThem)
{
    const KeyCase& c = GetParam();
    Gui gui;
    const auto box = EditBox::create();
    gui.add(box);
    box->setReadOnly(c.readOnly);
    int returns = 0;
    box->onReturnKeyPress([&returns] { ++returns; });

    EXPECT_FALSE(gui.handleEvent(c.event)) << "nothing is focused yet";
    box->setFocused(true);
    EXPECT_EQ(gui.isTextInputFocused(), !c.readOnly);
    EXPECT_EQ(gui.handleEvent(c.event), c.taken);
    if (c.event.type == sf::Event::KeyPressed && c.event.key.code == sf::Keyboard::Enter)
    {
        EXPECT_EQ(returns, c.taken ? 1 : 0);
    }
}

// A focused editable box takes letters, digits, space, shift and editing keys, pressed or
// released. It leaves Escape, Tab, Up, F11, Alt+Return and Ctrl+Q to the game. Read-only, it
// refuses typing and BackSpace but still takes Left and Return.
INSTANTIATE_TEST_SUITE_P(
    Events, EditBoxKeys,
    ::testing::Values(KeyCase{"LetterM", keyEvent(sf::Keyboard::M), false, true},
                      KeyCase{"LetterMReleased", released(sf::Keyboard::M), false, true},
                      KeyCase{"TypedM", textEvent(U'm'), false, true},
                      KeyCase{"Digit", keyEvent(sf::Keyboard::Num4), false, true},
                      KeyCase{"Space", keyEvent(sf::Keyboard::Space), false, true},
                      KeyCase{"ShiftForCapitals", keyEvent(sf::Keyboard::LShift), false, true},
                      KeyCase{"BackSpace", keyEvent(sf::Keyboard::Backspace), false, true},
                      KeyCase{"Left", keyEvent(sf::Keyboard::Left), false, true},
                      KeyCase{"Return", keyEvent(sf::Keyboard::Enter), false, true},
                      KeyCase{"AltReturnIsTheGames", keyEvent(sf::Keyboard::Enter, true), false, false},
                      KeyCase{"CtrlQIsTheGames", keyEvent(sf::Keyboard::Q, false, true), false, false},
                      KeyCase{"Escape", keyEvent(sf::Keyboard::Escape), false, false},
                      KeyCase{"Tab", keyEvent(sf::Keyboard::Tab), false, false},
                      KeyCase{"Up", keyEvent(sf::Keyboard::Up), false, false},
                      KeyCase{"F11", keyEvent(sf::Keyboard::F11), false, false},
                      KeyCase{"F11Released", released(sf::Keyboard::F11), false, false},
                      KeyCase{"ReadOnlyLetter", keyEvent(sf::Keyboard::M), true, false},
                      KeyCase{"ReadOnlyTyped", textEvent(U'm'), true, false},
                      KeyCase{"ReadOnlyBackSpace", keyEvent(sf::Keyboard::Backspace), true, false},
                      KeyCase{"ReadOnlyLeft", keyEvent(sf::Keyboard::Left), true, true},
                      KeyCase{"ReadOnlyReturn", keyEvent(sf::Keyboard::Enter), true, true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// ---- Focus ----

struct FocusTest : ::testing::Test
{
    // The box spans (100, 100) to (300, 130) and the button (100, 200) to (200, 230). Clicks at y
    // 110 and 210 land on them, and (600, 500) lands on neither.
    FocusTest()
    {
        gui.setSize({800, 600});
        box->setPosition(100, 100);
        box->setSize(200, 30);
        gui.add(box, "Address");
        button->setPosition(100, 200);
        button->setSize(100, 30);
        gui.add(button, "Join");
    }

    Gui gui;
    EditBox::Ptr box = EditBox::create();
    Button::Ptr button = Button::create("Join");
};

// A click on the box focuses it and starts text input. A click on nothing clears the focus. A
// click on the button moves the focus to the button and ends text input.
TEST_F(FocusTest, AClickInsideFocusesAndAClickElsewhereUnfocuses)
{
    EXPECT_FALSE(gui.isTextInputFocused());
    click(gui, 150, 110);
    EXPECT_TRUE(box->isFocused());
    EXPECT_EQ(gui.getFocusedWidget(), box);
    EXPECT_TRUE(gui.isTextInputFocused());

    click(gui, 600, 500);
    EXPECT_FALSE(box->isFocused());
    EXPECT_FALSE(gui.isTextInputFocused());

    click(gui, 150, 110);
    click(gui, 150, 210);
    EXPECT_FALSE(box->isFocused()) << "the button took the focus";
    EXPECT_TRUE(button->isFocused());
    EXPECT_FALSE(gui.isTextInputFocused());
}

// setFocused on the box clears the button's focus, and text events then reach the box without a
// click.
TEST_F(FocusTest, TheProgramFocusesTheBoxAndTheFocusStaysSingle)
{
    click(gui, 150, 210);
    ASSERT_TRUE(button->isFocused());

    box->setFocused(true);
    EXPECT_FALSE(button->isFocused()) << "one focused widget at a time";
    EXPECT_EQ(gui.getFocusedWidget(), box);
    gui.handleEvent(textEvent(U'x'));
    EXPECT_EQ(box->getText(), "x");

    click(gui, 600, 500);
    EXPECT_FALSE(box->isFocused()) << "a click elsewhere takes a focus the program gave";

    box->setFocused(true);
    gui.unfocusAllWidgets();
    EXPECT_FALSE(box->isFocused());
}

// Disabling the box drops its focus and refuses focus afterwards, whether from setFocused or a
// click, and a typed character is not taken. Hiding the focused box also ends text input, so the
// text stays empty.
TEST_F(FocusTest, HiddenOrDisabledBoxesTakeNoFocusAndNoTyping)
{
    box->setFocused(true);
    box->setEnabled(false);
    EXPECT_FALSE(box->isFocused());
    EXPECT_FALSE(gui.isTextInputFocused());
    box->setFocused(true);
    EXPECT_FALSE(box->isFocused());
    click(gui, 150, 110);
    EXPECT_FALSE(box->isFocused());
    EXPECT_FALSE(gui.handleEvent(textEvent(U'x')));

    box->setEnabled(true);
    click(gui, 150, 110);
    box->setVisible(false);
    EXPECT_FALSE(gui.isTextInputFocused());
    EXPECT_FALSE(gui.handleEvent(textEvent(U'x')));
    EXPECT_EQ(box->getText(), "");
}

// With the caret at 2, a click at x 105, 5 px inside the left edge, still puts the caret at 9, the
// end of "localhost".
TEST_F(FocusTest, AClickWithoutADrawingPutsTheCaretAtTheEnd)
{
    box->setText("localhost");
    box->setCaretPosition(2);
    click(gui, 105, 110);
    EXPECT_EQ(box->getCaretPosition(), 9u) << "where the letters are is only known once drawn";
}

// ---- Signals ----

TEST(EditBox, EveryChangeFiresOnTextChangeOnce)
{
    // setText("ab") fires once and the same text again fires nothing. Typing c and d reaches the
    // 4-character limit, so e is refused. Home then BackSpace at the start changes nothing, Delete
    // removes a, and Left and End only move the caret. Lowering the limit to 2 cuts "bcd" to "bc"
    // and fires.
    Gui gui;
    const auto box = EditBox::create();
    gui.add(box);
    box->setMaximumCharacters(4);
    std::vector<std::string> changes;
    box->onTextChange([&changes](const std::string& text) { changes.push_back(text); });

    box->setText("ab");
    box->setText("ab");
    box->setFocused(true);
    play(gui, U"cde{H}{B}{D}{L}{E}");
    box->setMaximumCharacters(2);
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc", "abcd", "bcd", "bc"}))
        << "the same text again, a refused character and a caret move are no change";
}

// The Enter press fires once with the text, and the '\r' text event that follows types nothing.
TEST(EditBox, ReturnFiresWithTheText)
{
    Gui gui;
    const auto box = EditBox::create();
    gui.add(box);
    std::vector<std::string> entered;
    box->onReturnKeyPress([&entered](const std::string& text) { entered.push_back(text); });
    box->setFocused(true);
    play(gui, U"localhost");
    gui.handleEvent(keyEvent(sf::Keyboard::Enter));
    gui.handleEvent(textEvent(U'\r'));
    EXPECT_EQ(entered, std::vector<std::string>{"localhost"});
    EXPECT_EQ(box->getText(), "localhost") << "the Return character is not typed";
}

// The handler removes the box from the Gui and drops the test's pointer while the box is handling
// 'a'. That event still reports taken, and the next character reaches no widget.
TEST(EditBox, AHandlerMayRemoveTheBoxWhileItTypes)
{
    Gui gui;
    auto box = EditBox::create();
    gui.add(box);
    box->setFocused(true);
    box->onTextChange(
        [&gui, &box]
        {
            gui.remove(box);
            box.reset();
        });
    EXPECT_TRUE(gui.handleEvent(textEvent(U'a')));
    EXPECT_EQ(box, nullptr);
    EXPECT_FALSE(gui.handleEvent(textEvent(U'b')));
}

// ---- The caret's blink ----

struct BlinkCase
{
    const char* name;
    int milliseconds;
    bool shown;
};

void PrintTo(const BlinkCase& c, std::ostream* os)
{
    *os << c.milliseconds << " ms -> " << (c.shown ? "shown" : "hidden");
}

class EditBoxBlink : public ::testing::TestWithParam<BlinkCase>
{
};

TEST_P(EditBoxBlink, FollowsTheGuisTime)
{
    const BlinkCase& c = GetParam();
    Gui gui;
    const auto box = EditBox::create();
    gui.add(box);
    box->setFocused(true);
    // In steps of 100 ms at most, as frames come.
    for (int left = c.milliseconds; left > 0; left -= 100)
    {
        gui.updateTime(sf::milliseconds(std::min(left, 100)));
    }
    EXPECT_EQ(box->isCaretShown(), c.shown);
}

// The caret is shown for the first 500 ms of each second and hidden for the next 500. So 499 ms is
// shown, 500 hidden, 1000 shown again, and 10250 is 250 ms into a second, so shown.
INSTANTIATE_TEST_SUITE_P(
    Times, EditBoxBlink,
    ::testing::Values(BlinkCase{"AtOnce", 0, true}, BlinkCase{"JustBeforeHalf", 499, true},
                      BlinkCase{"Half", 500, false}, BlinkCase{"JustBeforeWhole", 999, false},
                      BlinkCase{"Whole", 1000, true}, BlinkCase{"ThreeHalves", 1500, false},
                      BlinkCase{"ManyBlinks", 10250, true}),
    [](const ::testing::TestParamInfo<BlinkCase>& info) { return std::string(info.param.name); });

// After 600 ms the caret is hidden. Typing shows it and restarts the blink, so 400 ms later it is
// still shown and 200 ms after that it is hidden. Left does the same. Focusing again after time
// spent unfocused shows the caret at once.
TEST(EditBox, TypingOrMovingTheCaretShowsItAgain)
{
    Gui gui;
    const auto box = EditBox::create();
    gui.add(box);
    box->setFocused(true);
    gui.updateTime(sf::milliseconds(600));
    ASSERT_FALSE(box->isCaretShown());
    gui.handleEvent(textEvent(U'a'));
    EXPECT_TRUE(box->isCaretShown());
    gui.updateTime(sf::milliseconds(400));
    EXPECT_TRUE(box->isCaretShown()) << "the blink starts again from the key";
    gui.updateTime(sf::milliseconds(200));
    ASSERT_FALSE(box->isCaretShown());
    gui.handleEvent(keyEvent(sf::Keyboard::Left));
    EXPECT_TRUE(box->isCaretShown());
    gui.updateTime(sf::milliseconds(2000));
    box->setFocused(false);
    gui.updateTime(sf::milliseconds(700));
    box->setFocused(true);
    EXPECT_TRUE(box->isCaretShown()) << "focusing shows the caret at once";
}

} // namespace
