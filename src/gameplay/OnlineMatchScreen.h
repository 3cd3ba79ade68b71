#pragma once

#include "gui/Gui.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kestrel
{

// The online parts of the gameplay screen: the note at the top ("WaitingNote": waiting for the
// other player, or why the other game has gone), the measured round trip beside it, "Play again"
// on the end screen beside "Main menu", and the question asked before leaving a match. Widgets the
// screen lacks are left out.
class OnlineMatchScreen
{
public:
    // Finds the widgets in the loaded screen and hides them; the buttons call back.
    void attach(gui::Gui& gui, std::function<void()> playAgain, std::function<void()> leave);
    // Offline nothing of it is shown, and "Main menu" keeps its place.
    void showOnline();

    // The form's own note, "Waiting for the other player...".
    void showWaiting(bool waiting);
    // Another note in its place; empty hides it.
    void showNote(const std::string& text);
    void showRoundTrip(std::uint32_t milliseconds);
    void showPlayAgain(bool shown);

    // Escape during a match: asks, or takes the question back.
    void toggleLeaveQuestion();
    void hideLeaveQuestion();
    bool isAskingToLeave() const;

private:
    gui::Widget::Ptr m_note;
    std::string m_waitingText;
    gui::Widget::Ptr m_roundTrip;
    std::uint32_t m_roundTripShown = 0;
    gui::Widget::Ptr m_playAgain;
    gui::Widget::Ptr m_backToMain;
    gui::Widget::Ptr m_leaveQuestion;
};

} // namespace kestrel
