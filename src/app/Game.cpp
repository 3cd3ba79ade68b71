#include "app/Game.h"

#include "app/Letterbox.h"
#include "audio/AudioDevice.h"
#include "core/ProfileScope.h"
#include "core/TraceProfiler.h"
#include "gameplay/MainState.h"
#include "gui/DefaultFont.h"
#include "input/InputManager.h"
#include "render/DebugDraw.h"
#include "ui/MenuState.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Event.hpp>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace kestrel
{
namespace
{

constexpr float ScriptedFrameSeconds = 1.f / 60.f;

} // namespace

Game::Game(std::uint32_t width, std::uint32_t height, std::string title)
    : m_width(width)
    , m_height(height)
    , m_title(std::move(title))
{
}

void Game::run()
{
    TraceProfiler& profiler = TraceProfiler::get();
    profiler.beginTrace("startup", "startup.json");
    if (!init())
        return;
    profiler.endTrace();
    profiler.beginTrace("runtime", "runtime.json");

    while (m_window.isOpen())
    {
        ProfileScope frameScope("Frame");
        ProfileScope eventScope("Process Events");

        sf::Event event;
        while (m_window.pollEvent(event))
        {
            if (event.type == sf::Event::Closed)
            {
                m_gameStateManager.exitCurrentState();
                m_window.close();
                return;
            }
            handleEvent(event);
        }
        playScriptedKeys();
        eventScope.stop();

        update();
        draw();
    }

    m_gameStateManager.exitCurrentState();
}

void Game::handleEvent(const sf::Event& event)
{
    if (event.type == sf::Event::Resized)
        fitViewToWindow();
    else if (event.type == sf::Event::KeyPressed)
        m_inputManager->handleKeyEvent(event.key.code, true);
    else if (event.type == sf::Event::KeyReleased)
        m_inputManager->handleKeyEvent(event.key.code, false);

    m_gui.handleEvent(event);
}

void Game::playKeyScript(KeyScript script)
{
    m_keyScript = std::move(script);
}

void Game::playScriptedKeys()
{
    if (!m_keyScript)
        return;

    // Scripted keys reach the game exactly as the keyboard's do.
    for (const KeyScript::KeyChange& change : m_keyScript->takeChangesOfFrame(m_scriptFrame))
    {
        sf::Event event;
        event.type = change.pressed ? sf::Event::KeyPressed : sf::Event::KeyReleased;
        event.key = sf::Event::KeyEvent{change.key, false, false, false, false};
        handleEvent(event);
    }
    ++m_scriptFrame;
}

bool Game::init()
{
    ProfileScope scope("kestrel::Game::init");

    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (m_keyScript && m_keyScript->getSeed())
        std::srand(*m_keyScript->getSeed());
    bindKeys();
    startMusic();
    m_debugDraw = &DebugDraw::getInstance();
    registerStates();

    m_window.create(sf::VideoMode(m_width, m_height, 32), m_title, sf::Style::Fullscreen);

    sf::Image icon;
    if (icon.loadFromFile("../assets/Logo_64x64.png"))
        m_window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());

    m_gui.setTarget(m_window);
    fitViewToWindow();
    gui::DefaultFont::setFile("../assets/fonts/Lato-Semibold.ttf");
    m_gameStateManager.changeState("MenuState");
    return true;
}

void Game::fitViewToWindow()
{
    // A screen without a width × height mode, or a resize, gives the window another size; the menu and
    // the camera take this view afresh every frame, so they keep working in the same coordinates.
    const sf::View view = letterboxView(
        sf::Vector2f(static_cast<float>(m_width), static_cast<float>(m_height)), m_window.getSize());
    m_window.setView(view);
    m_gui.setView(view);
}

void Game::bindKeys()
{
    m_inputManager = &InputManager::getInstance();
    m_inputManager->bind("Exit", sf::Keyboard::Escape, 0);
    m_inputManager->bind("Select", sf::Keyboard::Space, 0);
    m_inputManager->bind("Impulse", sf::Keyboard::S, 0);
    m_inputManager->bind("ReleaseChair", sf::Keyboard::D, 0);
    m_inputManager->bind("Impulse", sf::Keyboard::L, 1);
    m_inputManager->bind("ReleaseChair", sf::Keyboard::K, 1);
    m_inputManager->bind("ReloadLevel", sf::Keyboard::F5, 0);
}

void Game::startMusic()
{
    // On a machine without a sound device the game runs silently.
    if (!AudioDevice::isAvailable())
        return;

    m_music = std::make_shared<sf::Music>();
    m_ambience = std::make_shared<sf::Music>();
    const bool musicOpened = m_music->openFromFile("../assets/Jazzy.wav");
    const bool ambienceOpened = m_ambience->openFromFile("../assets/BackgroundAmbient.wav");

    const auto startLooping = [](sf::Music& track, bool opened)
    {
        track.setLoop(true);
        // A track that failed to open has nothing to stream; the audio library has said why.
        if (opened && track.getStatus() != sf::SoundSource::Playing)
            track.play();
    };
    startLooping(*m_music, musicOpened);
    startLooping(*m_ambience, ambienceOpened);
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
    // A key script replays a match frame by frame, whatever time the frames take.
    const float deltaTime = m_keyScript ? ScriptedFrameSeconds : measured;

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
    m_window.display();
}

} // namespace kestrel
