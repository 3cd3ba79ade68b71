/*
 * Holds states in a name map and applies a requested switch at the next update: the old state's
 * exit, then the new one's init, then its update. Only one request waits, so a later changeState
 * in the same frame replaces an earlier one, and an unknown name cancels it.
 */
#include "core/GameStateManager.h"

#include <utility>

namespace kestrel
{

void GameStateManager::registerState(const std::string& name, std::shared_ptr<GameState> state)
{
    // A replaced state must not stay behind as current or pending.
    const auto previous = m_states.find(name);
    if (previous != m_states.end())
    {
        if (m_currentState == previous->second.get())
            m_currentState = nullptr;
        if (m_pendingState == previous->second.get())
            m_pendingState = nullptr;
    }
    m_states[name] = std::move(state);
}

void GameStateManager::changeState(const std::string& name)
{
    const auto found = m_states.find(name);
    m_pendingState = found != m_states.end() ? found->second.get() : nullptr;
}

void GameStateManager::update(float deltaTime)
{
    if (m_pendingState)
    {
        // Asking for the state already current runs neither exit nor init.
        if (m_pendingState != m_currentState)
        {
            if (m_currentState)
                m_currentState->exit();
            m_currentState = m_pendingState;
            m_currentState->init();
        }
        // Cleared even when no switch was needed, so the request is used once.
        m_pendingState = nullptr;
    }

    if (m_currentState)
        m_currentState->update(deltaTime);
}

void GameStateManager::draw()
{
    if (m_currentState)
        m_currentState->draw();
}

bool GameStateManager::handleEvent(const sf::Event& event)
{
    return m_currentState && m_currentState->handleEvent(event);
}

void GameStateManager::exitCurrentState()
{
    // The state stays current, so a later update would still update it without a new init.
    if (m_currentState)
        m_currentState->exit();
}

} // namespace kestrel
