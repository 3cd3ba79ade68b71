/*
 * Collects window events into m_events, copies them into this frame at each update() while the old
 * this frame becomes the last one, and answers action queries by comparing the two frames. An
 * action is down through its bound key or, for players 1 and 2, through a button of the controller
 * they hold. Between beginSteppedActions and endSteppedActions, the stepped actions answer instead
 * from the masks given with stepActions. Controllers take player slots in the order they connect
 * and queue when both slots are taken. Bindings are kept per player, from action name to key code.
 */
#include "input/InputManager.h"

#include "input/SteppedAction.h"

#include <SFML/Window/Event.hpp>
#include <algorithm>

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

bool isKeyDownIn(const std::array<bool, InputManager::KeyCount>& keys, int keyCode)
{
    // Out-of-range codes count as up rather than indexing past the array.
    return isValidKey(keyCode) && keys[static_cast<std::size_t>(keyCode)];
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
    // Players outside 0 to 3 are ignored above; binding an action again replaces its key.
    m_actionMaps[static_cast<std::size_t>(playerIndex)][action] = keyCode;
}

void InputManager::bindSteppedActions()
{
    // Each player index below KeyLayouts takes the default key at its own index.
    for (int player = 0; player < SteppedAction::KeyLayouts; ++player)
    {
        for (const SteppedAction& action : SteppedActions)
            bind(action.name, action.defaultKeys[static_cast<std::size_t>(player)], player);
    }
}

void InputManager::handleEvent(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        handleKeyEvent(event.key.code, event.type == sf::Event::KeyPressed);
        break;
    case sf::Event::JoystickConnected:
        handleControllerConnected(event.joystickConnect.joystickId);
        break;
    case sf::Event::JoystickDisconnected:
        handleControllerDisconnected(event.joystickConnect.joystickId);
        break;
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        handleControllerButton(event.joystickButton.joystickId, event.joystickButton.button,
                               event.type == sf::Event::JoystickButtonPressed);
        break;
    case sf::Event::JoystickMoved:
    {
        const sf::Joystick::Axis axis = event.joystickMove.axis;
        // The left stick and the d-pad drive the same four virtual buttons, and whichever moved
        // last sets them; other axes are ignored.
        if (axis == sf::Joystick::X || axis == sf::Joystick::PovX || axis == sf::Joystick::Y ||
            axis == sf::Joystick::PovY)
        {
            const bool vertical = axis == sf::Joystick::Y || axis == sf::Joystick::PovY;
            handleControllerAxis(event.joystickMove.joystickId, vertical, event.joystickMove.position);
        }
        break;
    }
    default:
        break;
    }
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
    // A controller already holding a slot or already queued is not added twice.
    if (!isValidController(controller) || getControllerPlayer(controller) || waiting)
        return;
    // Its buttons start released, so nothing held from an earlier connection of the same id
    // carries over.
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
    // It may have been queued and never given a slot; either way it leaves the queue.
    m_waitingControllers.erase(
        std::remove(m_waitingControllers.begin(), m_waitingControllers.end(), controller),
        m_waitingControllers.end());
    if (const auto player = getControllerPlayer(controller))
    {
        // The freed slot goes to the longest-waiting controller; the other player's controller is
        // left as it is.
        m_events.controllers[static_cast<std::size_t>(*player)].reset();
        assignWaitingControllers();
    }
}

void InputManager::assignWaitingControllers()
{
    // Slots are filled in order, player 1 first, each from the front of the queue; once the queue
    // is empty, the remaining free slots stay free.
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
    // Numbers from ControllerUp up are the virtual directions; a real button there would overwrite
    // them, so it is dropped.
    if (!isValidController(controller) || button >= ControllerUp)
        return;
    m_events.buttons[controller][button] = isDown;
}

void InputManager::handleControllerAxis(unsigned int controller, bool vertical, float position)
{
    if (!isValidController(controller))
        return;
    ControllerButtons& buttons = m_events.buttons[controller];
    // Both buttons of the axis are set at every move, so returning towards the centre releases
    // them: with the threshold at 50, a vertical position of -60 presses Up and releases Down, and
    // -30 releases both.
    buttons[vertical ? ControllerUp : ControllerLeft] = position <= -ControllerTiltThreshold;
    buttons[vertical ? ControllerDown : ControllerRight] = position >= ControllerTiltThreshold;
}

void InputManager::update()
{
    m_lastFrame = m_thisFrame;
    m_thisFrame = m_events;
}

void InputManager::releaseEverything()
{
    // Controller assignments are kept; only what is held is cleared.
    m_events.keys = {};
    m_events.buttons = {};
}

std::optional<unsigned int> InputManager::getControllerOfPlayer(int playerIndex) const
{
    // Read from m_events, so a controller connected since the last update already counts.
    if (playerIndex < 0 || playerIndex >= ControllerPlayers)
        return std::nullopt;
    return m_events.controllers[static_cast<std::size_t>(playerIndex)];
}

std::optional<int> InputManager::getControllerPlayer(unsigned int controller) const
{
    // Looks through the live assignments in m_events.
    for (int player = 0; player < ControllerPlayers; ++player)
    {
        if (m_events.controllers[static_cast<std::size_t>(player)] == controller)
            return player;
    }
    return std::nullopt;
}

std::optional<int> InputManager::findBoundKey(const std::string& action, int playerIndex) const
{
    if (!isValidPlayer(playerIndex))
        return std::nullopt;
    const auto& actions = m_actionMaps[static_cast<std::size_t>(playerIndex)];
    const auto found = actions.find(action);
    if (found == actions.end())
        return std::nullopt;
    return found->second;
}

int InputManager::getKeyForAction(const std::string& action, int playerIndex) const
{
    // Without a binding the answer is key code 0, the A key.
    return findBoundKey(action, playerIndex).value_or(0);
}

bool InputManager::isButtonDownIn(const InputFrame& frame, const std::string& action, int playerIndex) const
{
    // Only players 1 and 2 can hold a controller; the others answer from keys alone.
    if (playerIndex < 0 || playerIndex >= ControllerPlayers)
        return false;
    const auto controller = frame.controllers[static_cast<std::size_t>(playerIndex)];
    if (!controller)
        return false;
    // Only controllers that passed isValidController ever get a slot, so the index stays inside
    // buttons.
    const ControllerButtons& buttons = frame.buttons[*controller];
    // A stepped action has its one button from its own table; any other action is down when any
    // ControllerBindings entry of that name has its button down.
    if (const auto stepped = findSteppedAction(action))
        return buttons[SteppedActions[*stepped].controllerButton];
    return std::any_of(ControllerBindings.begin(), ControllerBindings.end(),
                       [&](const ControllerBinding& binding)
                       { return action == binding.action && buttons[binding.button]; });
}

bool InputManager::isActionDownIn(const InputFrame& frame, const std::string& action, int playerIndex) const
{
    // An unbound action falls back to key 0 here, so the A key answers for it.
    return isKeyDownIn(frame.keys, getKeyForAction(action, playerIndex)) ||
           isButtonDownIn(frame, action, playerIndex);
}

std::optional<bool> InputManager::steppedAnswer(const std::string& action, int playerIndex,
                                                bool thisStep) const
{
    // A zero bit is taken as an action that is not stepped, which keeps answering from the keys
    // even while stepping.
    const std::uint32_t bit = steppedActionBit(action);
    if (!m_stepping || bit == 0 || !isValidPlayer(playerIndex))
        return std::nullopt;
    // thisStep picks the newest mask, otherwise the one given before it.
    const auto& masks = thisStep ? m_thisStep : m_lastStep;
    return (masks[static_cast<std::size_t>(playerIndex)] & bit) != 0;
}

bool InputManager::isKeyDown(const std::string& action, int playerIndex) const
{
    if (const auto stepped = steppedAnswer(action, playerIndex, true))
        return *stepped;
    return isActionDownIn(m_thisFrame, action, playerIndex);
}

bool InputManager::isKeyPressed(const std::string& action, int playerIndex) const
{
    // The last-step answer exists whenever this one does, since both pass the same checks, so it
    // can be dereferenced.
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

void InputManager::beginSteppedActions()
{
    m_stepping = true;
    // Both masks start at zero, so an action held in the first step counts as pressed.
    m_lastStep = {};
    m_thisStep = {};
}

void InputManager::stepActions(int playerIndex, std::uint32_t heldMask)
{
    if (!isValidPlayer(playerIndex))
        return;
    const auto player = static_cast<std::size_t>(playerIndex);
    // The mask given before becomes the last, so a press is seen in exactly one step.
    m_lastStep[player] = m_thisStep[player];
    m_thisStep[player] = heldMask;
}

void InputManager::endSteppedActions()
{
    m_stepping = false;
    m_lastStep = {};
    m_thisStep = {};
}

std::uint32_t InputManager::getLocallyHeldMask() const
{
    std::uint32_t mask = 0;
    for (const SteppedAction& action : SteppedActions)
    {
        // Both layouts of the keyboard and both controllers, in their newest state: key scripts hand
        // their keys over between two frames.
        for (int player = 0; player < ControllerPlayers; ++player)
        {
            const std::optional<int> key = findBoundKey(action.name, player);
            // A bit is set when either layout's key or either controller has the action down.
            if ((key && isKeyDownIn(m_events.keys, *key)) || isButtonDownIn(m_events, action.name, player))
                mask |= steppedActionBit(action.name);
        }
    }
    return mask;
}

void InputManager::reset()
{
    // Controller slots and the queue go too, so a controller already plugged in needs a new
    // connection event to take a slot again.
    m_lastFrame = InputFrame();
    m_thisFrame = InputFrame();
    m_events = InputFrame();
    for (auto& actions : m_actionMaps)
        actions.clear();
    m_waitingControllers.clear();
    // Stepping is switched off and its masks zeroed.
    endSteppedActions();
}

} // namespace kestrel
