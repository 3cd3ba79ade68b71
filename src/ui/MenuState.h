#pragma once

#include "core/GameState.h"
#include "gui/Widget.h"
#include "ui/ControllerMenuNavigator.h"
#include "ui/LevelPicker.h"
#include "ui/MenuScreen.h"
#include "ui/OnlineLobby.h"

namespace kestrel
{

// The main menu: screens over a form file, spinning chairs, the high-score table, credits, the
// quit confirmation, the online screen and the level picker. It is rebuilt from its files on every visit.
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
    void spinChairs(float deltaTime);

    gui::Widget::Ptr m_spinningChair1;
    gui::Widget::Ptr m_spinningChair2;
    ControllerMenuNavigator m_controllerNavigator;
    OnlineLobby m_onlineLobby;
    LevelPicker m_levelPicker;
    MenuScreen m_screen = MenuScreen::Main;
};

} // namespace kestrel
