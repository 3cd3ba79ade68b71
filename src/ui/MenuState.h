#pragma once

#include "core/ComputerStrength.h"
#include "core/GameState.h"
#include "gui/Widget.h"
#include "ui/ControllerMenuNavigator.h"
#include "ui/LevelPicker.h"
#include "ui/MenuScreen.h"
#include "ui/OnlineLobby.h"
#include "ui/OptionsScreen.h"

#include <string>

namespace kestrel
{

// The main menu: screens over a form file, spinning chairs, the high-score table, credits, the
// quit confirmation, the online screen, the level picker, the options and the choice of the
// computer's strength. It is rebuilt from its files on every visit.
// Escape (or a controller's Back) does what the screen's Back button does; on the main screen it
// asks whether to quit.
class MenuState : public GameState
{
public:
    MenuState(GameStateManager* gameStateManager, Game* game);

    void init() override;
    void exit() override;
    void update(float deltaTime) override;
    void draw() override;
    bool handleEvent(const sf::Event& event) override;

    void buildMenu();
    void loadHighScores();
    void switchToScreen(MenuScreen screen);

    const ControllerMenuNavigator& getControllerNavigator() const { return m_controllerNavigator; }
    const OptionsScreen& getOptionsScreen() const { return m_optionsScreen; }

private:
    void connectButtons();
    void attachOptionsScreen();
    // A request from the command line, or news of an online match just ended, opens the online screen.
    void openOnlineScreenIfAsked();
    void updateOnline();
    // Starts a match against the computer at this strength, kept for the next time.
    void playComputer(ComputerStrength strength);
    // Escape: the shown screen's Back button, or on the main screen its Quit.
    void goBack();
    void spinChairs(float deltaTime);

    gui::Widget::Ptr m_spinningChair1;
    gui::Widget::Ptr m_spinningChair2;
    ControllerMenuNavigator m_controllerNavigator;
    OnlineLobby m_onlineLobby;
    LevelPicker m_levelPicker;
    OptionsScreen m_optionsScreen;
    MenuScreen m_screen = MenuScreen::Main;
    // The hint under the menu as the form gives it; the play alone screen says what Space plays.
    std::string m_spaceHint;
};

} // namespace kestrel
