/*
 * Drives a Gui with mouse, wheel and key events and checks when a button's press handler fires.
 * The fixture places one 200 by 50 button at (100, 100) in a 1920 by 1080 gui and counts its
 * presses. Helper methods turn coordinates into events and pass them to handleEvent in the order a
 * real pointer produces them. The tests cover hit testing through visibility, enabled state,
 * overlap, rotation and nested panels. They also cover keyboard focus, connecting and
 * disconnecting handlers, and the value handleEvent returns.
 */
#include "gui/Button.h"
#include "gui/Gui.h"
#include "gui/ListBox.h"
#include "gui/Panel.h"
#include "gui/Picture.h"
#include "support/WindowEvents.h"

#include <gtest/gtest.h>

using namespace kestrel::gui;
using kestrel::test::keyEvent;
using kestrel::test::mouseButtonEvent;
using kestrel::test::mouseMoveEvent;

namespace
{

struct InputTest : ::testing::Test
{
    InputTest()
    {
        gui.setSize({1920, 1080});
        button = Button::create("Go");
        button->setPosition(100, 100);
        // The button covers x 100..300 and y 100..150, so (150, 120) lies inside it and (50, 50)
        // lies above and to its left.
        button->setSize(200, 50);
        gui.add(button, "Go");
        // The handler reaches presses through this, which stays valid because gui is a member of
        // the same fixture and dies with it.
        button->onPress([this] { ++presses; });
    }

    void press(int x, int y) { gui.handleEvent(mouseButtonEvent(sf::Event::MouseButtonPressed, x, y)); }
    void release(int x, int y) { gui.handleEvent(mouseButtonEvent(sf::Event::MouseButtonReleased, x, y)); }
    void move(int x, int y) { gui.handleEvent(mouseMoveEvent(x, y)); }
    // A move to the spot comes first, then the press and the release there, the sequence a real
    // click produces.
    void click(int x, int y)
    {
        move(x, y);
        press(x, y);
        release(x, y);
    }

    // A button in the panel's content area, its presses counted in insidePresses.
    void addInsideButton(Panel& panel, sf::FloatRect place)
    {
        // place is in the panel's own coordinates, which begin inside any border the panel has.
        const auto inside = Button::create("In");
        inside->setPosition(place.left, place.top);
        inside->setSize(place.width, place.height);
        panel.add(inside);
        inside->onPress([this] { ++insidePresses; });
    }

    Gui gui;
    Button::Ptr button;
    int presses = 0;
    int insidePresses = 0;
};

} // namespace

TEST_F(InputTest, AClickPressesOnce)
{
    click(150, 120);
    EXPECT_EQ(presses, 1);
    click(150, 120);
    EXPECT_EQ(presses, 2);
    // (50, 50) misses the button, so the count stays at 2.
    click(50, 50);
    EXPECT_EQ(presses, 2);
}

TEST_F(InputTest, OnlyAReleaseOverTheButtonAfterAPressOnItCounts)
{
    // A release on the button counts only after a press on that same button, so this pair adds
    // nothing.
    press(50, 50);
    release(150, 120);
    EXPECT_EQ(presses, 0) << "pressed elsewhere";

    press(150, 120);
    move(500, 500);
    release(500, 500);
    EXPECT_EQ(presses, 0) << "dragged off and released elsewhere";

    // Leaving the button while held and returning before the release still counts as a press.
    press(150, 120);
    move(500, 500);
    move(160, 125);
    release(160, 125);
    EXPECT_EQ(presses, 1) << "dragged off and back";

    press(150, 120);
    release(150, 120);
    EXPECT_EQ(presses, 2) << "no mouse move between";
}

TEST_F(InputTest, OtherMouseButtonsDoNotPress)
{
    // The right button is used for both events; the release over the button is reported as
    // handled, yet it fires no press.
    gui.handleEvent(mouseButtonEvent(sf::Event::MouseButtonPressed, 150, 120, sf::Mouse::Right));
    EXPECT_TRUE(
        gui.handleEvent(mouseButtonEvent(sf::Event::MouseButtonReleased, 150, 120, sf::Mouse::Right)));
    EXPECT_EQ(presses, 0);
}

TEST_F(InputTest, HiddenDisabledAndCoveredButtonsDoNotPress)
{
    button->setVisible(false);
    click(150, 120);
    button->setVisible(true);
    button->setEnabled(false);
    click(150, 120);
    EXPECT_EQ(presses, 0);

    button->setEnabled(true);
    // The picture is added after the button, so it lies on top; it covers x 140..160 and y
    // 110..130. (150, 120) hits the picture, while (200, 140) misses it and reaches the button.
    const auto cover = std::make_shared<Picture>();
    cover->setPosition(140, 110);
    cover->setSize(20, 20);
    gui.add(cover);
    click(150, 120);
    EXPECT_EQ(presses, 0) << "a picture later in the list lies on top";
    click(200, 140);
    EXPECT_EQ(presses, 1);

    // Once the picture ignores mouse events, clicks pass through it to the button beneath.
    cover->ignoreMouseEvents(true);
    click(150, 120);
    EXPECT_EQ(presses, 2);
}

TEST_F(InputTest, ADisabledPanelShieldsItsChildren)
{
    // The 400 by 400 panel at the origin covers the first button, and the inside button takes its
    // top-left 100 by 100. A disabled panel still swallows the click, so neither counter moves.
    const auto panel = Panel::create({400, 400});
    gui.add(panel);
    addInsideButton(*panel, {0, 0, 100, 100});

    click(50, 50);
    EXPECT_EQ(insidePresses, 1);
    panel->setEnabled(false);
    click(50, 50);
    EXPECT_EQ(insidePresses, 1);
    EXPECT_EQ(presses, 0) << "the panel covers the first button";
}

TEST_F(InputTest, RotatedButtonsAreHitWhereTheyAreDrawn)
{
    button->setPosition(400, 300);
    button->setOrigin(0.5f, 0.5f);
    // With origin (0.5, 0.5) the centre stays at (400, 300) while the button turns. (490, 300)
    // lies inside the unturned rectangle x 300..500 and y 275..325, so that miss depends on the
    // rotation being applied.
    button->setRotation(90);
    // Turned upright, the 200 x 50 button covers x 375..425 and y 200..400.
    click(400, 380);
    EXPECT_EQ(presses, 1);
    click(490, 300);
    EXPECT_EQ(presses, 1);
    click(300, 300);
    EXPECT_EQ(presses, 1);
}

TEST_F(InputTest, ButtonsInsideMovedPanelsAreHitThroughTheirParents)
{
    const auto panel = Panel::create({300, 300});
    panel->setPosition(1000, 500);
    panel->getRenderer()->setBorders(Outline(10));
    gui.add(panel);
    addInsideButton(*panel, {20, 20, 50, 50});

    // The border of 10 puts the content at (1010, 510), and the inside button spans x 1030..1080
    // and y 530..580. So (1031, 531) hits it, while (1028, 528) falls just short.
    click(1000 + 10 + 20 + 1, 500 + 10 + 20 + 1);
    EXPECT_EQ(insidePresses, 1);
    click(1000 + 10 + 20 - 2, 500 + 10 + 20 - 2);
    EXPECT_EQ(insidePresses, 1);
}

TEST_F(InputTest, ChildrenOutsideTheirPanelCannotBeHit)
{
    const auto panel = Panel::create({100, 100});
    panel->setPosition(1000, 500);
    gui.add(panel);
    addInsideButton(*panel, {80, 0, 50, 50});
    // The panel spans x 1000..1100, while the inside button spans 1080..1130. x 1090 hits the
    // overlap; x 1120 lies outside the panel.
    click(1090, 10 + 500);
    EXPECT_EQ(insidePresses, 1);
    click(1120, 10 + 500);
    EXPECT_EQ(insidePresses, 1) << "the part beyond the panel's edge is cut off";
}

TEST_F(InputTest, FocusedButtonsPressOnSpaceAndReturn)
{
    // Without a focused widget, a key event is not taken and handleEvent returns false.
    EXPECT_FALSE(gui.handleEvent(keyEvent(sf::Keyboard::Space)));
    EXPECT_EQ(presses, 0) << "nothing has the focus yet";

    click(150, 120);
    // The click gives the button focus. Space and Return each press it and are reported as taken;
    // A is neither, so the count rises by two to 3.
    EXPECT_TRUE(button->isFocused());
    EXPECT_TRUE(gui.handleEvent(keyEvent(sf::Keyboard::Space)));
    EXPECT_TRUE(gui.handleEvent(keyEvent(sf::Keyboard::Return)));
    EXPECT_FALSE(gui.handleEvent(keyEvent(sf::Keyboard::A)));
    EXPECT_EQ(presses, 3);

    // (1500, 1000) hits no widget.
    click(1500, 1000);
    EXPECT_FALSE(button->isFocused()) << "a click on nothing takes the focus away";
    gui.handleEvent(keyEvent(sf::Keyboard::Space));
    EXPECT_EQ(presses, 3);

    // This click raises the count to 4. Hiding the button then drops its focus, so the later Space
    // adds nothing.
    click(150, 120);
    button->setVisible(false);
    button->setVisible(true);
    gui.handleEvent(keyEvent(sf::Keyboard::Space));
    EXPECT_EQ(presses, 4) << "hiding the button took its focus";
}

TEST_F(InputTest, HandlersMayTakeTheTextAndBeDisconnected)
{
    std::string seen;
    // A handler taking a string receives the button's text. connect returns an id that disconnect
    // accepts; the fixture's own handler stays connected, so two clicks give presses 2.
    const auto id = button->onPress.connect([&seen](const std::string& text) { seen += text; });
    click(150, 120);
    EXPECT_EQ(seen, "Go");
    EXPECT_TRUE(button->onPress.disconnect(id));
    click(150, 120);
    EXPECT_EQ(seen, "Go");
    EXPECT_EQ(presses, 2);
}

TEST_F(InputTest, AHandlerMayReplaceEveryWidget)
{
    // The handler removes the very button whose press is running it and loads a new form in its
    // place.
    button->onPress(
        [this]
        {
            gui.removeAllWidgets();
            ASSERT_TRUE(gui.loadWidgetsFromString("Button.New { Size = (10, 10); }"));
        });
    // Dropping the fixture's reference leaves the gui holding the only one, so removeAllWidgets
    // really destroys the button.
    button.reset();
    click(150, 120);
    EXPECT_EQ(presses, 1);
    ASSERT_EQ(gui.getWidgets().size(), 1u);
    EXPECT_EQ(gui.getWidgets()[0]->getWidgetName(), "New");
    // This click lands on the new 10 by 10 button; it has no expectation and exercises input on
    // the rebuilt widget list.
    click(5, 5);
}

TEST_F(InputTest, HandleEventSaysWhetherAWidgetTookTheEvent)
{
    // A move over the button is taken; a move over empty space and a Closed event are not.
    EXPECT_TRUE(gui.handleEvent(mouseMoveEvent(150, 120)));
    EXPECT_FALSE(gui.handleEvent(mouseMoveEvent(1500, 120)));
    sf::Event closed;
    closed.type = sf::Event::Closed;
    EXPECT_FALSE(gui.handleEvent(closed));
}

TEST_F(InputTest, ListBoxRowsAreSelectedByClickAndScrolledByWheel)
{
    // The list covers x 1000..1200 and y 0..100 with 20 pixel rows and no border, and autoscroll
    // is turned off.
    const auto list = ListBox::create();
    list->setPosition(1000, 0);
    list->setSize(200, 100);
    list->setItemHeight(20);
    list->getRenderer()->setBorders(Outline(0));
    list->setAutoScroll(false);
    gui.add(list);
    for (int i = 0; i < 10; ++i)
    {
        list->addItem("row " + std::to_string(i), std::to_string(i));
    }
    std::string selected;
    list->onItemSelect([&selected](const std::string& text) { selected = text; });

    // With the view at the top, y 45 falls in row 45 / 20 = 2, whose text is "row 2".
    click(1010, 45);
    EXPECT_EQ(list->getSelectedItemIndex(), 2);
    EXPECT_EQ(selected, "row 2");

    sf::Event wheel;
    wheel.type = sf::Event::MouseWheelScrolled;
    // A delta of -1 scrolls down at the pointer position, which lies over the list.
    wheel.mouseWheelScroll = {sf::Mouse::VerticalWheel, -1.f, 1010, 45};
    EXPECT_TRUE(gui.handleEvent(wheel));
    EXPECT_GT(list->getScrollbarValue(), 0);
    // Ten 20 pixel rows are 200 high in a 100 pixel view, so the scrollbar can move at most 200 -
    // 100 = 100.
    EXPECT_LE(list->getScrollbarValue(), 100) << "ten rows of 20 in 100 scroll by at most 100";
}
