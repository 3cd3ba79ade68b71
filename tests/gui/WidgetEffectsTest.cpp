/*
 * Checks the show effects of widgets, and the transform they draw with, on a 1920 by 1080 root
 * that holds one 200 by 50 panel. Each test starts an effect with showWithEffect and advances it
 * only through Gui::updateTime. Between steps it reads the position, visibility or transform. A
 * slide at half its duration is expected halfway along, and a slide past its duration is expected
 * exactly on its end. The WidgetTransform tests use a bare Panel with no Gui to check a relative
 * origin and a rotation in degrees.
 */
#include "gui/Gui.h"
#include "gui/Panel.h"

#include <gtest/gtest.h>

using namespace kestrel::gui;

namespace
{

// Every slide start point below is derived from this root size and this panel size.
struct EffectsTest : ::testing::Test
{
    EffectsTest()
    {
        gui.setSize({1920, 1080});
        widget = Panel::create({200, 50});
        gui.add(widget, "W");
    }

    Gui gui;
    Panel::Ptr widget;
};

} // namespace

// The slide goes from y 1080 to the set 700 over 200 ms, so after 100 ms it is at 1080 - 380 / 2 =
// 890. The second update brings the total to 250 ms, past the duration, and the widget lands
// exactly on 700 with the effect over.
TEST_F(EffectsTest, SlideFromBottomStartsAtTheRootsHeight)
{
    widget->setPosition(100, 700);
    widget->setVisible(false);
    widget->showWithEffect(ShowEffectType::SlideFromBottom, 200);
    EXPECT_TRUE(widget->isVisible()) << "visible from the start of the effect";
    EXPECT_EQ(widget->getPosition(), sf::Vector2f(100, 1080));

    gui.updateTime(sf::milliseconds(100));
    EXPECT_FLOAT_EQ(widget->getPosition().y, 890);
    EXPECT_TRUE(widget->isEffectRunning());

    gui.updateTime(sf::milliseconds(150));
    EXPECT_EQ(widget->getPosition(), sf::Vector2f(100, 700));
    EXPECT_FALSE(widget->isEffectRunning());
}

// Each slide starts one size away. Left starts at x -200 (the panel's width), right at x 1920, top
// at y -50 (the panel's height) and bottom at y 1080. SlideToTop equals SlideFromBottom, so it
// starts at the same point.
TEST_F(EffectsTest, EachSlideStartsJustOutsideItsEdge)
{
    struct Case
    {
        ShowEffectType type;
        sf::Vector2f start;
    };
    const Case cases[] = {
        {ShowEffectType::SlideFromLeft, {-200, 300}}, {ShowEffectType::SlideFromRight, {1920, 300}},
        {ShowEffectType::SlideFromTop, {400, -50}},   {ShowEffectType::SlideFromBottom, {400, 1080}},
        {ShowEffectType::SlideToTop, {400, 1080}},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(static_cast<int>(testCase.type));
        // Setting the position each round also ends any slide still running, so no case carries
        // over the previous one's effect.
        widget->setPosition(400, 300);
        widget->showWithEffect(testCase.type, std::chrono::milliseconds(200));
        EXPECT_EQ(widget->getPosition(), testCase.start);
        gui.updateTime(sf::milliseconds(200));
        EXPECT_EQ(widget->getPosition(), sf::Vector2f(400, 300));
    }
}

// Pins the numeric value of each effect: reordering the enum fails here, and SlideToTop must stay
// equal to SlideFromBottom.
TEST_F(EffectsTest, TheNumbersOfTheEffectsAreTheFormFilesOnes)
{
    EXPECT_EQ(static_cast<int>(ShowEffectType::Fade), 0);
    EXPECT_EQ(static_cast<int>(ShowEffectType::Scale), 1);
    EXPECT_EQ(static_cast<int>(ShowEffectType::SlideFromLeft), 2);
    EXPECT_EQ(static_cast<int>(ShowEffectType::SlideFromRight), 3);
    EXPECT_EQ(static_cast<int>(ShowEffectType::SlideFromTop), 4);
    EXPECT_EQ(static_cast<int>(ShowEffectType::SlideFromBottom), 5);
    EXPECT_EQ(ShowEffectType::SlideToTop, ShowEffectType::SlideFromBottom);
}

// Hidden at y 890, the effect does not advance even over 500 ms. Showing it again restarts the
// slide from 1080 and ends it on the original 700.
TEST_F(EffectsTest, HiddenWidgetsWaitAndShowingAgainSnapsToTheEndFirst)
{
    widget->setPosition(100, 700);
    widget->showWithEffect(ShowEffectType::SlideFromBottom, sf::milliseconds(200));
    gui.updateTime(sf::milliseconds(100));
    ASSERT_FLOAT_EQ(widget->getPosition().y, 890);

    widget->setVisible(false);
    gui.updateTime(sf::milliseconds(500));
    EXPECT_FLOAT_EQ(widget->getPosition().y, 890) << "a hidden widget's effect waits";

    widget->showWithEffect(ShowEffectType::SlideFromBottom, 200);
    EXPECT_FLOAT_EQ(widget->getPosition().y, 1080) << "the new slide starts over, towards the same end";
    gui.updateTime(sf::milliseconds(200));
    EXPECT_EQ(widget->getPosition(), sf::Vector2f(100, 700));
}

// 300 ms spent while the parent is hidden leave the child's slide running. 300 ms more, with the
// parent shown, finish the 200 ms slide.
TEST_F(EffectsTest, WidgetsInHiddenContainersWait)
{
    const auto panel = Panel::create({500, 500});
    gui.add(panel);
    const auto child = Panel::create({10, 10});
    panel->add(child);
    child->setPosition(0, 100);
    child->showWithEffect(ShowEffectType::SlideFromTop, 200);
    panel->setVisible(false);
    gui.updateTime(sf::milliseconds(300));
    EXPECT_TRUE(child->isEffectRunning());
    panel->setVisible(true);
    gui.updateTime(sf::milliseconds(300));
    EXPECT_EQ(child->getPosition(), sf::Vector2f(0, 100));
}

// The layout puts y at the parent's height less 100, which is 980 under a 1080 root. After the
// slide, resizing the root to 720 gives 620, so the layout is still in force.
TEST_F(EffectsTest, ARelativePositionIsLiveAgainAfterTheSlide)
{
    Layout2d position;
    std::string error;
    ASSERT_TRUE(Layout2d::parse("(0, &.h - 100)", position, error));
    widget->setPosition(position);
    widget->showWithEffect(ShowEffectType::SlideFromTop, 200);
    gui.updateTime(sf::milliseconds(200));
    EXPECT_EQ(widget->getPosition().y, 980);
    gui.setSize({1280, 720});
    EXPECT_EQ(widget->getPosition().y, 620);
}

// Scale keeps the position and works through the transform. At the start the corner maps to the
// centre, 100 + 200 / 2 = 200 and 700 + 50 / 2 = 725.
TEST_F(EffectsTest, FadeAndScaleLeaveThePositionAlone)
{
    widget->setPosition(100, 700);
    widget->setVisible(false);
    widget->showWithEffect(ShowEffectType::Fade, 200);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->getPosition(), sf::Vector2f(100, 700));
    widget->showWithEffect(ShowEffectType::Scale, 200);
    // Growing from the centre: at the start the widget is a point in its middle.
    EXPECT_EQ(widget->getTransform().transformPoint(0, 0), sf::Vector2f(200, 725));
    gui.updateTime(sf::milliseconds(200));
    EXPECT_FALSE(widget->isEffectRunning());
    EXPECT_EQ(widget->getTransform().transformPoint(0, 0), sf::Vector2f(100, 700));
}

// The handler runs once, on the update that brings the elapsed time to 200 ms (199 + 1).
TEST_F(EffectsTest, FinishingTellsTheHandlers)
{
    int finished = 0;
    widget->onShowEffectFinish(
        [&finished](ShowEffectType type)
        {
            EXPECT_EQ(type, ShowEffectType::SlideFromLeft);
            ++finished;
        });
    widget->showWithEffect(ShowEffectType::SlideFromLeft, 200);
    gui.updateTime(sf::milliseconds(199));
    EXPECT_EQ(finished, 0);
    gui.updateTime(sf::milliseconds(1));
    EXPECT_EQ(finished, 1);
    gui.updateTime(sf::milliseconds(100));
    EXPECT_EQ(finished, 1);
}

// A position set during a slide ends the slide at once and keeps the given value.
TEST_F(EffectsTest, ExplicitPositionEndsASlide)
{
    widget->setPosition(100, 700);
    widget->showWithEffect(ShowEffectType::SlideFromBottom, 200);
    widget->setPosition(5, 6);
    EXPECT_FALSE(widget->isEffectRunning());
    EXPECT_EQ(widget->getPosition(), sf::Vector2f(5, 6));
}

// Origin 0.5 is relative to the 100 by 40 size, which puts the pivot at local (50, 20) and the
// corner at (150, 80). Turning 90 degrees sends the corner's offset (-50, -20) to (20, -50), so
// the corner lands at (220, 50).
TEST(WidgetTransform, OriginAndRotation)
{
    Panel widget;
    widget.setSize(100, 40);
    widget.setPosition(200, 100);
    widget.setOrigin(0.5f, 0.5f);
    EXPECT_EQ(widget.getTransform().transformPoint(0, 0), sf::Vector2f(150, 80));

    widget.setRotation(90);
    const sf::Vector2f topLeft = widget.getTransform().transformPoint(0, 0);
    EXPECT_NEAR(topLeft.x, 220, 1e-3);
    EXPECT_NEAR(topLeft.y, 50, 1e-3);
    const sf::Vector2f pivot = widget.getTransform().transformPoint(50, 20);
    EXPECT_NEAR(pivot.x, 200, 1e-3);
    EXPECT_NEAR(pivot.y, 100, 1e-3);

    widget.setRotation(widget.getRotation() + 600);
    EXPECT_EQ(widget.getRotation(), 690) << "rotation is kept as given";
}

// The origin stays a fraction: 0.021 of 400 is 8.4. After the width doubles, the pivot's local x
// becomes 100 and still lands on 300.
TEST(WidgetTransform, OriginFollowsTheSize)
{
    Panel widget;
    widget.setSize(100, 400);
    widget.setPosition(300, 200);
    widget.setOrigin(0.5f, 0.021f);
    const sf::Vector2f pivot = widget.getTransform().transformPoint(50, 8.4f);
    EXPECT_NEAR(pivot.x, 300, 1e-3);
    EXPECT_NEAR(pivot.y, 200, 1e-3);
    widget.setSize(200, 400);
    EXPECT_NEAR(widget.getTransform().transformPoint(100, 8.4f).x, 300, 1e-3);
}
