#pragma once

#include "core/ComputerStrength.h"
#include "input/KeyBindings.h"

#include <SFML/System/Vector2.hpp>
#include <filesystem>
#include <string>

namespace kestrel
{

// What a player chose that the next start keeps: the window, the sound and the keys. Kept in a
// small text file of "key = value" lines:
//
//     window = fullscreen      (or windowed)
//     sound = on               (or off: mutes everything, whatever the volumes)
//     window size = 1280x720   (the window's size when windowed)
//     music volume = 100       (0 to 100, the music and the ambience)
//     effects volume = 100     (0 to 100)
//     player 1 pump = S        (a key's name, as input/KeyNames gives it; also "player 1 let go",
//     ...                       "player 2 pump", "player 2 let go")
//     level = ../assets/levels/tower.tmx   (only when a level other than the shipped one was chosen)
//
// Blank lines and lines starting with '#' are skipped.
class Settings
{
public:
    static constexpr int MaxVolume = 100;
    static constexpr unsigned int DefaultWindowWidth = 1280;
    static constexpr unsigned int DefaultWindowHeight = 720;
    static constexpr unsigned int MinWindowWidth = 640;
    static constexpr unsigned int MinWindowHeight = 360;
    static constexpr unsigned int MaxWindowWidth = 7680;
    static constexpr unsigned int MaxWindowHeight = 4320;

    bool isWindowed() const { return m_windowed; }
    void setWindowed(bool windowed) { m_windowed = windowed; }
    bool isMuted() const { return m_muted; }
    void setMuted(bool muted) { m_muted = muted; }
    ComputerStrength getComputerStrength() const { return m_computerStrength; }
    void setComputerStrength(ComputerStrength strength) { m_computerStrength = strength; }
    // The chosen level's map file; empty for the shipped level.
    const std::filesystem::path& getLevel() const { return m_level; }
    void setLevel(const std::filesystem::path& level) { m_level = level; }
    // Brought inside the range above.
    sf::Vector2u getWindowSize() const { return m_windowSize; }
    void setWindowSize(sf::Vector2u size);
    // 0 to MaxVolume; other numbers are brought inside.
    int getMusicVolume() const { return m_musicVolume; }
    void setMusicVolume(int volume);
    int getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(int volume);
    const KeyBindings& getKeyBindings() const { return m_keyBindings; }
    void setKeyBindings(const KeyBindings& bindings) { m_keyBindings = bindings; }

    bool operator==(const Settings& other) const;
    bool operator!=(const Settings& other) const { return !(*this == other); }

    // "$XDG_CONFIG_HOME/wobbleton/settings.ini", else "$HOME/.config/wobbleton/settings.ini"; empty
    // when neither variable is set (to an absolute path, as the XDG rules ask).
    static std::filesystem::path defaultPath();

    // The settings in the file. A file that is missing, empty, unreadable or too large gives the
    // defaults (full screen, sound on, the volumes full, the table's keys) and one message on the
    // error stream naming the file and what is wrong. A line that cannot be read (not "key =
    // value", an unknown key, a value out of range, a key set twice, or a player's key that is
    // unknown, a game key or already another binding's) gives its setting's default; the other
    // lines are kept, and one message names the first such line.
    static Settings load(const std::filesystem::path& file);

    // Writes a temporary file beside the file, then renames it over the file, so that a crash never
    // leaves half a file. Creates the folder. False, with one message, when it cannot.
    bool save(const std::filesystem::path& file) const;

    // The file's text.
    std::string toText() const;

private:
    bool m_windowed = false;
    bool m_muted = false;
    ComputerStrength m_computerStrength = ComputerStrength::Normal;
    std::filesystem::path m_level;
    sf::Vector2u m_windowSize{DefaultWindowWidth, DefaultWindowHeight};
    int m_musicVolume = MaxVolume;
    int m_effectsVolume = MaxVolume;
    KeyBindings m_keyBindings;
};

} // namespace kestrel
