#include "input/InputManager.h"

#include <algorithm>
#include <utility>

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

bool isValidController(unsigned int controller)
{
    return controller < InputManager::MaxControllers;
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
    m_events.keys[static_cast<std::size_t>(keyCode)] = isDown;
}

void InputManager::handleControllerConnected(unsigned int controller)
{
    const bool waiting = std::find(m_waitingControllers.begin(), m_waitingControllers.end(), controller) !=
                         m_waitingControllers.end();
    if (!isValidController(controller) || getControllerPlayer(controller) || waiting)
        return;
    m_events.buttons[controller].fill(false);
    m_waitingControllers.push_back(controller);
    assignWaitingControllers();
}

void InputManager::handleControllerDisconnected(unsigned int controller)
{
    if (!isValidController(controller))
        return;
    // Whatever it held is let go: the next frame sees the release through the player it belonged to.
    m_events.buttons[controller].fill(false);
    m_waitingControllers.erase(
        std::remove(m_waitingControllers.begin(), m_waitingControllers.end(), controller),
        m_waitingControllers.end());
    if (const auto player = getControllerPlayer(controller))
    {
        m_events.controllers[static_cast<std::size_t>(*player)].reset();
        assignWaitingControllers();
    }
}

void InputManager::assignWaitingControllers()
{
    for (auto& slot : m_events.controllers)
    {
        if (!slot && !m_waitingControllers.empty())
        {
            slot = m_waitingControllers.front();
            m_waitingControllers.pop_front();
        }
    }
}

void InputManager::handleControllerButton(unsigned int controller, unsigned int button, bool isDown)
{
    if (!isValidController(controller) || button >= ControllerUp)
        return;
    m_events.buttons[controller][button] = isDown;
}

void InputManager::handleControllerAxis(unsigned int controller, bool vertical, float position)
{
    if (!isValidController(controller))
        return;
    ControllerButtons& buttons = m_events.buttons[controller];
    buttons[vertical ? ControllerUp : ControllerLeft] = position <= -ControllerTiltThreshold;
    buttons[vertical ? ControllerDown : ControllerRight] = position >= ControllerTiltThreshold;
}

void InputManager::update()
{
    m_lastFrame = m_thisFrame;
    m_thisFrame = m_events;
}

std::optional<unsigned int> InputManager::getControllerOfPlayer(int playerIndex) const
{
    if (playerIndex < 0 || playerIndex >= ControllerPlayers)
        return std::nullopt;
    return m_events.controllers[static_cast<std::size_t>(playerIndex)];
}

std::optional<int> InputManager::getControllerPlayer(unsigned int controller) const
{
    for (int player = 0; player < ControllerPlayers; ++player)
    {
        if (m_events.controllers[static_cast<std::size_t>(player)] == controller)
            return player;
    }
    return std::nullopt;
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

bool InputManager::isActionDownIn(const InputFrame& frame, const std::string& action, int playerIndex) const
{
    const int key = getKeyForAction(action, playerIndex);
    if (isValidKey(key) && frame.keys[static_cast<std::size_t>(key)])
        return true;
    if (playerIndex < 0 || playerIndex >= ControllerPlayers)
        return false;
    const auto controller = frame.controllers[static_cast<std::size_t>(playerIndex)];
    if (!controller)
        return false;
    for (const ControllerBinding& binding : ControllerBindings)
    {
        if (action == binding.action && frame.buttons[*controller][binding.button])
            return true;
    }
    return false;
}

std::optional<bool> InputManager::steppedAnswer(const std::string& action, int playerIndex,
                                                bool thisStep) const
{
    if (!isValidPlayer(playerIndex))
        return std::nullopt;
    for (std::size_t bit = 0; bit < m_steppedActions.size(); ++bit)
    {
        if (m_steppedActions[bit] == action)
        {
            const auto& masks = thisStep ? m_thisStep : m_lastStep;
            return (masks[static_cast<std::size_t>(playerIndex)] >> bit & 1u) != 0;
        }
    }
    return std::nullopt;
}

bool InputManager::isKeyDown(const std::string& action, int playerIndex) const
{
    if (const auto stepped = steppedAnswer(action, playerIndex, true))
        return *stepped;
    return isActionDownIn(m_thisFrame, action, playerIndex);
}

bool InputManager::isKeyPressed(const std::string& action, int playerIndex) const
{
    if (const auto stepped = steppedAnswer(action, playerIndex, true))
        return *stepped && !*steppedAnswer(action, playerIndex, false);
    return isActionDownIn(m_thisFrame, action, playerIndex) &&
           !isActionDownIn(m_lastFrame, action, playerIndex);
}

bool InputManager::isKeyReleased(const std::string& action, int playerIndex) const
{
    if (const auto stepped = steppedAnswer(action, playerIndex, true))
        return !*stepped && *steppedAnswer(action, playerIndex, false);
    return !isActionDownIn(m_thisFrame, action, playerIndex) &&
           isActionDownIn(m_lastFrame, action, playerIndex);
}

void InputManager::beginSteppedActions(std::vector<std::string> actions)
{
    m_steppedActions = std::move(actions);
    m_lastStep = {};
    m_thisStep = {};
}

void InputManager::stepActions(int playerIndex, std::uint32_t heldMask)
{
    if (!isValidPlayer(playerIndex))
        return;
    const auto player = static_cast<std::size_t>(playerIndex);
    m_lastStep[player] = m_thisStep[player];
    m_thisStep[player] = heldMask;
}

void InputManager::endSteppedActions()
{
    m_steppedActions.clear();
    m_lastStep = {};
    m_thisStep = {};
}

std::uint32_t InputManager::getLocallyHeldMask(const std::vector<std::string>& actions) const
{
    std::uint32_t mask = 0;
    for (std::size_t bit = 0; bit < actions.size() && bit < 32; ++bit)
    {
        for (int player = 0; player < MaxPlayers; ++player)
        {
            // The newest state: key scripts hand their keys over between two frames.
            if (isActionDownIn(m_events, actions[bit], player))
                mask |= 1u << bit;
        }
    }
    return mask;
}

void InputManager::reset()
{
    m_lastFrame = InputFrame();
    m_thisFrame = InputFrame();
    m_events = InputFrame();
    for (auto& actions : m_actionMaps)
        actions.clear();
    m_waitingControllers.clear();
    endSteppedActions();
}

} // namespace kestrel
