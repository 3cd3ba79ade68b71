/*
 * Tests the combo box: how its form keys and renderer sections are read, when onItemSelect fires,
 * and how its drop-down list responds to the mouse, the wheel, keys, a controller, layout and
 * focus changes. Form tests load a string into a Gui and read the widget back by name.
 * ComboBoxSignals fills a box with five items and records each selection as "text/id".
 * ComboBoxInput places that box in an 800 x 600 Gui and drives it with SFML events. The open list
 * is not a top-level widget, yet it catches clicks over later widgets and outside a parent panel.
 * The row positions used for those clicks come from rowY and the geometry in the fixture's
 * comment.
 */
#include "gui/ComboBox.h"

#include "WidgetTestSupport.h"
#include "gui/Button.h"
#include "gui/Gui.h"
#include "gui/Panel.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kestrel::gui;
using namespace kestrel::gui::test;

namespace
{

// One parameterised case: the test name, the keys placed inside the ComboBox section, and the
// items and selected index expected after loading.
struct ComboKeysCase
{
    const char* name;
    const char* keys;
    std::vector<std::string> items;
    int selected;
};

// Lets gtest show the case's keys on failure instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const ComboKeysCase& c)
{
    return out << c.keys;
}

class ComboBoxItemKeys : public ::testing::TestWithParam<ComboKeysCase>
{
};

} // namespace

TEST_P(ComboBoxItemKeys, AreReadAndTheChoiceKeptWithinTheItems)
{
    const ComboKeysCase& c = GetParam();
    Gui gui;
    // The keys are wrapped as "ComboBox.C { ... }", so every case loads one widget named C.
    ASSERT_TRUE(gui.loadWidgetsFromString(std::string("ComboBox.C { ") + c.keys + " }"));
    const auto combo = gui.get<ComboBox>("C");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->getItems(), c.items);
    EXPECT_EQ(combo->getSelectedItemIndex(), c.selected);
}

// The selected index stays -1 unless it names an item that exists after loading. Each of these
// gives -1: an index into an empty list, one past the end, a negative one, one too large for int
// (99999999999), or one cut off by MaximumItems. With MaximumItems = 2 only a and b are kept, so
// index 1 survives and index 2 does not. A quoted item may contain a comma.
INSTANTIATE_TEST_SUITE_P(
    ComboBox, ComboBoxItemKeys,
    ::testing::Values(
        ComboKeysCase{"NoItems", "", {}, -1},
        ComboKeysCase{"AnEmptyList", "Items = []; SelectedItemIndex = 0;", {}, -1},
        ComboKeysCase{"Chosen",
                      "Items = [Low, \"Mid, high\", Ultra]; SelectedItemIndex = 1;",
                      {"Low", "Mid, high", "Ultra"},
                      1},
        ComboKeysCase{
            "AnIndexPastTheItemsChoosesNone", "Items = [a, b]; SelectedItemIndex = 2;", {"a", "b"}, -1},
        ComboKeysCase{"ANegativeIndexChoosesNone", "Items = [a, b]; SelectedItemIndex = -1;", {"a", "b"}, -1},
        ComboKeysCase{
            "AnIndexBeyondIntChoosesNone", "Items = [a]; SelectedItemIndex = 99999999999;", {"a"}, -1},
        ComboKeysCase{"MaximumItemsDropsTheRest",
                      "Items = [a, b, c]; MaximumItems = 2; SelectedItemIndex = 1;",
                      {"a", "b"},
                      1},
        ComboKeysCase{"AChoiceDroppedByTheMaximumIsNone",
                      "Items = [a, b, c]; MaximumItems = 2; SelectedItemIndex = 2;",
                      {"a", "b"},
                      -1}),
    [](const ::testing::TestParamInfo<ComboKeysCase>& info) { return info.param.name; });

// ItemIds pair with Items by position, so index 1 gives "High" and "2". A box without keys is 150
// x 24, opens down, has ItemsToDisplay 0 and no selection, and reads back as empty text and an
// empty id. ExpandDirection words are read without regard to case ("up", "Automatic"), and a
// negative ItemsToDisplay reads as 0.
TEST(ComboBox, FormKeys)
{
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString(
        "ComboBox.Quality { Items = [Low, High]; ItemIds = [\"1\", \"2\"]; SelectedItemIndex = 1;\n"
        "  ItemsToDisplay = 5; ExpandDirection = up; TextSize = 18; DefaultText = \"Pick one\";\n"
        "  ChangeItemOnScroll = true; }\n"
        "ComboBox.Plain { }\n"
        "ComboBox.Either { ExpandDirection = Automatic; ItemsToDisplay = -4; }\n"));
    const auto quality = gui.get<ComboBox>("Quality");
    EXPECT_EQ(quality->getItemIds(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(quality->getSelectedItem(), "High");
    EXPECT_EQ(quality->getSelectedItemId(), "2");
    EXPECT_EQ(quality->getItemsToDisplay(), 5u);
    EXPECT_EQ(quality->getExpandDirection(), ComboBox::ExpandDirection::Up);
    EXPECT_EQ(quality->getTextSize(), 18u);
    EXPECT_EQ(quality->getDefaultText(), "Pick one");
    EXPECT_TRUE(quality->getChangeItemOnScroll());

    const auto plain = gui.get<ComboBox>("Plain");
    EXPECT_EQ(plain->getSize(), sf::Vector2f(150, 24));
    EXPECT_EQ(plain->getItemsToDisplay(), 0u);
    EXPECT_EQ(plain->getExpandDirection(), ComboBox::ExpandDirection::Down);
    EXPECT_EQ(plain->getSelectedItem(), "");
    EXPECT_EQ(plain->getSelectedItemId(), "");
    EXPECT_FALSE(plain->getChangeItemOnScroll());
    EXPECT_EQ(gui.get<ComboBox>("Either")->getExpandDirection(), ComboBox::ExpandDirection::Automatic);
    EXPECT_EQ(gui.get<ComboBox>("Either")->getItemsToDisplay(), 0u);
}

// The ListBox sub-section sets the list's own renderer, and a Scrollbar section nests inside it.
// Renderer = &Plain refers to a Renderer section defined later in the same text. That section
// replaces the look whole: only ArrowColor is set, and ArrowColorHover stays unset.
TEST(ComboBox, RendererKeysAndTheListsOwnSection)
{
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString(
        "ComboBox.C { Renderer {\n"
        "  Borders = (2); Padding = (3, 0, 0, 0); BackgroundColor = #101010; BackgroundColorDisabled = "
        "#111111;\n"
        "  TextColor = #202020; TextColorDisabled = #212121; DefaultTextColor = #222222; BorderColor = red;\n"
        "  ArrowBackgroundColor = #303030; ArrowBackgroundColorHover = #313131;\n"
        "  ArrowBackgroundColorDisabled = #323232; ArrowColor = #404040; ArrowColorHover = #414141;\n"
        "  ArrowColorDisabled = #424242; TextureBackground = None; TextureBackgroundDisabled = None;\n"
        "  TextureArrow = None; TextureArrowHover = None; TextureArrowDisabled = None;\n"
        "  TextStyle = Bold; DefaultTextStyle = Italic;\n"
        "  ListBox { BackgroundColor = yellow; Borders = (4); Scrollbar { ThumbColor = blue; } }\n"
        "} }\n"
        "ComboBox.Default { Renderer = &Plain; }\n"
        "Renderer.Plain { ArrowColor = green; }\n"));
    const auto combo = gui.get<ComboBox>("C");
    const ComboBoxRenderer& look = *combo->getRenderer();
    EXPECT_EQ(look.borders.left, 2);
    EXPECT_EQ(look.padding.left, 3);
    EXPECT_EQ(look.backgroundColorDisabled, Color(0x11, 0x11, 0x11));
    EXPECT_EQ(look.defaultTextColor, Color(0x22, 0x22, 0x22));
    EXPECT_EQ(look.borderColor, Color::Red);
    EXPECT_EQ(look.arrowBackgroundColorDisabled, Color(0x32, 0x32, 0x32));
    EXPECT_EQ(look.arrowColorHover, Color(0x41, 0x41, 0x41));
    EXPECT_EQ(look.textStyle, sf::Text::Bold);
    EXPECT_EQ(look.defaultTextStyle, sf::Text::Italic);
    EXPECT_EQ(combo->getListRenderer()->backgroundColor, Color::Yellow);
    EXPECT_EQ(combo->getListRenderer()->borders.left, 4);
    EXPECT_FALSE(combo->getListRenderer()->backgroundColorHover.isSet())
        << "the list's section replaces the list's look";

    const auto other = gui.get<ComboBox>("Default");
    EXPECT_EQ(other->getRenderer()->arrowColor, Color::Green);
    EXPECT_FALSE(other->getRenderer()->arrowColorHover.isSet());
    EXPECT_EQ(other->getListRenderer()->backgroundColor, Color(245, 245, 245))
        << "without a section of its own the list keeps a list box's default look";
}

// Each pair is a form and the message its load must report. ItemIds needs an Items key with the
// same count of values. The list's section accepts list box keys only, and Menu is not a section
// the combo box knows, so it is reported as an unknown property.
TEST(ComboBox, BadValuesOfKnownKeysFailTheLoad)
{
    expectRefused({
        {"ComboBox.C { ExpandDirection = Sideways; }",
         "Failed to parse ExpandDirection property, found unknown value 'Sideways'."},
        {"ComboBox.C { Items = a, b; }", "Failed to parse 'Items' property, expected a list as value"},
        {"ComboBox.C { Items = [a, b]; ItemIds = [1]; }",
         "Amounts of values for 'Items' differs from the amount in 'ItemIds'"},
        {"ComboBox.C { ItemIds = [1]; }", "Found 'ItemIds' property while there is no 'Items' property"},
        {"ComboBox.C { ChangeItemOnScroll = 2; }", "Failed to deserialize boolean from '2'"},
        {"ComboBox.C { Renderer { ArrowColorDown = red; } }",
         "Could not set property 'ArrowColorDown', widget of type 'ComboBox' does not have this property."},
        {"ComboBox.C { Renderer { ListBox { ArrowColor = red; } } }",
         "Could not set property 'ArrowColor', widget of type 'ListBox' does not have this property."},
        {"ComboBox.C { Renderer { Menu { TextColor = red; } } }",
         "Could not set property 'Menu', widget of type 'ComboBox' does not have this property."},
    });
}

namespace
{

// Items "a".."e" with ids "0".."4", chosen items written down as "text/id".
struct ComboBoxSignals
{
    // Each id is the item count read before that item is added, which gives the ids 0 to 4 in
    // order.
    explicit ComboBoxSignals(ComboBox& combo)
    {
        for (const char* text : {"a", "b", "c", "d", "e"})
        {
            combo.addItem(text, std::to_string(combo.getItemCount()));
        }
        // Both text and id are empty on deselection, which is recorded as "/".
        combo.onItemSelect([this](const std::string& text, const std::string& id)
                           { chosen.push_back(text + "/" + id); });
    }

    std::vector<std::string> chosen;
};

} // namespace

// Index 2 records "c/2". Choosing 2 again returns true but fires nothing. Between "c/2" and "e/4"
// only one "/" is recorded for the failed index 9 and the deselection together, so clearing an
// already empty choice fires nothing. A maximum of 3 drops e and fires "/". The first
// removeAllItems fires "/" and the second fires nothing.
TEST(ComboBox, ItemSelectFiresOncePerChangeWhateverMadeIt)
{
    ComboBox combo;
    ComboBoxSignals heard(combo);
    EXPECT_TRUE(combo.setSelectedItemByIndex(2));
    EXPECT_TRUE(combo.setSelectedItemByIndex(2));
    EXPECT_FALSE(combo.setSelectedItemByIndex(9)) << "past the items: nothing chosen";
    combo.deselectItem();
    combo.setSelectedItemByIndex(4);
    combo.setMaximumItems(3); // drops the chosen item
    combo.setSelectedItemByIndex(0);
    combo.removeAllItems();
    combo.removeAllItems();
    EXPECT_EQ(heard.chosen, (std::vector<std::string>{"c/2", "/", "e/4", "/", "a/0", "/"}));
    EXPECT_EQ(combo.getItemCount(), 0u);
}

namespace
{

// A combo box of five items at (100, 100), 150 x 24 with its default look, showing three rows when
// open: the list lies below it at (100, 124), its rows 22 px tall inside a 1 px border, so row i is
// centred at y = 136 + 22 i; its scrollbar takes the right 14 px.
struct ComboBoxInput : ::testing::Test
{
    // Five items with three rows to display leave rows 0 to 2 visible and the other two scrolled
    // away.
    ComboBoxInput()
    {
        gui.setSize({800, 600});
        combo->setPosition(100, 100);
        combo->setItemsToDisplay(3);
        gui.add(combo, "C");
    }

    // Centre y of visible row i: 124 for the list's top, 1 for its border and 11 for half a 22 px
    // row give 136 for row 0, 158 for row 1 and 180 for row 2.
    static float rowY(int row) { return 136.f + 22.f * static_cast<float>(row); }

    // Move, press and release at one point; only the press's handled flag is returned.
    bool click(float x, float y)
    {
        gui.handleEvent(mouseAt(sf::Event::MouseMoved, x, y));
        const bool taken = gui.handleEvent(mouseAt(sf::Event::MouseButtonPressed, x, y));
        gui.handleEvent(mouseAt(sf::Event::MouseButtonReleased, x, y));
        return taken;
    }
    bool key(sf::Keyboard::Key code) { return gui.handleEvent(keyPress(code)); }

    Gui gui;
    ComboBox::Ptr combo = ComboBox::create();
    // Members are built in declaration order, so combo already holds a box when this member
    // dereferences it; declaring heard above combo would dereference an empty pointer.
    ComboBoxSignals heard{*combo};
};

} // namespace

// (150, 110) lies inside the box, which spans y 100 to 124. The click at rowY(1) = 158 chooses b.
// Opening the list and choosing b again closes it without firing.
TEST_F(ComboBoxInput, AClickOpensTheListAndAClickOnARowChoosesIt)
{
    EXPECT_TRUE(click(150, 110));
    ASSERT_TRUE(combo->isListOpen());
    EXPECT_TRUE(combo->isFocused());
    EXPECT_EQ(gui.getWidgets().size(), 1u) << "the open list is no top-level widget";

    EXPECT_TRUE(click(150, rowY(1)));
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_TRUE(combo->isFocused()) << "the list leaves the focus with the box";
    EXPECT_EQ(heard.chosen, (std::vector<std::string>{"b/1"}));

    click(150, 110);
    click(150, rowY(1));
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_EQ(heard.chosen.size(), 1u) << "the same item again is no change";
}

// Clicking the box while its list is open closes the list. A click elsewhere closes it and is
// still delivered, so the button at (500, 500) to (600, 540) counts its press. A click on empty
// space at (700, 50) closes the list but is not taken, so it returns false.
TEST_F(ComboBoxInput, AClickOnTheOpenBoxOrAnywhereElseClosesItWithoutChoosing)
{
    click(150, 110);
    click(150, 110);
    EXPECT_FALSE(combo->isListOpen());

    const auto button = Button::create("Elsewhere");
    button->setPosition(500, 500);
    button->setSize(100, 40);
    gui.add(button);
    int presses = 0;
    button->onPress([&presses] { ++presses; });
    click(150, 110);
    click(550, 520);
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_EQ(presses, 1) << "the click goes on to what it lands on";
    click(150, 110);
    EXPECT_FALSE(click(700, 50));
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_TRUE(heard.chosen.empty());
}

// The button added after the box spans y 150 to 190, under the list's rows. While the list is open
// it catches the click at y 158; once closed, the same point presses the button.
TEST_F(ComboBoxInput, TheListLiesOverWidgetsAddedAfterTheBoxAndKeepsTheirClicks)
{
    const auto button = Button::create("Under");
    button->setPosition(100, 150);
    button->setSize(150, 40);
    gui.add(button);
    int presses = 0;
    button->onPress([&presses] { ++presses; });

    click(150, 110);
    click(150, rowY(1));
    EXPECT_EQ(heard.chosen, (std::vector<std::string>{"b/1"}));
    EXPECT_EQ(presses, 0);
    click(150, rowY(1));
    EXPECT_EQ(presses, 1) << "closed, the list catches nothing";
}

// The box spans x 100 to 250; 100 + 150 - 1 - 7 = 242 is the middle of the 14 px scrollbar inside
// the 1 px right border. Clicking the scrollbar and turning the wheel over the rows both scroll
// the list and choose nothing, so the later click on row 2 picks an item other than c.
TEST_F(ComboBoxInput, TheScrollbarAndTheWheelScrollTheListWithoutChoosing)
{
    click(150, 110);
    EXPECT_TRUE(click(100 + 150 - 1 - 7, rowY(2)));
    EXPECT_TRUE(combo->isListOpen()) << "a click on the scrollbar keeps the list open";
    EXPECT_TRUE(gui.handleEvent(wheelAt(-1, 150, static_cast<int>(rowY(1)))));
    EXPECT_TRUE(heard.chosen.empty());
    click(150, rowY(2));
    ASSERT_EQ(heard.chosen.size(), 1u);
    EXPECT_NE(heard.chosen[0], "c/2") << "the rows moved up under the mouse";
}

// Three 22 px rows plus a 1 px border above and below make 68 px. Opening upward places the list
// from 100 - 68 = 32 to 100, so row 0 is centred at 32 + 1 + 11 = 44. Automatic opens down while
// the list fits below the box in the 600 px Gui. At y 560 the box ends at 584, and 68 px more
// would pass 600, so the list opens up from 492.
TEST_F(ComboBoxInput, TheListOpensUpwardsWhenAskedOrWhenItDoesNotFitBelow)
{
    combo->setExpandDirection(ComboBox::ExpandDirection::Up);
    click(150, 110);
    // 68 px tall: from y = 32 to the box's top.
    click(150, 32 + 1 + 11);
    EXPECT_EQ(heard.chosen, (std::vector<std::string>{"a/0"}));

    combo->setExpandDirection(ComboBox::ExpandDirection::Automatic);
    click(150, 110);
    click(150, rowY(2));
    EXPECT_EQ(heard.chosen.back(), "c/2") << "room below: down";

    combo->setPosition(100, 560);
    click(150, 570);
    click(150, 560 - 68 + 1 + 11);
    EXPECT_EQ(heard.chosen.back(), "a/0") << "no room below: up";
}

// The 200 x 130 panel at (50, 50) puts the box at (150, 150) on screen and its list's row 0 at 150
// + 24 + 1 + 11 = 186. Row 2 at 186 + 44 = 230 lies below the panel's bottom edge at 180 and is
// still chosen.
TEST_F(ComboBoxInput, TheListOfABoxInsideAPanelIsNotCutOffByIt)
{
    const auto panel = Panel::create({200, 130});
    panel->setPosition(50, 50);
    gui.add(panel);
    panel->add(combo); // now at (150, 150) on screen; the panel ends at y = 180
    click(200, 160);
    ASSERT_TRUE(combo->isListOpen());
    click(200, 186 + 22 * 2);
    EXPECT_EQ(heard.chosen, (std::vector<std::string>{"c/2"}));
}

// Hiding or disabling the parent panel, hiding the box, or removing the box from its parent each
// closes the list. Showing or enabling the panel again does not reopen it. After the removal, a
// click where row 0 was reaches no list.
TEST_F(ComboBoxInput, HidingOrDisablingTheBoxOrAParentClosesTheList)
{
    const auto panel = Panel::create({400, 300});
    gui.add(panel);
    panel->add(combo);
    combo->openList();
    ASSERT_TRUE(combo->isListOpen());
    panel->setVisible(false);
    panel->setVisible(true);
    EXPECT_FALSE(combo->isListOpen()) << "showing the panel again does not bring the list back";

    combo->openList();
    panel->setEnabled(false);
    panel->setEnabled(true);
    EXPECT_FALSE(combo->isListOpen());
    combo->openList();
    combo->setVisible(false);
    EXPECT_FALSE(combo->isListOpen());
    combo->setVisible(true);
    combo->openList();
    panel->remove(combo);
    EXPECT_FALSE(combo->isListOpen()) << "a box taken out of the root takes its list away";
    click(150, rowY(0));
    EXPECT_TRUE(heard.chosen.empty());
}

// openList focuses the box, as the assertion checks; giving focus to another widget closes the
// list.
TEST_F(ComboBoxInput, FocusGoingElsewhereClosesTheList)
{
    const auto button = Button::create("Other");
    gui.add(button);
    combo->openList();
    ASSERT_TRUE(combo->isFocused());
    button->setFocused(true);
    EXPECT_FALSE(combo->isListOpen());
}

// With the list closed, arrows step the selection directly. Up with nothing chosen is taken but
// fires nothing, Down picks a, Right picks b and Left picks a again. Return opens the list with
// the highlight on index 0, the current choice. Three Downs move the highlight to 3 without
// choosing, and Space picks d and closes the list. Later, End and two Downs add only "e/4",
// because Down at the last item stays there.
TEST_F(ComboBoxInput, KeysChooseTheNextItemOrOpenTheListAndChooseInIt)
{
    EXPECT_FALSE(key(sf::Keyboard::Down)) << "not focused";
    combo->setFocused(true);
    EXPECT_TRUE(key(sf::Keyboard::Up)) << "nothing before no choice";
    EXPECT_TRUE(key(sf::Keyboard::Down));
    EXPECT_TRUE(key(sf::Keyboard::Right));
    EXPECT_TRUE(key(sf::Keyboard::Left));
    EXPECT_EQ(heard.chosen, (std::vector<std::string>{"a/0", "b/1", "a/0"}));

    EXPECT_TRUE(key(sf::Keyboard::Return));
    ASSERT_TRUE(combo->isListOpen());
    EXPECT_EQ(combo->getHighlightedItemIndex(), 0);
    key(sf::Keyboard::Down);
    key(sf::Keyboard::Down);
    key(sf::Keyboard::Down);
    EXPECT_EQ(combo->getHighlightedItemIndex(), 3);
    EXPECT_EQ(heard.chosen.size(), 3u) << "moving the highlight chooses nothing yet";
    EXPECT_TRUE(key(sf::Keyboard::Space));
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_EQ(heard.chosen.back(), "d/3");

    key(sf::Keyboard::Return);
    key(sf::Keyboard::Up);
    EXPECT_TRUE(key(sf::Keyboard::Escape));
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_EQ(heard.chosen.back(), "d/3") << "Escape closes without choosing";
    EXPECT_FALSE(key(sf::Keyboard::Escape)) << "closed, Escape is the game's";

    key(sf::Keyboard::End);
    key(sf::Keyboard::Down);
    key(sf::Keyboard::Down);
    EXPECT_EQ(heard.chosen.back(), "e/4");
    EXPECT_EQ(heard.chosen.size(), 5u) << "at the last item it stays there";
}

// With e chosen before opening, the list scrolls so that e is in its bottom row, rowY(2), and
// clicking it fires nothing. Four Ups move the highlight from 4 to 0 and scroll back to the top,
// and Return picks a. After reopening, row 0 holds a, so clicking it fires nothing.
TEST_F(ComboBoxInput, TheHighlightScrollsIntoView)
{
    combo->setSelectedItemByIndex(4);
    heard.chosen.clear();
    combo->openList();
    // The chosen item is in view at the bottom of the three rows.
    click(150, rowY(2));
    EXPECT_TRUE(heard.chosen.empty()) << "the last row is the chosen item again";
    combo->openList();
    for (int i = 0; i < 4; ++i)
    {
        key(sf::Keyboard::Up);
    }
    key(sf::Keyboard::Return);
    EXPECT_EQ(heard.chosen, (std::vector<std::string>{"a/0"}));
    combo->openList();
    click(150, rowY(0));
    EXPECT_EQ(heard.chosen.size(), 1u) << "the first row is in view again";
}

// The wheel over the closed box is not taken until setChangeItemOnScroll(true). After that, a
// delta of -1 moves to the next item and +1 to the previous one: a, then b, then a again.
TEST_F(ComboBoxInput, TheWheelOverTheClosedBoxChoosesOnlyWhenAllowed)
{
    EXPECT_FALSE(gui.handleEvent(wheelAt(-1, 150, 110)));
    combo->setChangeItemOnScroll(true);
    EXPECT_TRUE(gui.handleEvent(wheelAt(-1, 150, 110)));
    EXPECT_TRUE(gui.handleEvent(wheelAt(-1, 150, 110)));
    EXPECT_TRUE(gui.handleEvent(wheelAt(1, 150, 110)));
    EXPECT_EQ(heard.chosen, (std::vector<std::string>{"a/0", "b/1", "a/0"}));
}

// With the list closed, Down returns false so a navigator can move on, while Right steps the
// choice to a and then b. Press opens the list with the highlight on b. Down, Down, Up move it to
// d and back to c, and Left is taken but leaves it there. The second Press picks c and closes the
// list.
TEST_F(ComboBoxInput, AControllerChoosesWithLeftAndRightOrThroughTheList)
{
    INavigable& navigable = *combo;
    EXPECT_FALSE(navigable.navigate(NavigationKey::Down)) << "closed, up and down move to the next widget";
    EXPECT_TRUE(navigable.navigate(NavigationKey::Right));
    EXPECT_TRUE(navigable.navigate(NavigationKey::Right));
    EXPECT_EQ(heard.chosen.back(), "b/1");

    EXPECT_TRUE(navigable.navigate(NavigationKey::Press));
    ASSERT_TRUE(combo->isListOpen());
    EXPECT_TRUE(navigable.navigate(NavigationKey::Down));
    EXPECT_TRUE(navigable.navigate(NavigationKey::Down));
    EXPECT_TRUE(navigable.navigate(NavigationKey::Up));
    EXPECT_TRUE(navigable.navigate(NavigationKey::Left)) << "open, the list keeps left and right";
    EXPECT_EQ(heard.chosen.size(), 2u);
    EXPECT_TRUE(navigable.navigate(NavigationKey::Press));
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_EQ(heard.chosen.back(), "c/2");
}

// A handler that empties the Gui while a list row is being clicked still lets the choice be
// recorded and leaves the Gui empty. Then the box is added and opened again, the test drops its
// pointer and the Gui removes its widgets; a click where row 0 was is not taken.
TEST_F(ComboBoxInput, HandlersMayReplaceEveryWidgetWhileTheListIsOpen)
{
    combo->onItemSelect([this] { gui.removeAllWidgets(); });
    click(150, 110);
    click(150, rowY(2));
    EXPECT_TRUE(gui.getWidgets().empty());
    EXPECT_EQ(heard.chosen, (std::vector<std::string>{"c/2"}));

    gui.add(combo);
    combo->openList();
    combo.reset();
    gui.removeAllWidgets();
    EXPECT_FALSE(click(150, rowY(0))) << "the list went with its box";
}

// openList on a box without items leaves the list closed, and Down or navigate(Up) change nothing,
// so the selection stays -1. A box in no Gui still opens its list for key handling: Down then
// Return picks a.
TEST(ComboBox, WithoutItemsOrARootTheListStillBehaves)
{
    Gui gui;
    const auto empty = ComboBox::create();
    gui.add(empty);
    empty->openList();
    EXPECT_FALSE(empty->isListOpen()) << "nothing to show";
    // The braces build SFML's key event: the code followed by the alt, control, shift and system
    // flags, all false.
    empty->keyPressed({sf::Keyboard::Down, false, false, false, false});
    EXPECT_FALSE(empty->navigate(NavigationKey::Up));
    EXPECT_EQ(empty->getSelectedItemIndex(), -1);

    ComboBox alone;
    ComboBoxSignals heard(alone);
    alone.openList(); // in no root, nothing is shown, but the keys work as with a list
    alone.keyPressed({sf::Keyboard::Down, false, false, false, false});
    alone.keyPressed({sf::Keyboard::Return, false, false, false, false});
    EXPECT_EQ(heard.chosen, (std::vector<std::string>{"a/0"}));
}

// One box is 1e30 on each side; the other gets a 0 / 0 width and a negative height. Each must
// still open its list, take a press elsewhere and close without trouble.
TEST(ComboBox, SizesNoNumberCanHoldStillOpenAList)
{
    Gui gui;
    gui.setSize({800, 600});
    ASSERT_TRUE(gui.loadWidgetsFromString("ComboBox.Huge { Size = (1e30, 1e30); Items = [a, b]; }\n"
                                          "ComboBox.Broken { Size = (0 / 0, -5); Items = [a]; }\n"));
    for (const char* name : {"Huge", "Broken"})
    {
        const auto combo = gui.get<ComboBox>(name);
        combo->openList();
        EXPECT_TRUE(combo->isListOpen()) << name;
        gui.handleEvent(mouseAt(sf::Event::MouseButtonPressed, 10, 10));
        combo->closeList();
    }
}
