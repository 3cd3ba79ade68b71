#pragma once

#include "gui/Gui.h"
#include "gui/Widget.h"
#include "ui/MenuScreen.h"

#include <map>
#include <vector>

namespace kestrel
{

enum class GUIState : int
{
    None = 0,
    MainMenu = 1,
};

// Sorts the top-level widgets of a loaded form into numbered screens by their user data and shows
// one screen at a time. The menu's screens are MenuScreen's; screen 0 (MenuScreen::Always) holds
// what stays visible whatever screen is shown.
class GUIManager
{
public:
    static constexpr int ScreenCount = MenuScreenCount;

    static GUIManager& getInstance();

    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    void registerScreens(gui::Gui& gui);
    void showScreen(int screenId);
    void hideAllScreens();

    GUIState getCurrentState() const { return m_currentState; }
    // The widgets of one screen of the current state; empty for a screen that does not exist.
    const std::vector<gui::Widget::Ptr>& getScreen(int screenId) const;

    // Forgets every screen; lets tests start from a fresh instance.
    void reset();

private:
    GUIManager() = default;

    GUIState m_currentState = GUIState::None;
    std::map<GUIState, std::map<int, std::vector<gui::Widget::Ptr>>> m_screens;
};

} // namespace kestrel
