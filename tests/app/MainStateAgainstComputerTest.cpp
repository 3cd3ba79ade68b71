#include "app/Game.h"
#include "core/ScopedErrSilence.h"
#include "gameplay/MainState.h"
#include "gameplay/TurnManager.h"
#include "gui/Label.h"
#include "gui/TextArea.h"
#include "input/InputManager.h"
#include "support/Display.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>

namespace kestrel
{
namespace
{

// Stands in for the menu, where a match returns to.
class IdleState : public GameState
{
public:
    using GameState::GameState;
    void init() override {}
    void update(float) override {}
    void draw() override {}
};

// The real gameplay state over the real screen and level, drawn into an off-screen target; runs
// from bin/ like the game.
class MainStateAgainstComputerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KESTREL_REQUIRE_DISPLAY();
        InputManager::getInstance().reset();
        game.bindKeys();
        ASSERT_TRUE(target.create(1920, 1080));
        game.getGui().setTarget(target);
        match = std::make_shared<MainState>(&game.getStateManager(), &game);
        game.getStateManager().registerState("MainState", match);
        game.getStateManager().registerState("MenuState",
                                             std::make_shared<IdleState>(&game.getStateManager(), &game));
    }

    void TearDown() override
    {
        game.getStateManager().exitCurrentState();
        TurnManager::getInstance().setPlayers(nullptr, nullptr);
        InputManager::getInstance().reset();
    }

    void enterMatch()
    {
        game.getStateManager().changeState("MainState");
        game.getStateManager().update(0.f);
    }

    std::string playerTwoName() { return game.getGui().get<gui::TextArea>("PlayerTwoTurnText")->getText(); }
    bool isShown(const char* name) { return game.getGui().get(name)->isVisible(); }

    // The level's loading lines are the game's output, not this test's.
    ScopedErrSilence quietOutput{std::cout};
    Game game{1920, 1080, "test"};
    sf::RenderTexture target;
    std::shared_ptr<MainState> match;
};

TEST_F(MainStateAgainstComputerTest, TheComputerPlaysPlayerTwoAndItsCardSaysSoForThatMatchOnly)
{
    game.requestComputerMatch(ComputerStrength::Hard);
    enterMatch();
    ASSERT_TRUE(match->isMatchRunning());
    EXPECT_TRUE(match->isAgainstComputer());
    EXPECT_EQ(playerTwoName(), "Computer (Hard)");
    EXPECT_EQ(game.getGui().get<gui::Label>("PlayerTwoWinnerName")->getText(), "Computer");
    // The computer presses no keys; the player's card shows theirs.
    EXPECT_FALSE(isShown("PlayerTwoKeyHints"));
    EXPECT_FALSE(isShown("PlayerTwoPadHints"));
    EXPECT_TRUE(isShown("PlayerOneKeyHints"));
    // Its hints stay hidden as the match goes on and a controller comes.
    InputManager::getInstance().handleControllerConnected(0);
    InputManager::getInstance().handleControllerConnected(1);
    game.getStateManager().update(FixedStepClock::StepSeconds);
    EXPECT_FALSE(isShown("PlayerTwoPadHints"));
    EXPECT_TRUE(isShown("PlayerOnePadHints"));

    // Left, it sends the player back to the play alone screen.
    game.getStateManager().changeState("MenuState");
    game.getStateManager().update(0.f);
    EXPECT_FALSE(match->isAgainstComputer());
    EXPECT_TRUE(game.takeComputerMatchLeft());

    // The next match, asked for by no one, is the two players' again, and leads back to the main screen.
    enterMatch();
    ASSERT_TRUE(match->isMatchRunning());
    EXPECT_FALSE(match->isAgainstComputer());
    EXPECT_EQ(playerTwoName(), "Player 2");
    EXPECT_TRUE(isShown("PlayerTwoPadHints"));
    game.getStateManager().changeState("MenuState");
    game.getStateManager().update(0.f);
    EXPECT_FALSE(game.takeComputerMatchLeft());
}

} // namespace
} // namespace kestrel
