#include "input/InputManager.h"

namespace kestrel
{
namespace
{

bool isValidKey(int keyCode)
{
    return keyCode >= 0 && keyCode < InputManager::KeyCount;
}

bool isValidPlayer(int playerIndex)
{
    return playerIndex >= 0 && playerIndex < InputManager::MaxPlayers;
}

} // namespace

InputManager& InputManager::getInstance()
{
    static InputManager instance;
    return instance;
}

void InputManager::bind(const std::string& action, int keyCode, int playerIndex)
{
    if (!isValidPlayer(playerIndex))
        return;
    m_actionMaps[static_cast<std::size_t>(playerIndex)][action] = keyCode;
}

void InputManager::handleKeyEvent(int keyCode, bool isDown)
{
    // Keys the window library does not know arrive as -1 and have no slot.
    if (!isValidKey(keyCode))
        return;
    m_eventKeys[static_cast<std::size_t>(keyCode)] = isDown;
}

void InputManager::update()
{
    m_lastFrameKeys = m_thisFrameKeys;
    m_thisFrameKeys = m_eventKeys;
}

int InputManager::getKeyForAction(const std::string& action, int playerIndex) const
{
    if (!isValidPlayer(playerIndex))
        return 0;

    const auto& actions = m_actionMaps[static_cast<std::size_t>(playerIndex)];
    const auto found = actions.find(action);
    // Without a binding the answer is key code 0, the A key.
    return found != actions.end() ? found->second : 0;
}

bool InputManager::isKeyDown(const std::string& action, int playerIndex) const
{
    const int key = getKeyForAction(action, playerIndex);
    return isValidKey(key) && m_thisFrameKeys[static_cast<std::size_t>(key)];
}

bool InputManager::isKeyPressed(const std::string& action, int playerIndex) const
{
    const int key = getKeyForAction(action, playerIndex);
    return isValidKey(key) && m_thisFrameKeys[static_cast<std::size_t>(key)] &&
           !m_lastFrameKeys[static_cast<std::size_t>(key)];
}

bool InputManager::isKeyReleased(const std::string& action, int playerIndex) const
{
    const int key = getKeyForAction(action, playerIndex);
    return isValidKey(key) && !m_thisFrameKeys[static_cast<std::size_t>(key)] &&
           m_lastFrameKeys[static_cast<std::size_t>(key)];
}

void InputManager::reset()
{
    m_lastFrameKeys.fill(false);
    m_thisFrameKeys.fill(false);
    m_eventKeys.fill(false);
    for (auto& actions : m_actionMaps)
        actions.clear();
}

} // namespace kestrel
