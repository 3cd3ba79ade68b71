/*
 * Binds the online parts of the gameplay screen to widgets looked up by name in a loaded gui, and
 * shows or hides them on request. attach has to run first: it keeps the widget pointers, remembers
 * the note's form text, wires the three buttons and hides everything. The show methods then touch
 * only the kept pointers. Each pointer may be empty when the screen lacks that widget, and every
 * call on it then does nothing.
 */
#include "gameplay/OnlineMatchScreen.h"

#include "audio/SoundPlayer.h"
#include "gui/Button.h"
#include "gui/Label.h"

#include <utility>

namespace kestrel
{
namespace
{

// Between "Play again" and "Main menu".
constexpr float ButtonGap = 40.f;

// A missing widget, or one that is not a Button, gets no handler. The action is moved into the
// handler, which plays the click before running it.
void connectButton(gui::Gui& gui, const char* name, std::function<void()> action)
{
    if (const auto button = gui.get<gui::Button>(name))
    {
        button->onPress.connect(
            [action = std::move(action)]
            {
                SoundPlayer::getInstance().play(SoundEffect::MenuClick);
                action();
            });
    }
}

// An empty pointer stands for a widget the screen lacks, so callers need no checks of their own.
void setVisible(const gui::Widget::Ptr& widget, bool visible)
{
    if (widget)
        widget->setVisible(visible);
}

// Only a Label takes text: other widget kinds and empty pointers are left as they are.
void setText(const gui::Widget::Ptr& widget, const std::string& text)
{
    if (const auto label = std::dynamic_pointer_cast<gui::Label>(widget))
        label->setText(text);
}

} // namespace

void OnlineMatchScreen::attach(gui::Gui& gui, std::function<void()> playAgain, std::function<void()> leave)
{
    m_note = gui.get("WaitingNote");
    const auto note = std::dynamic_pointer_cast<gui::Label>(m_note);
    // Read before any showNote replaces the label's text, since showWaiting(true) puts this text
    // back.
    m_waitingText = note ? note->getText() : std::string();
    m_roundTrip = gui.get("RoundTripText");
    m_roundTripShown = 0;
    m_playAgain = gui.get("PlayAgainBtn");
    m_backToMain = gui.get("BackToMainBtn");
    m_leaveQuestion = gui.get("LeaveQuestion");
    connectButton(gui, "PlayAgainBtn", std::move(playAgain));
    connectButton(gui, "LeaveYesBtn", std::move(leave));
    connectButton(gui, "LeaveNoBtn", [this] { hideLeaveQuestion(); });
    // "Main menu" is left visible, because the offline screen uses it too.
    for (const auto& widget : {m_note, m_roundTrip, m_playAgain, m_leaveQuestion})
        setVisible(widget, false);
}

void OnlineMatchScreen::showOnline()
{
    setVisible(m_roundTrip, true);
    if (m_playAgain && m_backToMain)
    {
        const sf::Vector2f playAgain = m_playAgain->getPosition();
        // For example, "Play again" at x 100 and 200 wide puts "Main menu" at x 340, on the same
        // y.
        m_backToMain->setPosition(playAgain.x + m_playAgain->getSize().x + ButtonGap, playAgain.y);
    }
}

void OnlineMatchScreen::showWaiting(bool waiting)
{
    showNote(waiting ? m_waitingText : std::string());
}

void OnlineMatchScreen::showNote(const std::string& text)
{
    setText(m_note, text);
    setVisible(m_note, !text.empty());
}

void OnlineMatchScreen::showRoundTrip(std::uint32_t milliseconds)
{
    // Written only when it changes: a label lays its text out again on every change.
    if (milliseconds == m_roundTripShown)
        return;
    m_roundTripShown = milliseconds;
    setText(m_roundTrip, std::to_string(milliseconds) + " ms");
}

void OnlineMatchScreen::showPlayAgain(bool shown)
{
    setVisible(m_playAgain, shown);
}

void OnlineMatchScreen::toggleLeaveQuestion()
{
    // Goes by the question's current visibility, so each call flips it.
    setVisible(m_leaveQuestion, !isAskingToLeave());
}

void OnlineMatchScreen::hideLeaveQuestion()
{
    setVisible(m_leaveQuestion, false);
}

bool OnlineMatchScreen::isAskingToLeave() const
{
    // A missing question widget never counts as asking.
    return m_leaveQuestion && m_leaveQuestion->isVisible();
}

} // namespace kestrel
