#pragma once

namespace sf
{
class Event;
}

namespace kestrel
{

class Game;
class GameStateManager;

// One screen of the game. init and exit run every time the state is entered and left,
// so a state leaves itself ready for the next init in its exit.
class GameState
{
public:
    GameState(GameStateManager* gameStateManager, Game* game);
    virtual ~GameState() = default;

    virtual void init() {}
    virtual void exit() {}
    virtual void update(float deltaTime) = 0;
    virtual void draw() = 0;
    // A window event before the game's own switches and the input see it; true keeps it from them
    // (a screen waiting for a key to bind takes that key).
    virtual bool handleEvent(const sf::Event&) { return false; }

protected:
    GameStateManager* m_gameStateManager;
    Game* m_game;
};

} // namespace kestrel
