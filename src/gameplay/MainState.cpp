#include "gameplay/MainState.h"

#include "app/Game.h"
#include "audio/SoundPlayer.h"
#include "core/GameOutput.h"
#include "core/ProfileScope.h"
#include "core/Random.h"
#include "core/Report.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/MatchSimulation.h"
#include "gameplay/SimulationChecksum.h"
#include "gameplay/TurnManager.h"
#include "gui/Button.h"
#include "gui/Label.h"
#include "gui/TextArea.h"
#include "input/InputManager.h"
#include "render/DebugDraw.h"
#include "tiled/MapParser.h"

#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace kestrel
{
namespace
{

// Widgets whose top edge lies above this line slide in from the top, the others from the bottom.
constexpr float SlideFromTopBelow = 500.f;
const sf::Time SlideDuration = sf::milliseconds(200);

// The height line spans the stack's island.
constexpr float HeightLineLeft = 420.f;
constexpr float HeightLineRight = 1532.f;
const sf::Color HeightLineColor(150, 106, 57, 255);
constexpr float HeightLineThickness = 2.f;

// The computer's name on its score card takes the rows of the name and the keys.
constexpr float ComputerCardNameHeight = 140.f;

} // namespace

MainState::MainState(GameStateManager* gameStateManager, Game* game)
    : GameState(gameStateManager, game)
    , m_match(game->getWindow())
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
    m_computerStrength = m_game->takeComputerMatchRequest();
    if (online)
        m_computerStrength.reset();
    seedComputerMatch();
    buildMatch(nullptr);
    if (online)
        beginOnlineMatch();
    beginComputerMatch();
}

void MainState::seedComputerMatch()
{
    if (!m_computerStrength)
        return;
    // The computer's chance and the match's come from the one seed, as in the match runner.
    m_computerSeed = m_game->getMatchSeed();
    Random::getInstance().seed(m_computerSeed);
}

void MainState::beginComputerMatch()
{
    if (!m_computerStrength)
        return;
    Game* game = m_game;
    m_computerMatch.begin(m_match, *m_computerStrength, m_computerSeed,
                          [game](std::uint32_t step) { return game->getLocalStepActions(step); });

    // The computer's card names it and shows no keys: it presses none.
    gui::Gui& gui = m_game->getGui();
    if (const auto name = gui.get<gui::TextArea>("PlayerTwoTurnText"))
    {
        // Two lines where the name and the keys stood.
        name->setText(std::string("Computer (") + toString(*m_computerStrength) + ")");
        name->setSize(name->getSize().x, ComputerCardNameHeight);
    }
    if (const auto winner = gui.get<gui::Label>("PlayerTwoWinnerName"))
        winner->setText("Computer");
    m_controllerHints.hideFor(ComputerMatch::ComputerPlayerIndex);
}

void MainState::beginOnlineMatch()
{
    OnlineMatch::Hooks hooks;
    Game* game = m_game;
    hooks.localActions = [game](std::uint32_t step)
    {
        return game->getLocalStepActions(step);
    };
    hooks.runStep = [this](float seconds)
    {
        m_match.step(seconds);
    };
    hooks.checksum = [this]
    {
        return checksumOf(captureSimulationState(m_match.getGameObjectManager()));
    };
    hooks.isOver = [this]
    {
        return !m_match.isStarted() || TurnManager::getInstance().isMatchOver();
    };
    net::OnlineSession& session = m_game->getOnlineSession();
    m_onlineMatch.begin(session, std::move(hooks));
    m_onlineMatchNumber = session.getMatchNumber();
    // The result is shown once the other game has ended its match in the same state.
    TurnManager::getInstance().holdEndScreen();
    m_onlineScreen.showOnline();

    // Each game plays one of the two; its score card says which.
    const bool host = session.getLocalPlayer() == 0;
    if (const auto name =
            m_game->getGui().get<gui::TextArea>(host ? "PlayerOneTurnText" : "PlayerTwoTurnText"))
        name->setText("You");
}

void MainState::restartOnlineMatch()
{
    // Another match on the same connection, built as the first was, from the host's new seed.
    m_onlineMatch.end();
    takeDownMatch();
    Random::getInstance().seed(m_game->getOnlineSession().getSeed());
    buildMatch(nullptr);
    beginOnlineMatch();
}

void MainState::buildMatch(std::unique_ptr<tiled::Map> level)
{
    m_match.open();

    const bool screenLoaded = loadScreen();
    SoundPlayer::getInstance().play(SoundEffect::CoinSpin);

    {
        ProfileScope loadScope("Load Tile Map");
        if (!level)
        {
            fallBackIfLevelGone();
            level = tiled::parseMap(levelFile());
            // A level the reloader read is watched already, with what it saw before reading.
            m_levelReloader.watch(*level);
        }
        m_match.loadLevel(*level);
    }

    const bool levelReady = m_match.arm();
    if (screenLoaded && levelReady)
        m_match.start();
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
    seedComputerMatch();
    buildMatch(std::move(level));
    beginComputerMatch();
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

    net::OnlineSession* session = &m_game->getOnlineSession();
    Game* game = m_game;
    m_onlineScreen.attach(
        gui,
        [this, session, game]
        {
            session->requestRematch(game->getMatchSeed());
            m_onlineScreen.showPlayAgain(false);
        },
        [stateManager = m_gameStateManager] { stateManager->changeState("MenuState"); });
    m_controllerHints.attach(gui);
    for (const char* name : {"PlayerTwoWin", "PlayerOneWin", "EndScreenDarken", "WinText", "BackToMainBtn",
                             "DrawText", "WaitingNote"})
    {
        if (const auto widget = gui.get(name))
            widget->setVisible(false);
    }
    return loaded;
}

void MainState::update(float deltaTime)
{
    ProfileScope scope("kestrel::MainState::update");

    if (InputManager::getInstance().isKeyPressed("Exit", 0))
    {
        // Leaving ends the other player's match too: asked first, while there is one.
        if (!isOnline() || !m_game->getOnlineSession().isActive())
        {
            m_gameStateManager->changeState("MenuState");
            return;
        }
        m_onlineScreen.toggleLeaveQuestion();
    }
    m_controllerHints.update();
    if (isOnline())
    {
        updateOnline(deltaTime);
        return;
    }
    reloadChangedLevel();
    if (isAgainstComputer())
        m_computerMatch.update(deltaTime);
    else
        m_match.step(deltaTime);
}

void MainState::updateOnline(float deltaTime)
{
    // A level saved during an online match is not read again: the other game would not follow.
    const net::OnlineSession& session = m_game->getOnlineSession();
    if (session.getPhase() == net::OnlineSession::Phase::Playing &&
        session.getMatchNumber() != m_onlineMatchNumber)
    {
        restartOnlineMatch();
        return;
    }
    const auto now = OnlineMatch::Clock::now();
    m_onlineMatch.update(deltaTime, now);
    showAgreedResult();
    if (!session.isActive())
    {
        if (!session.hasAgreedEnd())
        {
            m_gameStateManager->changeState("MenuState");
            return;
        }
        // The other game has gone; the result stays on screen, and why it went.
        std::string news = m_game->getOnlineNews();
        if (!news.empty())
            news[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(news[0])));
        m_onlineScreen.showNote(news);
        m_onlineScreen.showPlayAgain(false);
        m_onlineScreen.hideLeaveQuestion();
        return;
    }
    if (session.getPhase() == net::OnlineSession::Phase::Finished)
    {
        if (session.hasRequestedRematch())
            m_onlineScreen.showWaiting(true);
        else
            m_onlineScreen.showNote(session.hasPeerRequestedRematch() ? "The other player wants to play again"
                                                                      : "");
    }
    else
        m_onlineScreen.showWaiting(m_onlineMatch.isWaiting(now));
    m_onlineScreen.showRoundTrip(session.getRoundTripMilliseconds());
}

void MainState::showAgreedResult()
{
    TurnManager& turns = TurnManager::getInstance();
    const net::OnlineSession& session = m_game->getOnlineSession();
    if (!session.hasAgreedEnd() || turns.isEndScreenShown())
        return;
    turns.showEndScreen();
    m_onlineScreen.showPlayAgain(session.isActive());
}

void MainState::draw()
{
    ProfileScope scope("kestrel::MainState::draw");

    m_match.getSpriteManager().draw();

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
    if (isAgainstComputer())
        m_game->noteComputerMatchLeft();
    m_computerMatch.end();
    takeDownMatch();
}

void MainState::takeDownMatch()
{
    m_match.close();
}

} // namespace kestrel
