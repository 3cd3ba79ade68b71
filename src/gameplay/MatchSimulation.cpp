/*
 * Runs one match through a fixed order of calls: open, loadLevel, arm, start, then step
 * repeatedly, and finally close. The game object manager and sprite manager belong to this object.
 * The turns, the chair stack and the event queue are singletons shared with the objects, which is
 * why open resets them and close shuts them down. Before start, the end of the match is never
 * checked and the match counts as over.
 */
#include "gameplay/MatchSimulation.h"

#include "core/Report.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/TurnManager.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "render/CameraRenderComponent.h"
#include "render/TransformAnimationComponent.h"
#include "render/TransformAnimationSmoothFollow.h"
#include "tiled/Map.h"

namespace kestrel
{
namespace
{
constexpr float CameraFollowSpeed = 10.f;
} // namespace

MatchSimulation::MatchSimulation(sf::RenderTarget& target)
    : m_spriteManager(std::make_unique<SpriteManager>(target))
{
}

MatchSimulation::MatchSimulation() : m_spriteManager(std::make_unique<SpriteManager>()) {}

void MatchSimulation::open()
{
    // While false, step never checks for the end, and isOver reports true.
    m_started = false;
    m_gameObjectManager.init();
    m_spriteManager->init();
    ChairStackTracker::getInstance().init();
    // Nothing of an earlier match is left: the coin, built with the level, chooses who throws first;
    // a level without one starts with player 1.
    TurnManager::getInstance().setCurrentPlayer(0);
}

void MatchSimulation::loadLevel(const tiled::Map& level)
{
    // Before the level: the tile layers leave out what a later drawn layer hides.
    m_spriteManager->setLayerOrder({"Background", "Platforms", "Decoration", "Objects"});
    loadMap(level, *m_spriteManager);
}

bool MatchSimulation::arm()
{
    // The level must name these objects exactly so; any that are missing make arm return false.
    const auto playerOne = m_gameObjectManager.getGameObject("Player1");
    const auto playerTwo = m_gameObjectManager.getGameObject("Player2");
    const auto cameraFocus = m_gameObjectManager.getGameObject("CameraFocus");
    // Without a focus there is no camera to follow it, but the turns are still reset so that no
    // earlier match's players remain.
    if (cameraFocus)
        buildCamera(cameraFocus);

    TurnManager& turns = TurnManager::getInstance();
    turns.reset();
    turns.setPlayers(playerOne, playerTwo);
    return playerOne && playerTwo && cameraFocus;
}

void MatchSimulation::start()
{
    m_started = true;
    TurnManager::getInstance().startNewTurn();
}

void MatchSimulation::buildCamera(const std::shared_ptr<GameObject>& focus)
{
    auto camera = std::make_shared<GameObject>("Camera");
    const auto cameraView = camera->addComponent<CameraRenderComponent>(m_spriteManager->getRenderTarget());
    camera->addComponent<TransformAnimationComponent>(
        std::make_shared<TransformAnimationSmoothFollow>(focus, CameraFollowSpeed));
    // The camera starts on its focus instead of having to catch up to it.
    camera->setPosition(focus->getPosition());

    // A camera that fails to initialise is reported but is still added and used for drawing.
    if (!camera->init())
        KESTREL_REPORT_ERROR("Could not initialize camera");

    m_gameObjectManager.addGameObject(camera);
    m_spriteManager->setCamera(cameraView.get());
}

void MatchSimulation::step(float seconds)
{
    // Queued events go first, so objects announced while the level loaded reach the managers
    // before they update.
    EventBus::getInstance().processEvents();
    m_gameObjectManager.update(seconds);
    ChairStackTracker::getInstance().update();
    if (m_started)
        TurnManager::getInstance().checkForEndOfMatch();
}

bool MatchSimulation::isOver() const
{
    return !m_started || TurnManager::getInstance().isEndScreenShown();
}

void MatchSimulation::close()
{
    // Teardown runs in reverse order of open: the tracker, then the sprites, then the objects.
    m_started = false;
    ChairStackTracker::getInstance().shutdown();
    m_spriteManager->shutdown();
    m_gameObjectManager.shutdown();
}

} // namespace kestrel
