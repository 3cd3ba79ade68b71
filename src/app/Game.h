#pragma once

#include "app/KeyScript.h"
#include "app/KeyScriptPlayer.h"
#include "audio/GameAudio.h"
#include "core/ComputerStrength.h"
#include "core/GameStateManager.h"
#include "core/Random.h"
#include "core/Settings.h"
#include "gameplay/SimulationFingerprint.h"
#include "gui/Gui.h"
#include "net/OnlineSession.h"
#include "ui/MuteButton.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace sf
{
class Event;
}

namespace kestrel
{

class DebugDraw;
class InputManager;

// The application: owns the window, the widget root, the states, the sound and the player's
// settings, and runs the frame loop until the window closes.
class Game
{
public:
    Game(std::uint32_t width, std::uint32_t height, std::string title);

    // Plays the script's keys beside the keyboard's, one fixed 1/60 s step per frame. Call before run.
    // With an online request, or a request to play the computer, the script's frames are the
    // match's steps instead, and it drives this game's player.
    void playKeyScript(KeyScript script) { m_keyScript = std::move(script); }

    // Hosting or joining asked for on the command line: the menu starts it at once.
    struct OnlineRequest
    {
        bool host = true;
        std::string address;
        std::uint16_t port = net::OnlineSession::DefaultPort;
    };
    void requestOnline(OnlineRequest request) { m_onlineRequest = std::move(request); }
    std::optional<OnlineRequest> takeOnlineRequest()
    {
        std::optional<OnlineRequest> request = std::move(m_onlineRequest);
        m_onlineRequest.reset();
        return request;
    }

    // A match against the computer at this strength, asked for on the command line or in the menu:
    // the gameplay state takes it as it starts the match.
    void requestComputerMatch(ComputerStrength strength) { m_computerRequest = strength; }
    std::optional<ComputerStrength> takeComputerMatchRequest()
    {
        const std::optional<ComputerStrength> request = m_computerRequest;
        m_computerRequest.reset();
        return request;
    }
    // A player who leaves a match against the computer comes back to the play alone screen, to play
    // again or at another strength.
    void noteComputerMatchLeft() { m_computerMatchLeft = true; }
    bool takeComputerMatchLeft() { return std::exchange(m_computerMatchLeft, false); }
    // The strength last chosen in the menu, kept in the settings for the next start.
    ComputerStrength getKeptComputerStrength() const { return m_settings.getComputerStrength(); }
    void keepComputerStrength(ComputerStrength strength) { m_keepComputerStrength(strength); }

    net::OnlineSession& getOnlineSession() { return m_onlineSession; }
    // How this build computes a match (gameplay/SimulationFingerprint.h), for online play: worked out
    // the first time it is asked for, so that a game never played online never pays for it.
    // Inline, as the states call it, built without this file's code.
    std::uint64_t getSimulationFingerprint()
    {
        // The level's pictures need the window's graphics context.
        if (!m_simulationFingerprint)
            m_simulationFingerprint = simulationFingerprint();
        return *m_simulationFingerprint;
    }
    // The session's latest news, for the online screen.
    const std::string& getOnlineNews() const { return m_onlineNews; }
    // The seed a hosted match or a match against the computer starts from: the key script's, else a
    // fresh one each time.
    std::uint32_t getMatchSeed()
    {
        return m_keyScriptPlayer && m_keyScriptPlayer->getSeed() ? *m_keyScriptPlayer->getSeed()
                                                                 : Random::getInstance().next();
    }
    // This game's player's actions for a step of a match played in fixed steps (online, or against
    // the computer), from the keyboard, the controllers and the key script.
    std::uint32_t getLocalStepActions(std::uint32_t step) { return m_localStepActions(step); }

    void run();
    void init();
    // One window event: the current state sees it first and may keep it (a key being bound); a
    // resize refits the view; F11 and Alt+Enter switch the window mode, M and a click on the speaker
    // mute; the rest goes to the GUI, and keys and controllers to the input manager, but for a key
    // press a focused widget used (typing, Space on a check box, Escape closing a list). Losing the
    // focus lets go of every key and button.
    void handleEvent(const sf::Event& event);

    // The level of the next matches, kept in the settings; the shipped level is kept as none.
    void chooseLevel(const std::filesystem::path& file)
    {
        if (m_chooseLevel)
            m_chooseLevel(file);
    }
    // "--level FILE": this run's matches are on FILE, whatever the settings say, which keep their own.
    void playLevel(const std::filesystem::path& file) { m_levelForThisRun = file; }

    // Where the settings are read at init and written at each change; the player's configuration
    // folder unless set before init.
    void setSettingsPath(const std::filesystem::path& path) { m_settingsPath = path; }
    const Settings& getSettings() const { return m_settings; }
    // Applies whatever differs from the settings in force at once (the window, the sound, the
    // players' keys); keepInFile also writes them to the file when they differ from what it holds.
    void changeSettings(const Settings& settings, bool keepInFile = true)
    {
        m_changeSettings(settings, keepInFile);
    }
    // Full screen, or a resizable window of the chosen size; the picture stays whole in either.
    void toggleWindowMode();
    bool isWindowed() const { return m_settings.isWindowed(); }
    // All sound: music, ambience and effects, whatever their volumes.
    void toggleMute();
    bool isMuted() const { return m_settings.isMuted(); }

    // The window's size until a player chooses another.
    static constexpr std::uint32_t WindowedWidth = Settings::DefaultWindowWidth;
    static constexpr std::uint32_t WindowedHeight = Settings::DefaultWindowHeight;
    void bindKeys();
    void update();
    void draw();

    sf::RenderWindow& getWindow() { return m_window; }
    gui::Gui& getGui() { return m_gui; }
    GameStateManager& getStateManager() { return m_gameStateManager; }

private:
    void registerStates();
    // The window's events and the key script's of this frame; false once the window was asked to close.
    bool processEvents();
    // Leaves the online session and the current state, closes the window and frees the sound.
    void shutdown();
    void createWindow();
    // F11, Alt+Enter, M and a click on the speaker; true when the event was one of them.
    bool handleSwitches(const sf::Event& event);
    void applySettings(const Settings& settings, bool keepInFile);
    // The mute and both volumes, to the sound and the speaker.
    void applySound();
    void saveSettings();
    void keepLevelChoice(const std::filesystem::path& file);
    // Shows the whole width × height picture in whatever size the window got, scene and GUI alike.
    void fitViewToWindow();
    // Where a key script's changes go: the events of the window go there too.
    KeyScriptPlayer::EventSink scriptedEventSink();
    // Prints the online session's news and keeps the latest.
    void reportOnlineNews();
    std::uint32_t sampleLocalStepActions(std::uint32_t step);
    void saveComputerStrength(ComputerStrength strength);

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
    GameAudio m_audio;
    Settings m_settings;
    // What the file holds, as far as this game knows: nothing is written again while it is so.
    Settings m_settingsInFile;
    std::filesystem::path m_settingsPath;
    bool m_settingsUnwritable = false;
    std::filesystem::path m_levelForThisRun;
    MuteButton m_muteButton;
    // The whole width × height picture in the window, letterboxed: where the speaker is drawn.
    sf::View m_screenView;
    DebugDraw* m_debugDraw = nullptr;
    // Handed in before init, which starts playing it by frames, or with an online request or a
    // request to play the computer by steps.
    std::optional<KeyScript> m_keyScript;
    std::optional<KeyScriptPlayer> m_keyScriptPlayer;
    std::optional<OnlineRequest> m_onlineRequest;
    std::optional<ComputerStrength> m_computerRequest;
    bool m_computerMatchLeft = false;
    // Bound to sampleLocalStepActions, saveComputerStrength, keepLevelChoice and applySettings; the
    // states, built without this file's code, call them here.
    std::function<std::uint32_t(std::uint32_t)> m_localStepActions;
    std::function<void(ComputerStrength)> m_keepComputerStrength;
    std::function<void(const std::filesystem::path&)> m_chooseLevel;
    std::function<void(const Settings&, bool)> m_changeSettings;
    net::OnlineSession m_onlineSession;
    std::string m_onlineNews;
    std::optional<std::uint64_t> m_simulationFingerprint;
    // The session's match this game last saw start.
    std::uint32_t m_onlineMatchNumber = 0;
};

} // namespace kestrel
