#include "app/Game.h"

#include "app/Letterbox.h"
#include "core/FixedStepClock.h"
#include "core/GameOutput.h"
#include "core/ProfileScope.h"
#include "core/Random.h"
#include "core/TraceProfiler.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/MainState.h"
#include "gui/Button.h"
#include "gui/DefaultFont.h"
#include "input/InputManager.h"
#include "input/KeyBindings.h"
#include "render/DebugDraw.h"
#include "ui/MenuState.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Event.hpp>
#include <ctime>
#include <utility>

namespace kestrel
{

Game::Game(std::uint32_t width, std::uint32_t height, std::string title)
    : m_width(width)
    , m_height(height)
    , m_title(std::move(title))
    , m_settingsPath(Settings::defaultPath())
    , m_muteButton(sf::Vector2f(static_cast<float>(width), static_cast<float>(height)))
    , m_localStepActions([this](std::uint32_t step) { return sampleLocalStepActions(step); })
    , m_keepComputerStrength([this](ComputerStrength strength) { saveComputerStrength(strength); })
    , m_changeSettings([this](const Settings& settings, bool keepInFile)
                       { applySettings(settings, keepInFile); })
{
}

void Game::run()
{
    TraceProfiler& profiler = TraceProfiler::get();
    profiler.beginTrace("startup", "startup.json");
    init();
    profiler.endTrace();
    profiler.beginTrace("runtime", "runtime.json");

    while (m_window.isOpen())
    {
        ProfileScope frameScope("Frame");
        // A close request ends the frame at once: nothing more is updated or drawn.
        if (!processEvents())
            break;
        update();
        draw();
    }
    shutdown();
}

bool Game::processEvents()
{
    ProfileScope scope("Process Events");
    sf::Event event;
    while (m_window.pollEvent(event))
    {
        if (event.type == sf::Event::Closed)
            return false;
        handleEvent(event);
    }
    if (m_keyScriptPlayer)
        m_keyScriptPlayer->playFrame(scriptedEventSink());
    return true;
}

void Game::shutdown()
{
    m_onlineSession.closeNow();
    m_gameStateManager.exitCurrentState();
    m_window.close();
    m_audio.release();
}

void Game::handleEvent(const sf::Event& event)
{
    // The options screen waiting for a key to bind takes even M and F11.
    if (m_gameStateManager.handleEvent(event))
        return;
    // The window and sound switches are the game's alone: Alt+Enter must not also press a button.
    if (handleSwitches(event))
        return;

    switch (event.type)
    {
    case sf::Event::Resized:
        fitViewToWindow();
        break;
    case sf::Event::KeyPressed:
        // Letters typed into an edit box are text, not game keys ("a" would toggle the overlay), and
        // Space ticking a check box starts no match; Escape, which no widget but an open list uses,
        // still leaves the screen. Buttons are for the mouse and the pad: a button the mouse left
        // focused does not take Space from the game.
        if (std::dynamic_pointer_cast<gui::Button>(m_gui.getFocusedWidget()) || !m_gui.handleEvent(event))
            m_inputManager->handleEvent(event);
        return;
    case sf::Event::LostFocus:
        m_inputManager->releaseEverything();
        break;
    default:
        m_inputManager->handleEvent(event);
        break;
    }

    m_gui.handleEvent(event);
}

bool Game::handleSwitches(const sf::Event& event)
{
    if (event.type == sf::Event::KeyPressed && !m_gui.isTextInputFocused())
    {
        const sf::Keyboard::Key key = event.key.code;
        if (key == sf::Keyboard::F11 || (key == sf::Keyboard::Enter && event.key.alt))
        {
            toggleWindowMode();
            return true;
        }
        if (key == sf::Keyboard::M)
        {
            toggleMute();
            return true;
        }
    }
    if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left &&
        m_muteButton.contains(
            m_window.mapPixelToCoords({event.mouseButton.x, event.mouseButton.y}, m_screenView)))
    {
        toggleMute();
        return true;
    }
    return false;
}

KeyScriptPlayer::EventSink Game::scriptedEventSink()
{
    // Scripted keys and controllers reach the game exactly as real ones do.
    return [this](const sf::Event& event)
    {
        handleEvent(event);
    };
}

std::uint32_t Game::sampleLocalStepActions(std::uint32_t step)
{
    return m_keyScriptPlayer ? m_keyScriptPlayer->heldAtStep(step, scriptedEventSink(), *m_inputManager)
                             : m_inputManager->getLocallyHeldMask();
}

void Game::reportOnlineNews()
{
    while (const std::optional<std::string> news = m_onlineSession.takeMessage())
    {
        GameOutput::online(*news);
        m_onlineNews = *news;
    }
}

void Game::init()
{
    ProfileScope scope("kestrel::Game::init");

    // Online, a key script given with --host or --join drives this game's player step by step; so
    // does one given with --computer.
    if (m_keyScript)
    {
        m_keyScriptPlayer.emplace(std::move(*m_keyScript), m_onlineRequest || m_computerRequest
                                                               ? KeyScriptPlayer::Mode::OnlineSteps
                                                               : KeyScriptPlayer::Mode::Frames);
        m_keyScript.reset();
    }
    // The clock reaches the simulation through the seed alone; a key script fixes even that.
    Random::getInstance().seed(m_keyScriptPlayer && m_keyScriptPlayer->getSeed()
                                   ? *m_keyScriptPlayer->getSeed()
                                   : static_cast<std::uint64_t>(std::time(nullptr)));
    m_chooseLevel = [this](const std::filesystem::path& file)
    {
        keepLevelChoice(file);
    };
    bindKeys();
    m_settings = Settings::load(m_settingsPath);
    m_settingsInFile = m_settings;
    m_settings.getKeyBindings().applyTo(*m_inputManager);
    applySound();
    if (!m_levelForThisRun.empty())
        setLevelFile(m_levelForThisRun);
    else if (!m_settings.getLevel().empty())
        setLevelFile(m_settings.getLevel());
    fallBackIfLevelGone();
    m_audio.startMusic("../assets/Jazzy.wav", "../assets/BackgroundAmbient.wav");
    m_debugDraw = &DebugDraw::getInstance();
    registerStates();

    createWindow();
    m_gui.setTarget(m_window);
    m_muteButton.load("../assets/gui/speaker_on.png", "../assets/gui/speaker_off.png");
    gui::DefaultFont::setFile("../assets/fonts/Lato-Semibold.ttf");
    // Asked for on the command line, a match against the computer starts at once.
    m_gameStateManager.changeState(m_computerRequest ? "MainState" : "MenuState");
}

void Game::createWindow()
{
    if (m_settings.isWindowed())
    {
        const sf::Vector2u size = m_settings.getWindowSize();
        m_window.create(sf::VideoMode(size.x, size.y, 32), m_title, sf::Style::Default);
        // Centred on the desktop; left alone, it can open where the full-screen window's mode left it.
        const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
        m_window.setPosition(sf::Vector2i((static_cast<int>(desktop.width) - static_cast<int>(size.x)) / 2,
                                          (static_cast<int>(desktop.height) - static_cast<int>(size.y)) / 2));
    }
    else
        m_window.create(sf::VideoMode(m_width, m_height, 32), m_title, sf::Style::Fullscreen);

    sf::Image icon;
    if (icon.loadFromFile("../assets/Logo_64x64.png"))
        m_window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
    fitViewToWindow();
}

void Game::applySettings(const Settings& settings, bool keepInFile)
{
    const Settings previous = m_settings;
    m_settings = settings;
    // Textures live on beside the window's context, so the states and the GUI draw on as before.
    if (settings.isWindowed() != previous.isWindowed() ||
        (settings.isWindowed() && settings.getWindowSize() != previous.getWindowSize()))
        createWindow();
    applySound();
    if (settings.getKeyBindings() != previous.getKeyBindings())
        settings.getKeyBindings().applyTo(*m_inputManager);
    if (keepInFile && m_settings != m_settingsInFile)
        saveSettings();
}

void Game::toggleWindowMode()
{
    Settings settings = m_settings;
    settings.setWindowed(!settings.isWindowed());
    changeSettings(settings);
}

void Game::saveComputerStrength(ComputerStrength strength)
{
    Settings settings = m_settings;
    settings.setComputerStrength(strength);
    changeSettings(settings);
}

void Game::toggleMute()
{
    Settings settings = m_settings;
    settings.setMuted(!settings.isMuted());
    changeSettings(settings);
}

void Game::keepLevelChoice(const std::filesystem::path& file)
{
    setLevelFile(file);
    Settings settings = m_settings;
    settings.setLevel(file == shippedLevelFile() ? std::filesystem::path() : file);
    changeSettings(settings);
}

void Game::applySound()
{
    m_audio.setMusicVolume(static_cast<float>(m_settings.getMusicVolume()));
    m_audio.setEffectsVolume(static_cast<float>(m_settings.getEffectsVolume()));
    m_audio.setMuted(m_settings.isMuted());
    m_muteButton.setMuted(m_settings.isMuted());
}

void Game::saveSettings()
{
    // A folder that cannot be written says so once; the game plays on with the settings it has.
    if (m_settingsUnwritable)
        return;
    m_settingsUnwritable = !m_settings.save(m_settingsPath);
    if (!m_settingsUnwritable)
        m_settingsInFile = m_settings;
}

void Game::fitViewToWindow()
{
    // A screen without a width × height mode, or a resize, gives the window another size; the menu and
    // the camera take this view afresh every frame, so they keep working in the same coordinates.
    const sf::View view = letterboxView(
        sf::Vector2f(static_cast<float>(m_width), static_cast<float>(m_height)), m_window.getSize());
    m_window.setView(view);
    m_gui.setView(view);
    m_screenView = view;
}

void Game::bindKeys()
{
    m_inputManager = &InputManager::getInstance();
    m_inputManager->bind("Exit", sf::Keyboard::Escape, 0);
    m_inputManager->bind("Select", sf::Keyboard::Space, 0);
    // The table's keys; the player's own replace them once the settings are read.
    KeyBindings().applyTo(*m_inputManager);
    m_inputManager->bind("ReloadLevel", sf::Keyboard::F5, 0);
    // Only controllers work the menu's widgets one by one; the keyboard has the mouse for that.
    for (int player = 0; player < InputManager::ControllerPlayers; ++player)
    {
        for (const char* action : {"MenuUp", "MenuDown", "MenuLeft", "MenuRight", "MenuPress"})
            m_inputManager->bind(action, sf::Keyboard::Unknown, player);
    }
}

void Game::registerStates()
{
    // The states are built before the window exists; their constructors must not touch it.
    m_gameStateManager.registerState("MenuState", std::make_shared<MenuState>(&m_gameStateManager, this));
    m_gameStateManager.registerState("MainState", std::make_shared<MainState>(&m_gameStateManager, this));
}

void Game::update()
{
    ProfileScope scope("kestrel::Game::update");

    static sf::Clock deltaClock;
    const float measured = deltaClock.restart().asSeconds();
    // A key script replays a match frame by frame, whatever time the frames take; online, the
    // match keeps to the clock, as the other game does.
    const float deltaTime =
        m_keyScriptPlayer && m_keyScriptPlayer->hasFixedFrameTime() ? FixedStepClock::StepSeconds : measured;

    m_onlineSession.update(net::OnlineSession::Clock::now());
    reportOnlineNews();
    // Every match on a connection starts with nothing held, and a key script plays it from its first
    // step.
    if (m_onlineSession.getMatchNumber() != m_onlineMatchNumber)
    {
        m_onlineMatchNumber = m_onlineSession.getMatchNumber();
        if (m_keyScriptPlayer)
            m_keyScriptPlayer->restart();
        m_inputManager->releaseEverything();
    }
    m_inputManager->update();
    m_gameStateManager.update(deltaTime);
    m_debugDraw->update();

    if (m_fpsClock.getElapsedTime().asSeconds() >= 1.0f)
    {
        m_fps = m_frameCount;
        m_frameCount = 0;
        m_fpsClock.restart();
    }
    ++m_frameCount;

    m_window.setTitle(m_title + " | FPS: " + std::to_string(m_fps));
}

void Game::draw()
{
    ProfileScope scope("kestrel::Game::draw");

    m_window.clear(sf::Color(0, 0, 0, 255));
    m_gameStateManager.draw();
    m_debugDraw->draw(m_window);
    m_gui.draw();
    const sf::View sceneView = m_window.getView();
    m_window.setView(m_screenView);
    m_muteButton.draw(m_window);
    m_window.setView(sceneView);
    m_window.display();
}

} // namespace kestrel
