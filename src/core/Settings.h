#pragma once

#include <filesystem>
#include <string>

namespace kestrel
{

// What a player chose that the next start keeps: the window mode, mute and the level. Kept in a
// small text file of "key = value" lines:
//
//     window = fullscreen      (or windowed)
//     sound = on               (or off)
//     level = ../assets/levels/tower.tmx   (only when a level other than the shipped one was chosen)
//
// Blank lines and lines starting with '#' are skipped.
class Settings
{
public:
    bool isWindowed() const { return m_windowed; }
    void setWindowed(bool windowed) { m_windowed = windowed; }
    bool isMuted() const { return m_muted; }
    void setMuted(bool muted) { m_muted = muted; }
    // The chosen level's map file; empty for the shipped level.
    const std::filesystem::path& getLevel() const { return m_level; }
    void setLevel(const std::filesystem::path& level) { m_level = level; }

    bool operator==(const Settings& other) const;
    bool operator!=(const Settings& other) const { return !(*this == other); }

    // "$XDG_CONFIG_HOME/wobbleton/settings.ini", else "$HOME/.config/wobbleton/settings.ini"; empty
    // when neither variable is set (to an absolute path, as the XDG rules ask).
    static std::filesystem::path defaultPath();

    // The settings in the file. A file that is missing, empty, unreadable or garbled, or that has an
    // unknown key or a value out of range, gives the defaults (full screen, sound on) and one message
    // on the error stream naming the file and what is wrong.
    static Settings load(const std::filesystem::path& file);

    // Writes a temporary file beside the file, then renames it over the file, so that a crash never
    // leaves half a file. Creates the folder. False, with one message, when it cannot.
    bool save(const std::filesystem::path& file) const;

    // The file's text.
    std::string toText() const;

private:
    bool m_windowed = false;
    bool m_muted = false;
    std::filesystem::path m_level;
};

} // namespace kestrel
