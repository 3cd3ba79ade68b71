#pragma once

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

protected:
    GameStateManager* m_gameStateManager;
    Game* m_game;
};

} // namespace kestrel
