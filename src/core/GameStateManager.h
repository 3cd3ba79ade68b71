#pragma once

#include "core/GameState.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace kestrel
{

// Keeps every state by name and switches between them. A switch is requested by name and
// applied at the start of the next update, so no state ends in the middle of a frame.
class GameStateManager
{
public:
    void registerState(const std::string& name, std::shared_ptr<GameState> state);
    void changeState(const std::string& name);
    void update(float deltaTime);
    void draw();
    // Offers the event to the current state; false without one.
    bool handleEvent(const sf::Event& event);
    void exitCurrentState();

    GameState* getCurrentState() const { return m_currentState; }

private:
    std::unordered_map<std::string, std::shared_ptr<GameState>> m_states;
    GameState* m_currentState = nullptr;
    GameState* m_pendingState = nullptr;
};

} // namespace kestrel
