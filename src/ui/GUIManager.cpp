/*
 * Keeps one map per GUI state, from screen id to that screen's top-level widgets. registerScreens
 * fills the main menu's map from each widget's user data and makes the main menu the current
 * state. showScreen and hideAllScreens then act on the current state's map, and getScreen reads
 * that map without changing it.
 */
#include "ui/GUIManager.h"

#include "core/GameOutput.h"
#include "gui/ShowEffectType.h"
#include "gui/ValueParser.h"

#include <SFML/System/Time.hpp>

namespace kestrel
{
namespace
{

// How long each widget of a shown screen takes to slide in.
const sf::Time ScreenSlideDuration = sf::milliseconds(200);

// User data that is not a number names screen 0; so does a widget without user data, which is
// then always visible rather than lost.
int screenIdOf(const gui::Widget& widget)
{
    return gui::ValueParser::toInt(widget.getUserData(), 0);
}

} // namespace

GUIManager& GUIManager::getInstance()
{
    static GUIManager instance;
    return instance;
}

void GUIManager::registerScreens(gui::Gui& gui)
{
    m_currentState = GUIState::MainMenu;

    std::map<int, std::vector<gui::Widget::Ptr>> screens;
    // Every id from 0 to ScreenCount - 1 gets an entry, even an empty one, so showScreen accepts
    // each of these ids.
    for (int screenId = 0; screenId < ScreenCount; ++screenId)
    {
        screens[screenId];
    }

    for (const auto& widget : gui.getWidgets())
    {
        const int screenId = screenIdOf(*widget);
        // A widget whose id falls outside that range belongs to no screen, and nothing here shows
        // or hides it.
        if (screenId >= 0 && screenId < ScreenCount)
        {
            screens[screenId].push_back(widget);
        }
    }
    // Replaces any earlier registration of the main menu's screens.
    m_screens[GUIState::MainMenu] = std::move(screens);
}

void GUIManager::showScreen(int screenId)
{
    // operator[] adds an empty map for a state that was never registered, so any id asked for in
    // that state is reported as unknown.
    auto& screens = m_screens[m_currentState];
    const auto screen = screens.find(screenId);
    if (screen == screens.end())
    {
        GameOutput::unknownScreen(static_cast<int>(m_currentState), screenId);
        return;
    }
    // Other screens are left as they are: showScreen hides nothing.
    for (const auto& widget : screen->second)
    {
        widget->showWithEffect(gui::ShowEffectType::SlideFromBottom, ScreenSlideDuration);
    }
}

void GUIManager::hideAllScreens()
{
    for (auto& [screenId, widgets] : m_screens[m_currentState])
    {
        if (screenId == screenIdOf(MenuScreen::Always))
        {
            continue;
        }
        for (const auto& widget : widgets)
        {
            widget->setVisible(false);
        }
    }
}

const std::vector<gui::Widget::Ptr>& GUIManager::getScreen(int screenId) const
{
    // Looking must not add the screen: showScreen reports ids that were never registered.
    static const std::vector<gui::Widget::Ptr> None;
    const auto state = m_screens.find(m_currentState);
    if (state == m_screens.end())
    {
        return None;
    }
    const auto screen = state->second.find(screenId);
    return screen == state->second.end() ? None : screen->second;
}

void GUIManager::reset()
{
    m_currentState = GUIState::None;
    m_screens.clear();
}

} // namespace kestrel
