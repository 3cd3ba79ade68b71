#pragma once

#include <array>
#include <string>
#include <unordered_map>

namespace kestrel
{

// Maps named actions to keys per player and keeps the key states of this frame and the last,
// so that a press or a release is seen in exactly one frame. It never reads the keyboard itself:
// the game feeds it the window's key events.
class InputManager
{
public:
    static constexpr int MaxPlayers = 4;
    static constexpr int KeyCount = 101;

    static InputManager& getInstance();

    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    void bind(const std::string& action, int keyCode, int playerIndex);
    void handleKeyEvent(int keyCode, bool isDown);
    void update();

    int getKeyForAction(const std::string& action, int playerIndex) const;
    bool isKeyDown(const std::string& action, int playerIndex) const;
    bool isKeyPressed(const std::string& action, int playerIndex) const;
    bool isKeyReleased(const std::string& action, int playerIndex) const;

    // Forgets every binding and key state; lets tests start from a fresh instance.
    void reset();

private:
    InputManager() = default;

    std::array<bool, KeyCount> m_lastFrameKeys{};
    std::array<bool, KeyCount> m_thisFrameKeys{};
    std::array<bool, KeyCount> m_eventKeys{};
    std::array<std::unordered_map<std::string, int>, MaxPlayers> m_actionMaps;
};

} // namespace kestrel
