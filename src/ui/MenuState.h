#pragma once

#include "core/GameState.h"
#include "gui/Widget.h"
#include "ui/ControllerMenuNavigator.h"

namespace kestrel
{

// The main menu: screens over a form file, spinning chairs, the high-score table, credits and
// the quit confirmation. It is rebuilt from its files on every visit.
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
    void switchToScreen(int screenId);

    const ControllerMenuNavigator& getControllerNavigator() const { return m_controllerNavigator; }

private:
    void connectButtons();

    gui::Widget::Ptr m_spinningChair1;
    gui::Widget::Ptr m_spinningChair2;
    ControllerMenuNavigator m_controllerNavigator;
};

} // namespace kestrel
