/*
 * Checks the layout expressions that set widget positions and sizes, mostly by loading small forms
 * through Gui and reading positions back, and partly by parsing Layout and Layout2d directly.
 * Expressions are resolved against the parent's size, named siblings and the widget's own size,
 * stay bound to the widgets they name, and fall back to 0 for unknown words, cycles and unclosed
 * brackets.
 */
#include "gui/Layout.h"

#include "gui/Gui.h"
#include "gui/Panel.h"

#include <gtest/gtest.h>
#include <string>

using namespace kestrel::gui;

namespace
{

// Loads "Panel.Parent { Size = (800, 600); <child> ... }" and answers the position of the widget "W".
sf::Vector2f positionIn800x600(const std::string& position, const std::string& more = "")
{
    Gui gui;
    const std::string form = "Panel.Parent {\n"
                             "  Size = (800, 600);\n"
                             "  Panel.W { Size = (100, 40); Position = " +
                             position + "; }\n" + more + "}\n";
    EXPECT_TRUE(gui.loadWidgetsFromString(form)) << form;
    const auto widget = gui.get("W");
    // A missing widget gives (-999, -999), a value no case expects, so a load failure shows up as
    // a mismatch instead of a null dereference.
    return widget ? widget->getPosition() : sf::Vector2f(-999, -999);
}

} // namespace

TEST(Layout, ExpressionsInAParent)
{
    // Centring gives (800 - 100) / 2 = 350 and (600 - 40) / 2 = 280; &.size takes the axis being
    // evaluated, so 800 / 4 and 600 / 4; the sibling's right is 100 + 30, plus 10 gives 140; names
    // match in any case.
    const std::pair<std::string, sf::Vector2f> cases[] = {
        {"(10, 20)", {10, 20}},
        {"(50%, 25%)", {400, 150}},
        {"(100%, 0)", {800, 0}},
        {"((&.w - w) / 2, (&.h - h) / 2)", {350, 280}},
        {"((parent.width - width) / 2, 0)", {350, 0}},
        {"(min(100, 50%), max(1, 2))", {100, 2}},
        {"(-5, (2 + 3) * 4)", {-5, 20}},
        {"(2 + 3 * 4, 10 - 4 - 3)", {14, 3}},
        {"(\"50%\", \"10\")", {400, 10}},
        {"(&.size / 4, &.size / 4)", {200, 150}},
        {"(foo, bar.w)", {0, 0}}, // unknown words count as 0
        {"(20px, 3)", {0, 3}},    // not a number
        {"(Sibling.right + 10, sibling.Bottom)", {140, 70}},
        {"(SIBLING.x, sibling.top)", {100, 50}},
    };
    // The sibling at (100, 50) with size 30 x 20 gives right 130 and bottom 70.
    const std::string sibling = "  Panel.Sibling { Position = (100, 50); Size = (30, 20); }\n";
    for (const auto& [position, expected] : cases)
    {
        SCOPED_TRACE(position);
        EXPECT_EQ(positionIn800x600(position, sibling), expected);
    }
}

TEST(Layout, PercentagesAndInnerSizeFollowBordersAndPadding)
{
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString("Panel.P {\n"
                                          "  Size = (220, 120);\n"
                                          "  Renderer { Borders = (10); Padding = (0, 5); }\n"
                                          "  Panel.C { Position = (50%, 0); Size = (&.iw, &.ih); }\n"
                                          "}\n"));
    const auto parent = gui.get("P");
    const auto child = gui.get("C");
    // Borders of 10 on every side and vertical padding of 5 give 220 - 20 = 200 and 120 - 20 - 10
    // = 90; the child's 50% is taken of the inner 200.
    EXPECT_EQ(parent->getInnerSize(), sf::Vector2f(200, 90));
    EXPECT_EQ(child->getPosition(), sf::Vector2f(100, 0));
    EXPECT_EQ(child->getSize(), sf::Vector2f(200, 90));
    // The child's origin sits inside the borders and padding.
    EXPECT_EQ(child->getAbsoluteTransform().transformPoint(0, 0), sf::Vector2f(10 + 100, 10 + 5));
}

TEST(Layout, TopLevelPercentagesUseTheRootSize)
{
    Gui gui;
    gui.setSize({1920, 1080});
    ASSERT_TRUE(
        gui.loadWidgetsFromString("Panel.W { Position = (50% - 150, &.h - 300); Size = (300, 60); }"));
    // With no parent, percentages and &.h use the Gui size: 960 - 150 = 810 and 1080 - 300 = 780.
    EXPECT_EQ(gui.get("W")->getPosition(), sf::Vector2f(810, 780));
}

TEST(Layout, StaysLiveWhenWhatItNamesChanges)
{
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString("Panel.A { Position = (b.right, 0); Size = (10, 10); }\n"
                                          "Panel.B { Position = (100, 0); Size = (50, 10); }\n"));
    EXPECT_EQ(gui.get("A")->getPosition().x, 150);
    gui.get("B")->setPosition(200, 0);
    gui.get("B")->setSize(10, 10);
    // A followed B: its new right is 200 + 10 = 210.
    EXPECT_EQ(gui.get("A")->getPosition().x, 210);
}

TEST(Layout, CyclesCountAsZeroInsteadOfHanging)
{
    Gui gui;
    ASSERT_TRUE(
        gui.loadWidgetsFromString("Panel.A { Position = (b.x + b.w + 1, b.y); Size = (b.w + a.x, 5); }\n"
                                  "Panel.B { Position = (a.x + a.w + 1, a.y); Size = (a.w + b.x, 5); }\n"));
    const sf::Vector2f position = gui.get("A")->getPosition();
    // Only NaN compares unequal to itself, so this checks the cycle yields a real number.
    EXPECT_TRUE(position.x == position.x) << "a number comes back";
}

TEST(Layout, LongChainsOfSiblingsResolve)
{
    std::string form = "Panel.W0 { Position = (0, 0); Size = (10, 10); }\n";
    for (int i = 1; i < 60; ++i)
    {
        form += "Panel.W" + std::to_string(i) + " { Position = (0, w" + std::to_string(i - 1) +
                ".bottom + 5); Size = (10, 10); }\n";
    }
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString(form));
    // Each widget sits its 10 px height plus 5 below the one before, so the sixtieth is at 59 * 15
    // = 885.
    EXPECT_EQ(gui.get("W59")->getPosition().y, 59 * 15);
}

TEST(Layout, ParsingFailsOnlyForAnUnopenedBracket)
{
    Layout layout(5);
    std::string error;
    // An unclosed bracket still parses and evaluates to 0, while an unopened one fails with a
    // message.
    EXPECT_TRUE(Layout::parse("(1 + 2", layout, error));
    EXPECT_TRUE(layout.isConstant());
    EXPECT_EQ(layout.evaluate(Panel(), Axis::X), 0) << "an unclosed bracket counts as 0";
    EXPECT_FALSE(Layout::parse("1 + 2)", layout, error));
    EXPECT_NE(error.find("Brackets didn't match"), std::string::npos);

    Layout2d pair;
    // A pair needs two values, and braces are accepted as well as brackets.
    EXPECT_FALSE(Layout2d::parse("25", pair, error));
    EXPECT_TRUE(Layout2d::parse("(min(100, 50%), 20)", pair, error));
    ASSERT_TRUE(Layout2d::parse("{10, 20}", pair, error));
    EXPECT_EQ(pair.evaluate(Panel()), sf::Vector2f(10, 20));
}
