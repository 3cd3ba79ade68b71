#pragma once

#include "objects/GameObjectManager.h"
#include "render/SpriteManager.h"

#include <memory>

namespace sf
{
class RenderTarget;
}

namespace kestrel
{

class GameObject;

namespace tiled
{
class Map;
}

// One match as the simulation sees it: the level's objects, the stack, the turns, and the step that
// moves them. The gameplay state plays it on screen, frame by frame or in online lockstep; the match
// runner plays it without a display. Either way the match is built in the same order from the same
// draws of the seeded generator, so it plays out alike.
class MatchSimulation
{
public:
    // Its render components draw into target: the game's window.
    explicit MatchSimulation(sf::RenderTarget& target);
    // Without a display: nothing is drawn and no picture is loaded.
    MatchSimulation();

    // The managers and the stack tracker start listening for the new match's objects.
    void open();
    // Builds the level's objects: the tile map, the players with their pools of chairs, the stack's
    // foot, the coin (which tosses here), the clouds.
    void loadLevel(const tiled::Map& level);
    // Builds the camera and hands the players to the turn manager. False when the level lacks a
    // player or the camera's focus: then no match can start.
    bool arm();
    // The first turn: the coin toss shows who throws first.
    void start();
    // One step: the queued events, the objects, the stack tracker, and once started the end of the match.
    void step(float seconds);
    // Forgets the stack and empties the managers.
    void close();

    bool isStarted() const { return m_started; }
    SpriteManager& getSpriteManager() { return *m_spriteManager; }
    GameObjectManager& getGameObjectManager() { return m_gameObjectManager; }

private:
    void buildCamera(const std::shared_ptr<GameObject>& focus);

    std::unique_ptr<SpriteManager> m_spriteManager;
    GameObjectManager m_gameObjectManager;
    bool m_started = false;
};

} // namespace kestrel
