/*
 * Keeps the match's rules in one process-wide instance. startNewTurn dims the waiting player's
 * texts, brightens the current player's, and asks that player's control component for a chair.
 * endTurn counts the throw, adds a point when it scored, passes the turn between index 0 and 1 and
 * starts the next turn at once. checkForEndOfMatch reads the scores, the count of throws since the
 * last point and the flag left by the last chair spawn, then switches everything off and shows the
 * end screen, or leaves it held.
 */
#include "gameplay/TurnManager.h"

#include "audio/SoundPlayer.h"
#include "core/GameOutput.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/PlayerControlComponent.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gui/Color.h"
#include "gui/TextArea.h"
#include "gui/Widget.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "physics/BoxColliderComponent.h"

#include <cstdint>
#include <string>
#include <utility>

namespace kestrel
{

namespace
{
// Alpha of the current player's turn and score texts; the other player's texts get Dimmed.
constexpr std::uint8_t Opaque = 255;
constexpr std::uint8_t Dimmed = 100;
// The view's top edge in world y: the height marker is placed in screen pixels.
constexpr float ViewTop = 3445.f;
// More throws than this without a point end the match.
constexpr int MaxThrowsWithoutPoint = 5;
// decideWinner's answer for a tie, beside the player indices 0 and 1; showEndScreen compares with
// it to pick the draw texts and sound.
constexpr int Draw = 2;
} // namespace

TurnManager& TurnManager::getInstance()
{
    static TurnManager instance;
    return instance;
}

TurnManager::TurnManager()
{
    // The players held here destroy chairs whose colliders talk to the bus: the bus, made
    // first, is destroyed after this.
    EventBus::getInstance();
}

void TurnManager::reset()
{
    m_totalThrows = 0;
    m_scores[0] = 0;
    m_scores[1] = 0;
    m_throwsSinceLastPoint = 0;
    m_gameOver = false;
    m_endScreenHeld = false;
    m_endScreenShown = false;
    m_firstTurn = true;
    m_outOfChairs = false;
    // Restores the values isGameOver reads, so every match starts under the same target and
    // margin.
    m_targetScore = 7;
    m_winMargin = 2;
}

void TurnManager::setWidgets(WidgetPtr playerOneTurnText, WidgetPtr playerOneScore,
                             WidgetPtr playerTwoTurnText, WidgetPtr playerTwoScore, WidgetPtr heightText,
                             WidgetPtr playerOneWin, WidgetPtr playerTwoWin, WidgetPtr endScreenDarken,
                             WidgetPtr winText, WidgetPtr backToMainBtn, WidgetPtr drawText)
{
    m_playerOneTurnText = std::move(playerOneTurnText);
    m_playerOneScore = std::move(playerOneScore);
    m_playerTwoTurnText = std::move(playerTwoTurnText);
    m_playerTwoScore = std::move(playerTwoScore);
    m_heightText = std::move(heightText);
    m_playerOneWin = std::move(playerOneWin);
    m_playerTwoWin = std::move(playerTwoWin);
    m_endScreenDarken = std::move(endScreenDarken);
    m_winText = std::move(winText);
    m_backToMainBtn = std::move(backToMainBtn);
    m_drawText = std::move(drawText);
}

void TurnManager::setPlayers(std::shared_ptr<GameObject> playerOne, std::shared_ptr<GameObject> playerTwo)
{
    m_playerOne = std::move(playerOne);
    m_playerTwo = std::move(playerTwo);
    // Only the swing component is switched on here; a player without one is left as it is.
    for (const std::shared_ptr<GameObject>& player : {m_playerOne, m_playerTwo})
    {
        if (!player)
        {
            continue;
        }
        if (auto swing = player->getComponent<RelativeRotateComponent>())
        {
            swing->setIsActive(true);
        }
    }
}

void TurnManager::startNewTurn()
{
    GameOutput::turnStarting();

    // An index other than 0 or 1 changes no text and spawns no chair, so m_outOfChairs keeps its
    // last value.
    if (m_currentPlayer == 0)
    {
        setTextColor(m_playerTwoTurnText, Dimmed);
        setTextColor(m_playerTwoScore, Dimmed);
        setTextColor(m_playerOneTurnText, Opaque);
        setTextColor(m_playerOneScore, Opaque);
        // spawnChairFor answers true for a missing player or control component, so only a real
        // empty pool sets this flag, which checkForEndOfMatch reads.
        m_outOfChairs = !spawnChairFor(m_playerOne);
    }
    else if (m_currentPlayer == 1)
    {
        setTextColor(m_playerOneTurnText, Dimmed);
        setTextColor(m_playerOneScore, Dimmed);
        setTextColor(m_playerTwoTurnText, Opaque);
        setTextColor(m_playerTwoScore, Opaque);
        m_outOfChairs = !spawnChairFor(m_playerTwo);
    }

    if (m_firstTurn)
    {
        // Hidden while the coin toss runs; the toss switches them on.
        setPlayersActive(false);
        m_firstTurn = false;
    }
}

void TurnManager::endTurn(bool scored)
{
    if (scored)
    {
        SoundPlayer::getInstance().play(SoundEffect::PointChime);
        // Both indices are in the map from the start, so this only adds to an existing entry.
        m_scores[m_currentPlayer] += 1;
        m_throwsSinceLastPoint = 0;

        const WidgetPtr& scoreWidget = m_currentPlayer == 0 ? m_playerOneScore : m_playerTwoScore;
        if (auto scoreText = std::dynamic_pointer_cast<gui::TextArea>(scoreWidget))
        {
            scoreText->setText(std::to_string(m_scores[m_currentPlayer]));
        }
        if (m_heightText)
        {
            const float stackTop = ChairStackTracker::getInstance().getStackTop();
            // World y turned into screen pixels: a stack top at world y 3600 puts the marker at
            // 155.
            m_heightText->setPosition(m_heightText->getPosition().x, stackTop - ViewTop);
        }
    }

    m_totalThrows += 1;
    // Counted for every throw, scored or not, so right after a point this reads 1.
    m_throwsSinceLastPoint += 1;

    GameOutput::scores(m_scores[0], m_scores[1]);
    GameOutput::throwCounts(m_throwsSinceLastPoint, m_totalThrows);

    m_currentPlayer = (m_currentPlayer + 1) % 2;
    startNewTurn();
}

bool TurnManager::isGameOver() const
{
    const int scoreOne = getScore(0);
    const int scoreTwo = getScore(1);
    // Below the target nobody has won, whatever the lead.
    if (scoreOne < m_targetScore && scoreTwo < m_targetScore)
    {
        return false;
    }
    // With margin 2, 7:5 and 9:7 end the match, 7:6 and any tie do not.
    return scoreOne >= scoreTwo + m_winMargin || scoreOne <= scoreTwo - m_winMargin;
}

int TurnManager::decideWinner() const
{
    GameOutput::gameOver();
    const int scoreOne = getScore(0);
    const int scoreTwo = getScore(1);
    if (scoreOne > scoreTwo)
    {
        GameOutput::playerOneWins();
        return 0;
    }
    if (scoreOne < scoreTwo)
    {
        GameOutput::playerTwoWins();
        return 1;
    }
    GameOutput::draw();
    return Draw;
}

void TurnManager::setPlayersActive(bool active)
{
    if (m_playerOne)
    {
        m_playerOne->setActive(active);
    }
    if (m_playerTwo)
    {
        m_playerTwo->setActive(active);
    }
    BoxColliderComponent* currentChair = ChairStackTracker::getInstance().getCurrentChair();
    // The chair in play is switched only while the current index is a real player.
    if ((m_currentPlayer == 0 || m_currentPlayer == 1) && currentChair != nullptr)
    {
        currentChair->getGameObject().setActive(active);
    }
}

void TurnManager::checkForEndOfMatch()
{
    if (m_gameOver)
    {
        return;
    }
    // A used-up pool ends the match as the score stands, so the stack players see stays whole.
    if (!isGameOver() && m_throwsSinceLastPoint <= MaxThrowsWithoutPoint && !m_outOfChairs)
    {
        // The match goes on while nobody has won, at most five throws have passed without a point
        // and the last spawn found a chair; the sixth throw without a point ends it.
        return;
    }

    m_gameOver = true;
    setPlayersActive(false);
    // A held screen is left to a later direct call to showEndScreen, which passes its check
    // because m_gameOver is already set.
    if (!m_endScreenHeld)
        showEndScreen();
}

void TurnManager::showEndScreen()
{
    // Keeps a second call from printing the result and playing the sound again.
    if (!m_gameOver || m_endScreenShown)
    {
        return;
    }
    m_endScreenShown = true;
    const int winner = decideWinner();
    SoundPlayer::getInstance().play(winner == Draw ? SoundEffect::DrawPhrase : SoundEffect::WinFanfare);

    if (winner == Draw)
    {
        show(m_endScreenDarken);
        show(m_drawText);
        show(m_backToMainBtn);
        return;
    }
    // The form's texts pair "PlayerTwoWin" with player 1's win and "PlayerOneWin" with player 2's.
    show(winner == 0 ? m_playerTwoWin : m_playerOneWin);
    show(m_endScreenDarken);
    show(m_winText);
    show(m_backToMainBtn);
}

int TurnManager::getScore(int playerIndex) const
{
    // find keeps this const and answers 0 for an index the map lacks.
    const auto found = m_scores.find(playerIndex);
    return found != m_scores.end() ? found->second : 0;
}

void TurnManager::setTextColor(const WidgetPtr& widget, std::uint8_t alpha)
{
    if (auto textArea = std::dynamic_pointer_cast<gui::TextArea>(widget))
    {
        // Always black; only the alpha changes between Opaque and Dimmed.
        textArea->getRenderer()->setTextColor(gui::Color(0, 0, 0, alpha));
    }
}

void TurnManager::show(const WidgetPtr& widget)
{
    if (widget)
    {
        widget->setVisible(true);
    }
}

bool TurnManager::spawnChairFor(const std::shared_ptr<GameObject>& player)
{
    if (!player)
    {
        // A missing player counts as having a chair, so it never ends the match by an empty pool.
        return true;
    }
    auto control = player->getComponent<PlayerControlComponent>();
    return !control || control->spawnChair();
}

} // namespace kestrel
