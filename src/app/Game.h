#pragma once

#include "app/KeyScript.h"
#include "core/GameStateManager.h"
#include "gui/Gui.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sf
{
class Event;
}

namespace kestrel
{

class DebugDraw;
class InputManager;

// The application: owns the window, the widget root, the states and the music, and runs the
// frame loop until the window closes.
class Game
{
public:
    Game(std::uint32_t width, std::uint32_t height, std::string title);

    // Plays the script's keys beside the keyboard's, one fixed 1/60 s step per frame. Call before run.
    void playKeyScript(KeyScript script);

    void run();
    bool init();
    // One window event: a resize refits the view, keys go to the input manager, all to the GUI.
    void handleEvent(const sf::Event& event);
    void bindKeys();
    void update();
    void draw();

    sf::RenderWindow& getWindow() { return m_window; }
    gui::Gui& getGui() { return m_gui; }
    GameStateManager& getStateManager() { return m_gameStateManager; }

private:
    void registerStates();
    void startMusic();
    // Shows the whole width × height picture in whatever size the window got, scene and GUI alike.
    void fitViewToWindow();
    void playScriptedKeys();

    std::uint32_t m_width;
    std::uint32_t m_height;
    std::string m_title;
    sf::RenderWindow m_window;
    GameStateManager m_gameStateManager;
    InputManager* m_inputManager = nullptr;
    std::uint32_t m_frameCount = 0;
    std::uint32_t m_fps = 0;
    sf::Clock m_fpsClock;
    gui::Gui m_gui;
    std::shared_ptr<sf::Music> m_music;
    std::shared_ptr<sf::Music> m_ambience;
    DebugDraw* m_debugDraw = nullptr;
    std::optional<KeyScript> m_keyScript;
    std::uint64_t m_scriptFrame = 0;
};

} // namespace kestrel
