#include "gameplay/MainState.h"

#include "app/Game.h"
#include "audio/SoundPlayer.h"
#include "core/GameOutput.h"
#include "core/ProfileScope.h"
#include "core/Random.h"
#include "core/Report.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/SimulationChecksum.h"
#include "gameplay/TurnManager.h"
#include "gui/Button.h"
#include "gui/TextArea.h"
#include "input/InputManager.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "render/CameraRenderComponent.h"
#include "render/DebugDraw.h"
#include "render/TransformAnimationComponent.h"
#include "render/TransformAnimationSmoothFollow.h"
#include "tiled/MapParser.h"

#include <cmath>
#include <utility>

namespace kestrel
{
namespace
{

// Widgets whose top edge lies above this line slide in from the top, the others from the bottom.
constexpr float SlideFromTopBelow = 500.f;
const sf::Time SlideDuration = sf::milliseconds(200);

constexpr float CameraFollowSpeed = 10.f;

// The height line spans the stack's island.
constexpr float HeightLineLeft = 420.f;
constexpr float HeightLineRight = 1532.f;
const sf::Color HeightLineColor(150, 106, 57, 255);
constexpr float HeightLineThickness = 2.f;

} // namespace

MainState::MainState(GameStateManager* gameStateManager, Game* game)
    : GameState(gameStateManager, game)
    , m_spriteManager(game->getWindow())
{
}

void MainState::init()
{
    ProfileScope scope("kestrel::MainState::init");
    net::OnlineSession& session = m_game->getOnlineSession();
    const bool online = session.getPhase() == net::OnlineSession::Phase::Playing;
    // Both games draw the same numbers from the host's seed, from the first cloud on.
    if (online)
        Random::getInstance().seed(session.getSeed());
    buildMatch(nullptr);
    if (online)
        beginOnlineMatch();
}

void MainState::beginOnlineMatch()
{
    OnlineMatch::Hooks hooks;
    Game* game = m_game;
    hooks.localActions = [game](std::uint32_t step)
    {
        return game->getLocalOnlineActions(step);
    };
    hooks.runStep = [this](float seconds)
    {
        runStep(seconds);
    };
    hooks.checksum = [this]
    {
        return checksumOf(captureSimulationState(m_gameObjectManager));
    };
    hooks.isOver = [this]
    {
        return !m_matchRunning || TurnManager::getInstance().isEndScreenShown();
    };
    m_onlineMatch.begin(m_game->getOnlineSession(), std::move(hooks));

    // Each game plays one of the two; its score card says which.
    const bool host = m_game->getOnlineSession().getLocalPlayer() == 0;
    if (const auto name =
            m_game->getGui().get<gui::TextArea>(host ? "PlayerOneTurnText" : "PlayerTwoTurnText"))
        name->setText("You");
}

void MainState::buildMatch(std::unique_ptr<tiled::Map> level)
{
    m_gameObjectManager.init();
    m_spriteManager.init();
    ChairStackTracker::getInstance().init();

    const bool screenLoaded = loadScreen();
    SoundPlayer::getInstance().play(SoundEffect::CoinSpin);

    // Before the level: the tile layers leave out what a later drawn layer hides.
    m_spriteManager.setLayerOrder({"Background", "Platforms", "Decoration", "Objects"});
    {
        ProfileScope loadScope("Load Tile Map");
        if (!level)
        {
            fallBackIfLevelGone();
            level = tiled::parseMap(levelFile());
            // A level the reloader read is watched already, with what it saw before reading.
            m_levelReloader.watch(*level);
        }
        loadMap(*level, m_spriteManager);
    }

    const auto playerOne = m_gameObjectManager.getGameObject("Player1");
    const auto playerTwo = m_gameObjectManager.getGameObject("Player2");
    const auto cameraFocus = m_gameObjectManager.getGameObject("CameraFocus");
    if (cameraFocus)
        buildCamera(cameraFocus);

    TurnManager& turns = TurnManager::getInstance();
    turns.reset();
    turns.setPlayers(playerOne, playerTwo);

    m_matchRunning = screenLoaded && playerOne && playerTwo && cameraFocus;
    if (m_matchRunning)
        turns.startNewTurn();
    else
        Report::errorStreamLine("No match: the gameplay screen or the level lacks what a match needs");
}

void MainState::reloadChangedLevel()
{
    std::unique_ptr<tiled::Map> level = InputManager::getInstance().isKeyPressed("ReloadLevel", 0)
                                            ? m_levelReloader.reload()
                                            : m_levelReloader.poll(image::FileWatcher::Clock::now());
    if (!level)
        return;
    const std::filesystem::path mapFile = level->getPath();
    // Left and entered again, so that the new match is built exactly as a new one would be.
    exit();
    buildMatch(std::move(level));
    GameOutput::levelReloaded(mapFile);
}

bool MainState::loadScreen()
{
    gui::Gui& gui = m_game->getGui();
    const bool loaded = gui.loadWidgetsFromFile(GameplayFormPath, true);
    if (!loaded)
        gui.removeAllWidgets(); // the menu's widgets must not stay on screen

    if (const auto backButton = gui.get<gui::Button>("BackToMainBtn"))
    {
        GameStateManager* stateManager = m_gameStateManager;
        backButton->onPress.connect(
            [stateManager]
            {
                SoundPlayer::getInstance().play(SoundEffect::MenuClick);
                stateManager->changeState("MenuState");
            });
    }

    TurnManager::getInstance().setWidgets(
        gui.get("PlayerOneTurnText"), gui.get("PlayerOneScore"), gui.get("PlayerTwoTurnText"),
        gui.get("PlayerTwoScore"), gui.get("HeightText"), gui.get("PlayerOneWin"), gui.get("PlayerTwoWin"),
        gui.get("EndScreenDarken"), gui.get("WinText"), gui.get("BackToMainBtn"), gui.get("DrawText"));

    for (const auto& widget : gui.getWidgets())
    {
        const auto effect = widget->getPosition().y < SlideFromTopBelow
                                ? gui::ShowEffectType::SlideFromTop
                                : gui::ShowEffectType::SlideFromBottom;
        widget->showWithEffect(effect, SlideDuration);
    }

    m_controllerHints.attach(gui);
    for (const char* name : {"PlayerTwoWin", "PlayerOneWin", "EndScreenDarken", "WinText", "BackToMainBtn",
                             "DrawText", "WaitingNote"})
    {
        if (const auto widget = gui.get(name))
            widget->setVisible(false);
    }
    return loaded;
}

void MainState::buildCamera(const std::shared_ptr<GameObject>& focus)
{
    sf::RenderWindow& window = m_game->getWindow();

    auto camera = std::make_shared<GameObject>("Camera");
    const auto cameraView = camera->addComponent<CameraRenderComponent>(window);
    camera->addComponent<TransformAnimationComponent>(
        std::make_shared<TransformAnimationSmoothFollow>(focus, CameraFollowSpeed));
    camera->setPosition(focus->getPosition());

    if (!camera->init())
        KESTREL_REPORT_ERROR("Could not initialize camera");

    m_gameObjectManager.addGameObject(camera);
    m_spriteManager.setCamera(cameraView.get());
}

void MainState::update(float deltaTime)
{
    ProfileScope scope("kestrel::MainState::update");

    if (InputManager::getInstance().isKeyPressed("Exit", 0))
    {
        m_gameStateManager->changeState("MenuState");
        return;
    }
    m_controllerHints.update();
    if (isOnline())
    {
        updateOnline(deltaTime);
        return;
    }
    reloadChangedLevel();
    runStep(deltaTime);
}

void MainState::updateOnline(float deltaTime)
{
    // A level saved during an online match is not read again: the other game would not follow.
    const net::OnlineSession& session = m_game->getOnlineSession();
    if (session.getPhase() != net::OnlineSession::Phase::Playing)
    {
        m_gameStateManager->changeState("MenuState");
        return;
    }
    const auto now = OnlineMatch::Clock::now();
    m_onlineMatch.update(deltaTime, now);
    if (const auto note = m_game->getGui().get("WaitingNote"))
        note->setVisible(m_onlineMatch.isWaiting(now));
}

void MainState::runStep(float seconds)
{
    EventBus::getInstance().processEvents();
    m_gameObjectManager.update(seconds);
    ChairStackTracker::getInstance().update();
    if (m_matchRunning)
        TurnManager::getInstance().checkForEndOfMatch();
}

void MainState::draw()
{
    ProfileScope scope("kestrel::MainState::draw");

    m_spriteManager.draw();

    // Before the first chair has landed the stack has no top to mark.
    const float stackTop = ChairStackTracker::getInstance().getStackTop();
    if (std::isfinite(stackTop))
    {
        DebugDraw::getInstance().drawLine({HeightLineLeft, stackTop}, {HeightLineRight, stackTop},
                                          HeightLineColor, HeightLineThickness);
    }
}

void MainState::exit()
{
    ProfileScope scope("kestrel::MainState::exit");

    if (isOnline())
    {
        m_onlineMatch.end();
        m_game->getOnlineSession().leave();
    }

    ChairStackTracker::getInstance().shutdown();
    m_spriteManager.shutdown();
    m_gameObjectManager.shutdown();
}

} // namespace kestrel
