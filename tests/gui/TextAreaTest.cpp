/*
 * Checks that TextArea's setText replaces the whole text and cuts it to the character limit, that
 * onTextChange reports each stored text, and that two areas sharing one form renderer change their
 * looks apart.
 */
#include "gui/TextArea.h"

#include "gui/Gui.h"

#include <gtest/gtest.h>

using namespace kestrel::gui;

TEST(TextArea, TextIsReplacedWholeAndCutToTheMaximum)
{
    TextArea area;
    std::vector<std::string> changes;
    area.onTextChange([&changes](const std::string& text) { changes.push_back(text); });
    area.setText("7");
    EXPECT_EQ(area.getText(), "7");
    area.setMaximumCharacters(3);
    area.setText("abcdef");
    EXPECT_EQ(area.getText(), "abc");
    area.setReadOnly(true);
    area.setText("xyz1");
    EXPECT_EQ(area.getText(), "xyz") << "read-only does not stop the program writing";
    EXPECT_EQ(changes, (std::vector<std::string>{"7", "abc", "xyz"}));
    // With a limit of 3 the escaped two-byte sequence counts as one character, so h, that
    // character and l remain.
    area.setText("h\xC3\xA9llo");
    EXPECT_EQ(area.getText(), "h\xC3\xA9l") << "characters, not bytes";
}

TEST(TextArea, TextColourChangesOnlyThisArea)
{
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString("Renderer.1 { TextColor = black; }\n"
                                          "TextArea.PlayerOneScore { Renderer = &1; }\n"
                                          "TextArea.PlayerTwoScore { Renderer = &1; }\n"));
    const auto one = gui.get<TextArea>("PlayerOneScore");
    const auto two = gui.get<TextArea>("PlayerTwoScore");
    // Both areas load black from &1; setting alpha 100 on one leaves the other at full 255.
    one->getRenderer()->setTextColor(Color(0, 0, 0, 100));
    EXPECT_EQ(one->getRenderer()->getTextColor(), Color(0, 0, 0, 100));
    EXPECT_EQ(two->getRenderer()->getTextColor(), Color(0, 0, 0, 255));
}
