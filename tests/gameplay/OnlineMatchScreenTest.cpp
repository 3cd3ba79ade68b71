/*
 * Tests how the online match screen drives widgets loaded from a text description. The fixture
 * sizes a gui, loads the back, play-again, note, round-trip and leave-question widgets, and
 * attaches the screen with two callbacks that count play-again and leave presses. The tests show
 * that the online widgets stay hidden offline, that going online moves the back button, that the
 * note shows given or waiting text, and that leaving is confirmed through a question that can be
 * taken back.
 */
#include "gameplay/OnlineMatchScreen.h"

#include "gui/Button.h"
#include "gui/Gui.h"
#include "gui/Label.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel
{
namespace
{

// The online widgets as the gameplay screen has them, without their pictures.
const char* const Screen = "Button.BackToMainBtn { Position = (810, 672); Size = (300, 88); }\n"
                           "Button.PlayAgainBtn { Position = (640, 672); Size = (300, 88); }\n"
                           "Label.WaitingNote { Text = \"Waiting for the other player...\"; }\n"
                           "Label.RoundTripText { Size = (150, 32); }\n"
                           "Panel.LeaveQuestion {\n"
                           "    Button.LeaveYesBtn { Size = (300, 88); }\n"
                           "    Button.LeaveNoBtn { Size = (300, 88); }\n"
                           "}";

class OnlineMatchScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gui.setSize({1920, 1080});
        // If loading fails, the ASSERT ends SetUp before attach, so no screen is tied to
        // half-loaded widgets.
        ASSERT_TRUE(gui.loadWidgetsFromString(Screen));
        screen.attach(
            gui, [this] { ++playAgainPresses; }, [this] { ++leavePresses; });
    }

    // Emitting onPress with an empty string stands for a click on the button.
    void press(const char* button) { gui.get<gui::Button>(button)->onPress.emit(""); }
    bool visible(const char* widget) { return gui.get(widget)->isVisible(); }
    std::string text(const char* label) { return gui.get<gui::Label>(label)->getText(); }

    gui::Gui gui;
    OnlineMatchScreen screen;
    int playAgainPresses = 0;
    int leavePresses = 0;
};

TEST_F(OnlineMatchScreenTest, ShowsNothingOfItselfOffline)
{
    for (const char* widget : {"WaitingNote", "RoundTripText", "PlayAgainBtn", "LeaveQuestion"})
        EXPECT_FALSE(visible(widget)) << widget;
    // Offline, the back button keeps the position it was loaded with.
    EXPECT_EQ(gui.get("BackToMainBtn")->getPosition(), sf::Vector2f(810, 672));
}

TEST_F(OnlineMatchScreenTest, OnlinePlayAgainStandsBesideMainMenu)
{
    screen.showOnline();
    EXPECT_TRUE(visible("RoundTripText"));
    // The play-again button spans 640 to 940, so the back button moves to 980 to sit 40 to its
    // right.
    EXPECT_EQ(gui.get("BackToMainBtn")->getPosition(), sf::Vector2f(980, 672));
    screen.showPlayAgain(true);
    press("PlayAgainBtn");
    EXPECT_EQ(playAgainPresses, 1);
}

TEST_F(OnlineMatchScreenTest, TheNoteSaysWhatItIsToldAndWaitsInTheFormsWords)
{
    screen.showNote("The other player left");
    EXPECT_TRUE(visible("WaitingNote"));
    EXPECT_EQ(text("WaitingNote"), "The other player left");
    screen.showWaiting(true);
    // Waiting replaces the note with the form's own waiting text.
    EXPECT_EQ(text("WaitingNote"), "Waiting for the other player...");
    screen.showWaiting(false);
    EXPECT_FALSE(visible("WaitingNote"));

    screen.showRoundTrip(37);
    // The round trip is shown as the number followed by " ms".
    EXPECT_EQ(text("RoundTripText"), "37 ms");
}

TEST_F(OnlineMatchScreenTest, LeavingIsAskedFirst)
{
    screen.toggleLeaveQuestion();
    EXPECT_TRUE(screen.isAskingToLeave());
    // No closes the question without calling the leave callback.
    press("LeaveNoBtn");
    EXPECT_FALSE(screen.isAskingToLeave());
    EXPECT_EQ(leavePresses, 0);

    screen.toggleLeaveQuestion();
    // Toggling twice leaves the question closed.
    screen.toggleLeaveQuestion();
    EXPECT_FALSE(screen.isAskingToLeave()) << "Escape again takes the question back";
    screen.toggleLeaveQuestion();
    // Only Yes calls the leave callback, once per press.
    press("LeaveYesBtn");
    EXPECT_EQ(leavePresses, 1);
}

} // namespace
} // namespace kestrel
