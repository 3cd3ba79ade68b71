#include "core/Settings.h"

#include "base/ShortText.h"
#include "core/Report.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace kestrel
{
namespace
{

namespace fs = std::filesystem;

// A settings file holds two short lines; anything far bigger is not one.
constexpr std::uintmax_t MaxFileBytes = 4096;

const char* const DefaultsNote = "; using the defaults (full screen, sound on)";

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Reads "key = value" lines into settings; the first problem found, or empty.
std::string parse(const std::string& text, Settings& settings)
{
    if (trimmed(text).empty())
        return "is empty";

    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool sawWindow = false;
    bool sawSound = false;
    bool sawLevel = false;
    while (std::getline(lines, line))
    {
        ++number;
        line = trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            return where + "expected \"key = value\", found " + quotedShortText(line);
        const std::string key = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        if (key == "window")
        {
            if (value != "fullscreen" && value != "windowed")
                return where + "window must be fullscreen or windowed, not " + quotedShortText(value);
            if (sawWindow)
                return where + "window is set twice";
            settings.setWindowed(value == "windowed");
            sawWindow = true;
        }
        else if (key == "sound")
        {
            if (value != "on" && value != "off")
                return where + "sound must be on or off, not " + quotedShortText(value);
            if (sawSound)
                return where + "sound is set twice";
            settings.setMuted(value == "off");
            sawSound = true;
        }
        else if (key == "level")
        {
            if (value.empty())
                return where + "level must name a map file";
            if (sawLevel)
                return where + "level is set twice";
            settings.setLevel(value);
            sawLevel = true;
        }
        else
        {
            return where + "unknown key " + quotedShortText(key);
        }
    }
    return "";
}

fs::path configFolder()
{
    const char* xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
    if (xdgConfigHome != nullptr && fs::path(xdgConfigHome).is_absolute())
        return xdgConfigHome;
    const char* home = std::getenv("HOME");
    if (home != nullptr && fs::path(home).is_absolute())
        return fs::path(home) / ".config";
    return {};
}

bool writeDurably(const fs::path& file, const std::string& text)
{
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    std::size_t written = 0;
    while (written < text.size())
    {
        const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    const bool synced = written == text.size() && ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

} // namespace

bool Settings::operator==(const Settings& other) const
{
    return m_windowed == other.m_windowed && m_muted == other.m_muted && m_level == other.m_level;
}

fs::path Settings::defaultPath()
{
    const fs::path folder = configFolder();
    if (folder.empty())
        return {};
    return folder / "wobbleton" / "settings.ini";
}

Settings Settings::load(const fs::path& file)
{
    const auto refuse = [&file](const std::string& problem)
    {
        Report::errorStreamLine("Settings: \"", file.string(), "\" ", problem, DefaultsNote);
        return Settings();
    };

    if (file.empty())
    {
        Report::errorStreamLine("Settings: no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)",
                                DefaultsNote);
        return Settings();
    }
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status))
        return refuse("does not exist yet");
    if (!fs::is_regular_file(status))
        return refuse("is not a regular file");
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > MaxFileBytes)
        return refuse(error ? "could not be read" : "is too large to be a settings file");

    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream)
        return refuse("could not be read");

    Settings settings;
    const std::string problem = parse(text.str(), settings);
    if (!problem.empty())
        return refuse(problem);
    return settings;
}

std::string Settings::toText() const
{
    return std::string("# Wobbleton's settings, written by the game.\n") +
           "window = " + (m_windowed ? "windowed" : "fullscreen") + "\n" +
           "sound = " + (m_muted ? "off" : "on") + "\n" +
           (m_level.empty() ? std::string() : "level = " + m_level.string() + "\n");
}

bool Settings::save(const fs::path& file) const
{
    const auto fail = [&file](const std::string& problem)
    {
        Report::errorStreamLine("Settings: cannot write \"", file.string(), "\": ", problem);
        return false;
    };
    if (file.empty())
        return fail("no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)");

    std::error_code error;
    if (file.has_parent_path())
    {
        fs::create_directories(file.parent_path(), error);
        if (error)
            return fail(error.message());
    }

    // The temporary file sits in the same folder, so the rename never crosses file systems; it is on
    // disk before the rename, so the file is always the old text or the new one.
    const fs::path temporary = file.string() + ".tmp" + std::to_string(::getpid());
    if (!writeDurably(temporary, toText()))
    {
        fs::remove(temporary, error);
        return fail("the temporary file \"" + temporary.string() + "\" could not be written");
    }
    fs::rename(temporary, file, error);
    if (error)
    {
        const std::string reason = error.message();
        fs::remove(temporary, error);
        return fail(reason);
    }
    return true;
}

} // namespace kestrel
