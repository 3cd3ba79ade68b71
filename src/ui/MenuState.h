#pragma once

#include "core/ComputerStrength.h"
#include "core/GameState.h"
#include "gui/Widget.h"
#include "ui/ControllerMenuNavigator.h"
#include "ui/MenuScreen.h"
#include "ui/OnlineLobby.h"

#include <string>

namespace kestrel
{

// The main menu: screens over a form file, spinning chairs, the high-score table, credits, the
// quit confirmation, the online screen and the choice of the computer's strength. It is rebuilt
// from its files on every visit.
class MenuState : public GameState
{
public:
    MenuState(GameStateManager* gameStateManager, Game* game);

    void init() override;
    void exit() override;
    void update(float deltaTime) override;
    void draw() override;

    void buildMenu();
    void loadHighScores();
    void switchToScreen(MenuScreen screen);

    const ControllerMenuNavigator& getControllerNavigator() const { return m_controllerNavigator; }

private:
    void connectButtons();
    // A request from the command line, or news of an online match just ended, opens the online screen.
    void openOnlineScreenIfAsked();
    void updateOnline();
    // Starts a match against the computer at this strength, kept for the next time.
    void playComputer(ComputerStrength strength);
    void spinChairs(float deltaTime);

    gui::Widget::Ptr m_spinningChair1;
    gui::Widget::Ptr m_spinningChair2;
    ControllerMenuNavigator m_controllerNavigator;
    OnlineLobby m_onlineLobby;
    MenuScreen m_screen = MenuScreen::Main;
    // The hint under the menu as the form gives it; the play alone screen says what Space plays.
    std::string m_spaceHint;
};

} // namespace kestrel
