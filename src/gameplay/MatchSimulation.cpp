#include "gameplay/MatchSimulation.h"

#include "gameplay/ChairStackTracker.h"
#include "gameplay/TurnManager.h"
#include "objects/EventBus.h"
#include "objects/GameObjectManager.h"
#include "render/SpriteManager.h"

namespace kestrel
{

void prepareMatch(GameObjectManager& objects, SpriteManager& sprites)
{
    objects.init();
    sprites.init();
    ChairStackTracker::getInstance().init();
    // The coin, built with the level, chooses; a level without one starts with player 1.
    TurnManager::getInstance().setCurrentPlayer(0);
}

bool setUpMatchTurns(const GameObjectManager& objects)
{
    const auto playerOne = objects.getGameObject("Player1");
    const auto playerTwo = objects.getGameObject("Player2");
    TurnManager& turns = TurnManager::getInstance();
    turns.reset();
    turns.setPlayers(playerOne, playerTwo);
    return playerOne && playerTwo;
}

void runMatchStep(GameObjectManager& objects, float seconds, bool checkEnd)
{
    EventBus::getInstance().processEvents();
    objects.update(seconds);
    ChairStackTracker::getInstance().update();
    if (checkEnd)
        TurnManager::getInstance().checkForEndOfMatch();
}

} // namespace kestrel
