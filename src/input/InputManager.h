#pragma once

#include "input/ControllerMapping.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

namespace sf
{
class Event;
}

namespace kestrel
{

// Maps named actions to keys per player and keeps the key states of this frame and the last,
// so that a press or a release is seen in exactly one frame. It never reads the keyboard itself:
// the game feeds it the window's key events.
//
// Controllers answer for the same actions (ControllerMapping.h says which button does what). The
// first controller connected belongs to player 1, the next to player 2; a controller connected while
// both have one waits, and takes the place of the next one unplugged. Unplugging a controller lets
// go of whatever it held and changes no other player's controller.
class InputManager
{
public:
    static constexpr int MaxPlayers = 4;
    static constexpr int KeyCount = 101;
    // Players who can hold a controller, and controllers the window library can tell apart.
    static constexpr int ControllerPlayers = 2;
    static constexpr unsigned int MaxControllers = 8;

    // The game's: its window's events and its key scripts go here.
    static InputManager& getInstance();
    // One of its own, for the keys of a script played without a window.
    InputManager() = default;

    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    void bind(const std::string& action, int keyCode, int playerIndex);
    // Binds the stepped actions (SteppedAction.h) to their default keys: player 1's layout, player 2's.
    void bindSteppedActions();
    // A window event of the keyboard or a controller, handed to the handler below that takes it;
    // other events are no input's.
    void handleEvent(const sf::Event& event);
    void handleKeyEvent(int keyCode, bool isDown);
    void handleControllerConnected(unsigned int controller);
    void handleControllerDisconnected(unsigned int controller);
    void handleControllerButton(unsigned int controller, unsigned int button, bool isDown);
    // A d-pad or left stick axis, -100 to 100, right and down positive: tilted past half way it
    // presses the direction's virtual button.
    void handleControllerAxis(unsigned int controller, bool vertical, float position);
    void update();
    // Every key and button counts as let go, as when the window loses the focus: their releases go
    // to another window and would never come here.
    void releaseEverything();

    // The controller a player holds, if any.
    std::optional<unsigned int> getControllerOfPlayer(int playerIndex) const;

    int getKeyForAction(const std::string& action, int playerIndex) const;
    // Whether the action's key, or its button on the player's controller, is down.
    bool isKeyDown(const std::string& action, int playerIndex) const;
    bool isKeyPressed(const std::string& action, int playerIndex) const;
    bool isKeyReleased(const std::string& action, int playerIndex) const;

    // Online, the players' actions in the match (SteppedAction.h) are what both games agreed for
    // each step, not the keys: from begin to end, they answer from the masks given step by step.
    // Other actions (Escape, say) still answer from this game's keys.
    void beginSteppedActions();
    void stepActions(int playerIndex, std::uint32_t heldMask);
    void endSteppedActions();
    // The stepped actions held right now by the keys and controllers of this game's one online
    // player: both layouts of the keyboard and both controllers. An action without a binding is held
    // by no key here, not by the A key.
    std::uint32_t getLocallyHeldMask() const;

    // Forgets every binding and key state; lets tests start from a fresh instance.
    void reset();

private:
    using ControllerButtons = std::array<bool, ControllerButtonCount>;

    // What is down, and which controller each player holds, at one moment.
    struct InputFrame
    {
        std::array<bool, KeyCount> keys{};
        std::array<ControllerButtons, MaxControllers> buttons{};
        std::array<std::optional<unsigned int>, ControllerPlayers> controllers;
    };

    bool isActionDownIn(const InputFrame& frame, const std::string& action, int playerIndex) const;
    std::optional<int> findBoundKey(const std::string& action, int playerIndex) const;
    bool isButtonDownIn(const InputFrame& frame, const std::string& action, int playerIndex) const;
    // The stepped answer for the action, when it is one of the stepped actions.
    std::optional<bool> steppedAnswer(const std::string& action, int playerIndex, bool thisStep) const;
    std::optional<int> getControllerPlayer(unsigned int controller) const;
    // Gives free players the waiting controllers, player 1 first.
    void assignWaitingControllers();

    InputFrame m_lastFrame;
    InputFrame m_thisFrame;
    // As the events leave it, taken into this frame at each update.
    InputFrame m_events;
    std::array<std::unordered_map<std::string, int>, MaxPlayers> m_actionMaps;
    // Connected while both players had one, in the order they came.
    std::deque<unsigned int> m_waitingControllers;

    bool m_stepping = false;
    std::array<std::uint32_t, MaxPlayers> m_lastStep{};
    std::array<std::uint32_t, MaxPlayers> m_thisStep{};
};

} // namespace kestrel
