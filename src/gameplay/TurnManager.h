#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace kestrel
{

class GameObject;

namespace gui
{
class Widget;
}

// The rules of the match: whose turn it is, the scores, when the match ends and who has won,
// and what the gameplay screen shows of it. Widgets and players it lacks are skipped.
class TurnManager
{
public:
    using WidgetPtr = std::shared_ptr<gui::Widget>;

    static TurnManager& getInstance();

    TurnManager(const TurnManager&) = delete;
    TurnManager& operator=(const TurnManager&) = delete;

    // Starts a match at 0:0 with the first turn still to come; leaves the current player.
    void reset();
    // The four turn and score widgets must be text areas to be written to.
    void setWidgets(WidgetPtr playerOneTurnText, WidgetPtr playerOneScore, WidgetPtr playerTwoTurnText,
                    WidgetPtr playerTwoScore, WidgetPtr heightText, WidgetPtr playerOneWin,
                    WidgetPtr playerTwoWin, WidgetPtr endScreenDarken, WidgetPtr winText,
                    WidgetPtr backToMainBtn, WidgetPtr drawText);
    // Player index 0 and 1; either may be empty.
    void setPlayers(std::shared_ptr<GameObject> playerOne, std::shared_ptr<GameObject> playerTwo);

    // Marks the current player's texts and hangs their next chair. The first turn of a match
    // switches players and chair off until the coin toss has shown its result.
    void startNewTurn();
    // Counts the throw that just ended (scored: it raised the stack) and starts the other
    // player's turn.
    void endTurn(bool scored);

    // The score rule: a player has at least 7 points and leads by at least 2.
    bool isGameOver() const;
    // Prints the result; 0 or 1 for the winning player index, 2 for a draw.
    int decideWinner() const;
    // Switches both players and the chair in play on or off.
    void setPlayersActive(bool active);
    // Run once a frame after the stack tracker: ends the match by the score rule, after too
    // many throws without a point or when the player to throw has no chair left, and shows the
    // end screen once, unless it is held.
    void checkForEndOfMatch();
    // An online match holds its end screen until both games agree on the state the match ended in;
    // a new match (reset) holds nothing.
    void holdEndScreen() { m_endScreenHeld = true; }
    // Prints the result and shows the end screen of a match that has ended, once.
    void showEndScreen();

    int getCurrentPlayer() const { return m_currentPlayer; }
    void setCurrentPlayer(int playerIndex) { m_currentPlayer = playerIndex; }
    int getScore(int playerIndex) const;
    int getThrowsSinceLastPoint() const { return m_throwsSinceLastPoint; }
    int getTotalThrows() const { return m_totalThrows; }
    // True once the match has its result, shown or held.
    bool isMatchOver() const { return m_gameOver; }
    // True once the end screen has been shown.
    bool isEndScreenShown() const { return m_endScreenShown; }

private:
    TurnManager();

    // Sets a turn or score text area's text colour; skips anything else.
    static void setTextColor(const WidgetPtr& widget, std::uint8_t alpha);
    static void show(const WidgetPtr& widget);
    // False when the player's pool has no idle chair left.
    bool spawnChairFor(const std::shared_ptr<GameObject>& player);

    WidgetPtr m_playerOneTurnText;
    WidgetPtr m_playerOneScore;
    WidgetPtr m_playerTwoTurnText;
    WidgetPtr m_playerTwoScore;
    WidgetPtr m_heightText;
    WidgetPtr m_playerOneWin;
    WidgetPtr m_playerTwoWin;
    WidgetPtr m_endScreenDarken;
    WidgetPtr m_winText;
    WidgetPtr m_backToMainBtn;
    WidgetPtr m_drawText;
    std::shared_ptr<GameObject> m_playerOne;
    std::shared_ptr<GameObject> m_playerTwo;
    int m_currentPlayer = 0;
    int m_targetScore = 7;
    int m_winMargin = 2;
    int m_throwsSinceLastPoint = 0;
    // Printed only.
    int m_totalThrows = 0;
    std::map<int, int> m_scores{{0, 0}, {1, 0}};
    bool m_gameOver = false;
    bool m_endScreenHeld = false;
    bool m_endScreenShown = false;
    bool m_firstTurn = true;
    // The current turn's player found their pool used up: every chair of it stands in the stack.
    bool m_outOfChairs = false;
};

} // namespace kestrel
