/*
 * Exercises the TurnManager singleton through its public calls: scoring and turn passing, the rule
 * that ends a match, the end screen, the score and turn widgets, and turning players and chair on
 * and off. The fixture first lets ThrowTest reset the shared singletons. It then builds the
 * gameplay widgets by name and attaches them, so each test starts with player 0 to throw and the
 * end screen hidden. Tests feed results through endTurn, either via play or via score. Only
 * checkForEndOfMatch shows the end screen, so tests call it after the throws.
 */
#include "gameplay/TurnManager.h"

#include "ThrowTestSupport.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/PlayerControlComponent.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gui/Button.h"
#include "gui/Label.h"
#include "gui/Panel.h"
#include "gui/TextArea.h"
#include "gui/Widget.h"
#include "objects/GameObject.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace kestrel;
using namespace kestrel::throwtest;

namespace
{

// The gameplay form's widgets, by name, with the end screen hidden as the gameplay state leaves it.
class TurnManagerTest : public ThrowTest
{
protected:
    void SetUp() override
    {
        // The base class resets the bus, input, tracker and turns and starts capturing output; the
        // widgets must come after that.
        ThrowTest::SetUp();
        for (const char* name :
             {"PlayerOneTurnText", "PlayerOneScore", "PlayerTwoTurnText", "PlayerTwoScore"})
        {
            // TextArea, because textOf and alphaOf cast these four names to that type.
            auto text = gui::TextArea::create();
            text->setText("0");
            widgets[name] = text;
        }
        // The x of 1500 lets the height test check that only y moves.
        widgets["HeightText"] = gui::Label::create("height");
        widgets["HeightText"]->setPosition(1500.f, 600.f);
        for (const char* name : {"PlayerOneWin", "PlayerTwoWin", "EndScreenDarken", "WinText", "DrawText"})
        {
            widgets[name] = gui::Panel::create();
        }
        widgets["BackToMainBtn"] = gui::Button::create("Back");
        // Hidden, as the gameplay state leaves the end screen, so visibility after a match end
        // shows only what TurnManager changed.
        for (const char* name : EndScreen)
        {
            widgets[name]->setVisible(false);
        }
        // Needs to run again whenever a test swaps an entry in widgets.
        attachWidgets();
    }

    // setWidgets takes the widgets by position, so the argument order is what ties each name to
    // its role.
    void attachWidgets()
    {
        TurnManager::getInstance().setWidgets(
            widgets["PlayerOneTurnText"], widgets["PlayerOneScore"], widgets["PlayerTwoTurnText"],
            widgets["PlayerTwoScore"], widgets["HeightText"], widgets["PlayerOneWin"],
            widgets["PlayerTwoWin"], widgets["EndScreenDarken"], widgets["WinText"], widgets["BackToMainBtn"],
            widgets["DrawText"]);
    }

    // Lists the visible widgets in EndScreen order, so the expected lists must follow that order.
    std::vector<std::string> visibleEndScreen() const
    {
        return throwtest::visibleWidgets(widgets, EndScreen);
    }

    // Only valid for the four TextArea names set up in SetUp.
    std::string textOf(const std::string& name)
    {
        return std::static_pointer_cast<gui::TextArea>(widgets[name])->getText();
    }

    std::uint8_t alphaOf(const std::string& name)
    {
        return std::static_pointer_cast<gui::TextArea>(widgets[name])
            ->getRenderer()
            ->getTextColor()
            .getAlpha();
    }

    // The given throws, each by the player whose turn it is: 1 scores, 0 does not.
    void play(const std::string& throws)
    {
        // One endTurn per character. Whose throw it is follows from TurnManager's own turn
        // passing.
        for (char result : throws)
        {
            TurnManager::getInstance().endTurn(result == '1');
        }
    }

    // Gives player playerIndex points throws that score, the other player's turns in between
    // not scoring.
    void score(int playerIndex, int points)
    {
        TurnManager& turns = TurnManager::getInstance();
        for (int i = 0; i < points; ++i)
        {
            // Setting the player before every throw makes all the points go to playerIndex,
            // whatever player the previous endTurn passed the turn to.
            turns.setCurrentPlayer(playerIndex);
            turns.endTurn(true);
        }
    }

    // The order here is the order visibleEndScreen reports.
    static constexpr const char* EndScreen[] = {"PlayerOneWin", "PlayerTwoWin",  "EndScreenDarken",
                                                "WinText",      "BackToMainBtn", "DrawText"};
    // Filled in SetUp. A test may replace an entry, including with nullptr, and then call
    // attachWidgets.
    std::map<std::string, std::shared_ptr<gui::Widget>> widgets;
};

// The cases show the rule: 7:5 ends the match but 7:6 does not; 9:10 plays on and 9:11 ends. 6:4
// and 0:0 stay open.
TEST_F(TurnManagerTest, TheScoreRuleWantsSevenPointsAndALeadOfTwo)
{
    struct Case
    {
        int one;
        int two;
        bool over;
    };
    for (const Case& c :
         {Case{7, 5, true}, Case{7, 6, false}, Case{8, 6, true}, Case{9, 10, false}, Case{9, 11, true},
          Case{6, 7, false}, Case{5, 7, true}, Case{6, 4, false}, Case{0, 0, false}, Case{7, 0, true}})
    {
        TurnManager& turns = TurnManager::getInstance();
        // Each case starts from nil, otherwise the scores would add up across cases.
        turns.reset();
        score(0, c.one);
        score(1, c.two);
        EXPECT_EQ(turns.getScore(0), c.one);
        EXPECT_EQ(turns.getScore(1), c.two);
        EXPECT_EQ(turns.isGameOver(), c.over) << c.one << ":" << c.two;
    }
}

// The fixture leaves player 0 to throw, so the first point goes to player 0, and the turn then
// passes to index 1.
TEST_F(TurnManagerTest, TheFirstPointCountsBothThrowCountersAsOneAndPassesTheTurn)
{
    TurnManager& turns = TurnManager::getInstance();
    turns.endTurn(true);
    EXPECT_EQ(turns.getScore(0), 1);
    EXPECT_EQ(turns.getThrowsSinceLastPoint(), 1);
    EXPECT_EQ(turns.getTotalThrows(), 1);
    EXPECT_EQ(turns.getCurrentPlayer(), 1);
    // The exact printout, which includes the new turn that endTurn starts.
    EXPECT_EQ(out->text(), "player scores:\nplayer 1: 1\nplayer 2: 0\n"
                           "throws since last point: 1\n total throws: 1\n"
                           "Initializing new turn\n");
}

struct EndingCase
{
    std::string name;
    int firstPlayer;
    // Each throw is one character, in the order played.
    std::string throws; // in turn order from firstPlayer: 1 scores, 0 does not
    std::string result; // the last line printed by the end of the match
    std::vector<std::string> shown;
};

void PrintTo(const EndingCase& c, std::ostream* os)
{
    *os << c.name << ": player " << c.firstPlayer + 1 << " first, throws " << c.throws << " end in \""
        << c.result << "\"";
}

class TurnManagerEndingTest : public TurnManagerTest, public ::testing::WithParamInterface<EndingCase>
{
};

// All throws but the last must leave the match open. The last one ends it, and a further check
// must print nothing.
TEST_P(TurnManagerEndingTest, ShowsTheEndScreenOnceForTheResult)
{
    const EndingCase& c = GetParam();
    TurnManager& turns = TurnManager::getInstance();
    turns.setCurrentPlayer(c.firstPlayer);

    // Everything except the final throw.
    play(c.throws.substr(0, c.throws.size() - 1));
    turns.checkForEndOfMatch();
    EXPECT_FALSE(turns.isEndScreenShown());
    EXPECT_TRUE(visibleEndScreen().empty());

    play(c.throws.substr(c.throws.size() - 1));
    // Clears the output so that only the end-of-match lines are compared.
    out->clear();
    turns.checkForEndOfMatch();
    EXPECT_TRUE(turns.isEndScreenShown());
    EXPECT_EQ(out->lines(), (std::vector<std::string>{"Game Over", c.result}));
    EXPECT_EQ(visibleEndScreen(), c.shown);

    out->clear();
    // A second check after the end must not show the screen again or print anything.
    turns.checkForEndOfMatch();
    EXPECT_EQ(out->text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnManagerEndingTest,
    ::testing::Values(EndingCase{"SixMissesFromTheStartDraw",
                                 0,
                                 "000000",
                                 "Draw",
                                 {"EndScreenDarken", "BackToMainBtn", "DrawText"}},
                      EndingCase{"FiveMissesAfterAPointWinByOne",
                                 0,
                                 "100000",
                                 "Winner: Player 1",
                                 {"PlayerTwoWin", "EndScreenDarken", "WinText", "BackToMainBtn"}},
                      EndingCase{"PlayerTwosPointThenFiveMisses",
                                 0,
                                 "0100000",
                                 "Winner: Player 2",
                                 {"PlayerOneWin", "EndScreenDarken", "WinText", "BackToMainBtn"}},
                      // Player 1 scores every throw, player 2 all but the last: 6:5, then 7:5.
                      EndingCase{"SevenToFive",
                                 0,
                                 "1111111111101",
                                 "Winner: Player 1",
                                 {"PlayerTwoWin", "EndScreenDarken", "WinText", "BackToMainBtn"}}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

// 7:6 is only a lead of one, so play goes on; 8:6 gives the lead of two the rule needs.
TEST_F(TurnManagerTest, SevenToSixPlaysOnEightToSixEnds)
{
    TurnManager& turns = TurnManager::getInstance();
    score(0, 7);
    score(1, 6);
    turns.checkForEndOfMatch();
    EXPECT_FALSE(turns.isEndScreenShown());
    score(0, 1);
    turns.checkForEndOfMatch();
    EXPECT_TRUE(turns.isEndScreenShown());
    EXPECT_EQ(out->lines().back(), "Winner: Player 1");
}

// The marker's y is the stack top minus 3445: 3871 − 3445 = 426. A throw without a point keeps 426
// even though the stack top is now 3800.
TEST_F(TurnManagerTest, APointWritesTheScorersScoreOnlyAndRaisesTheHeightMarker)
{
    TurnManager& turns = TurnManager::getInstance();
    ChairStackTracker::getInstance().setStackTop(3871.f);
    turns.setCurrentPlayer(1);
    turns.endTurn(true);
    EXPECT_EQ(textOf("PlayerTwoScore"), "1");
    EXPECT_EQ(textOf("PlayerOneScore"), "0");
    EXPECT_EQ(widgets["HeightText"]->getPosition(), sf::Vector2f(1500.f, 3871.f - 3445.f));

    // A throw without a point leaves texts and marker alone.
    ChairStackTracker::getInstance().setStackTop(3800.f);
    turns.endTurn(false);
    EXPECT_EQ(textOf("PlayerOneScore"), "0");
    EXPECT_EQ(widgets["HeightText"]->getPosition(), sf::Vector2f(1500.f, 426.f));
}

// startNewTurn gives the current player's texts alpha 255 and the other player's 100. The colour
// stays black, and only the alpha changes.
TEST_F(TurnManagerTest, TheCurrentPlayersTextsAreOpaqueTheOthersDimmed)
{
    TurnManager& turns = TurnManager::getInstance();
    struct Case
    {
        int player;
        std::uint8_t one;
        std::uint8_t two;
    };
    for (const Case& c : {Case{0, 255, 100}, Case{1, 100, 255}})
    {
        turns.setCurrentPlayer(c.player);
        turns.startNewTurn();
        EXPECT_EQ(alphaOf("PlayerOneTurnText"), c.one);
        EXPECT_EQ(alphaOf("PlayerOneScore"), c.one);
        EXPECT_EQ(alphaOf("PlayerTwoTurnText"), c.two);
        EXPECT_EQ(alphaOf("PlayerTwoScore"), c.two);
        EXPECT_EQ(
            std::static_pointer_cast<gui::TextArea>(widgets["PlayerTwoScore"])->getRenderer()->getTextColor(),
            gui::Color(0, 0, 0, c.two));
    }
}

// A Label where a TextArea is expected keeps its text, and null entries are passed over. The point
// and five misses still end the match with a win for player 1.
TEST_F(TurnManagerTest, WidgetsOfAnotherTypeOrMissingAreSkipped)
{
    auto label = gui::Label::create("keep");
    widgets["PlayerOneScore"] = label;
    widgets["PlayerTwoTurnText"] = nullptr;
    widgets["HeightText"] = nullptr;
    widgets["PlayerTwoWin"] = nullptr;
    attachWidgets();

    TurnManager& turns = TurnManager::getInstance();
    turns.startNewTurn();
    turns.endTurn(true);
    EXPECT_EQ(label->getText(), "keep");
    play("00000");
    turns.checkForEndOfMatch();
    EXPECT_EQ(out->lines().back(), "Winner: Player 1");
    EXPECT_TRUE(widgets["EndScreenDarken"]->isVisible());
    EXPECT_TRUE(widgets["WinText"]->isVisible());
}

// Players as the level builds them, without pictures or chair pools.
std::shared_ptr<GameObject> makePlayer(const std::string& id, int playerIndex)
{
    auto player = std::make_shared<GameObject>(id);
    player->addComponent<PlayerControlComponent>(playerIndex);
    player->addComponent<RelativeRotateComponent>(sf::Vector2f(32.f, 96.f), playerIndex);
    return player;
}

// setPlayers turns the rotate component back on. The first startNewTurn turns the players and the
// chair in play off and sets player two's rotation to 180. Only setPlayersActive(true) turns them
// back on, and a later startNewTurn leaves them on.
TEST_F(TurnManagerTest, TheFirstTurnHidesThePlayersAndTheChairUntilTheCoinHasFallen)
{
    TurnManager& turns = TurnManager::getInstance();
    auto one = makePlayer("Player1", 0);
    auto two = makePlayer("Player2", 1);
    one->getComponent<RelativeRotateComponent>()->setIsActive(false);
    turns.reset();
    turns.setPlayers(one, two);
    EXPECT_TRUE(one->getComponent<RelativeRotateComponent>()->isActive());

    auto chair = makeChair("Chair0");
    putInPlay(*chair);
    turns.setCurrentPlayer(1);
    turns.startNewTurn();
    EXPECT_EQ(out->text(), "Initializing new turn\nSpawning chair for Player 1\n");
    EXPECT_FALSE(one->isActive());
    EXPECT_FALSE(two->isActive());
    EXPECT_FALSE(chair->isActive());
    EXPECT_EQ(two->getRotation(), 180.f);

    // What the coin toss does when it has shown its result.
    turns.setPlayersActive(true);
    EXPECT_TRUE(one->isActive());
    EXPECT_TRUE(two->isActive());
    EXPECT_TRUE(chair->isActive());

    turns.startNewTurn();
    EXPECT_TRUE(one->isActive());
}

// Six misses end the match as a draw; checkForEndOfMatch then turns off both players and the chair
// in play.
TEST_F(TurnManagerTest, TheEndOfTheMatchStopsPlayersAndChair)
{
    TurnManager& turns = TurnManager::getInstance();
    auto one = makePlayer("Player1", 0);
    auto two = makePlayer("Player2", 1);
    turns.setPlayers(one, two);
    auto chair = makeChair("Chair0");
    putInPlay(*chair);
    play("000000");
    turns.checkForEndOfMatch();
    EXPECT_FALSE(one->isActive());
    EXPECT_FALSE(two->isActive());
    EXPECT_FALSE(chair->isActive());
}

// reset clears the scores, both throw counters and the end screen, but keeps the current player,
// so a check right after does not end the match again.
TEST_F(TurnManagerTest, ANewMatchStartsAtNil)
{
    TurnManager& turns = TurnManager::getInstance();
    play("1110000000");
    turns.checkForEndOfMatch();
    ASSERT_TRUE(turns.isEndScreenShown());
    turns.setCurrentPlayer(1);

    turns.reset();
    EXPECT_EQ(turns.getScore(0), 0);
    EXPECT_EQ(turns.getScore(1), 0);
    EXPECT_EQ(turns.getThrowsSinceLastPoint(), 0);
    EXPECT_EQ(turns.getTotalThrows(), 0);
    EXPECT_FALSE(turns.isEndScreenShown());
    EXPECT_EQ(turns.getCurrentPlayer(), 1) << "the coin toss chooses";
    turns.checkForEndOfMatch();
    EXPECT_FALSE(turns.isEndScreenShown());
}

} // namespace
