/*
 * Reads and writes the player's settings file. load first checks the file as a whole (path, kind,
 * size, emptiness), then parse walks its lines and looks each key up in the table that
 * settingLines builds. Each table entry pairs a read function, which sets its value or returns a
 * problem text, with a reset that puts that one setting back to its default. Once every line is
 * read, undoubleKeys settles bindings that share a key, and load reports only the first problem by
 * line. toText writes the same format back, and save writes it to a temporary file with
 * writeDurably, then renames it over the real one.
 */
#include "core/Settings.h"

#include "base/ShortText.h"
#include "core/Report.h"
#include "input/KeyNames.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace kestrel
{
namespace
{

namespace fs = std::filesystem;

// A settings file holds a few short lines; anything far bigger is not one.
constexpr std::uintmax_t MaxFileBytes = 4096;

// Ends every message that falls back to all defaults; load also uses it when lines failed but
// nothing differs from a default Settings.
const char* const DefaultsNote = "; using the defaults (full screen, sound on)";

// Strips spaces, tabs, carriage returns and newlines from both ends, so "  1280 \r" gives "1280";
// all-blank text gives an empty string.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Takes plain digits only, so signs, inner spaces and decimal points fail. At most nine digits
// keeps std::stoi inside int, so it cannot throw here. Leading zeros pass: "0100" in 0 to 100
// gives 100.
std::optional<int> wholeNumber(const std::string& text, int lowest, int highest)
{
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    const int number = std::stoi(text);
    if (number < lowest || number > highest)
        return std::nullopt;
    return number;
}

// slot.player counts from 0 and the file counts from 1, so player 0's slot is written "player 1"
// followed by the action's label.
std::string bindingKeyOf(KeyBindings::Slot slot)
{
    return "player " + std::to_string(slot.player + 1) + " " + SteppedActions[slot.action].label;
}

// One kind of line: its key, how its value is read, and how its setting goes back to the default.
struct SettingLine
{
    std::string key;
    // The problem with the value, or empty once it is in the settings.
    std::function<std::string(const std::string& value, Settings& settings)> read;
    // Runs when read reports a problem or the key repeats, so a refused line leaves its setting at
    // the default and not at whatever read had set.
    std::function<void(Settings& settings)> reset;
};

// A line of one of two words, the second setting the flag.
SettingLine twoWordLine(const std::string& key, const std::string& first, const std::string& second,
                        void (Settings::*set)(bool))
{
    // Only the two exact words pass, and case matters. The second word sets the flag true and
    // reset sets it false, so the first word is the default; for sound, "off" sets muted.
    return {key,
            [key, first, second, set](const std::string& value, Settings& settings)
            {
                if (value != first && value != second)
                    return key + " must be " + first + " or " + second + ", not " + quotedShortText(value);
                (settings.*set)(value == second);
                return std::string();
            },
            [set](Settings& settings)
            {
                (settings.*set)(false);
            }};
}

// The range is 0 to MaxVolume, so "-5" or "100.0" is refused rather than clamped; reset restores
// full volume.
SettingLine volumeLine(const std::string& key, void (Settings::*set)(int))
{
    return {key,
            [key, set](const std::string& value, Settings& settings)
            {
                const std::optional<int> volume = wholeNumber(value, 0, Settings::MaxVolume);
                if (!volume)
                    return key + " must be a whole number from 0 to 100, not " + quotedShortText(value);
                (settings.*set)(*volume);
                return std::string();
            },
            [set](Settings& settings)
            {
                (settings.*set)(Settings::MaxVolume);
            }};
}

// The value must be a name keyNamed knows and a key findGameKey does not claim. The bindings are
// copied, changed and set back because Settings only hands out a const reference. A key shared
// with another slot is settled later, by undoubleKeys.
SettingLine bindingLine(KeyBindings::Slot slot)
{
    const std::string key = bindingKeyOf(slot);
    return {key,
            [key, slot](const std::string& value, Settings& settings)
            {
                const std::optional<sf::Keyboard::Key> bound = keyNamed(value);
                if (!bound)
                    return key + " must be a key's name, not " + quotedShortText(value);
                if (KeyBindings::findGameKey(*bound))
                    return key + " cannot be " + std::string(keyName(*bound)) + ", a key of the game's own";
                KeyBindings bindings = settings.getKeyBindings();
                bindings.setKey(slot, *bound);
                settings.setKeyBindings(bindings);
                return std::string();
            },
            [slot](Settings& settings)
            {
                KeyBindings bindings = settings.getKeyBindings();
                bindings.setKey(slot, KeyBindings::getDefaultKey(slot));
                settings.setKeyBindings(bindings);
            }};
}

std::vector<SettingLine> settingLines()
{
    std::vector<SettingLine> lines = {
        // The first word is the default.
        twoWordLine("window", "fullscreen", "windowed", &Settings::setWindowed),
        twoWordLine("sound", "on", "off", &Settings::setMuted),
        {"window size",
         [](const std::string& value, Settings& settings)
         {
             // Splits at the first 'x' and trims each side, so " 1920 x 1080 " reads as 1920 by
             // 1080. An upper-case X fails both sides, and a second x fails the height's digit
             // check.
             const auto cross = value.find('x');
             const std::optional<int> width =
                 cross == std::string::npos ? std::nullopt
                                            : wholeNumber(trimmed(value.substr(0, cross)),
                                                          Settings::MinWindowWidth, Settings::MaxWindowWidth);
             const std::optional<int> height =
                 cross == std::string::npos
                     ? std::nullopt
                     : wholeNumber(trimmed(value.substr(cross + 1)), Settings::MinWindowHeight,
                                   Settings::MaxWindowHeight);
             // Out-of-range sizes are refused here, not clamped as setWindowSize would: 320x200
             // becomes a problem line and falls back to 1280x720.
             if (!width || !height)
                 return "window size must be WIDTHxHEIGHT from 640x360 to 7680x4320, not " +
                        quotedShortText(value);
             settings.setWindowSize(
                 sf::Vector2u(static_cast<unsigned int>(*width), static_cast<unsigned int>(*height)));
             return std::string();
         },
         [](Settings& settings)
         {
             settings.setWindowSize({Settings::DefaultWindowWidth, Settings::DefaultWindowHeight});
         }},
        volumeLine("music volume", &Settings::setMusicVolume),
        volumeLine("effects volume", &Settings::setEffectsVolume),
        {"computer",
         [](const std::string& value, Settings& settings)
         {
             const auto strength = computerStrengthFromString(value);
             if (!strength)
                 return "computer must be easy, normal or hard, not " + quotedShortText(value);
             settings.setComputerStrength(*strength);
             return std::string();
         },
         [](Settings& settings)
         {
             settings.setComputerStrength(ComputerStrength::Normal);
         }},
        {"level",
         [](const std::string& value, Settings& settings)
         {
             // Any non-empty text is taken as the path; whether the map file exists is not checked
             // here.
             if (value.empty())
                 return std::string("level must name a map file");
             settings.setLevel(value);
             return std::string();
         },
         [](Settings& settings)
         {
             settings.setLevel({});
         }},
    };
    // One line per binding slot, in allSlots order, after the fixed settings.
    for (const KeyBindings::Slot slot : KeyBindings::allSlots())
        lines.push_back(bindingLine(slot));
    return lines;
}

// Line numbers count from 1, with blank and comment lines included.
struct LineProblem
{
    int line;
    std::string text;
};

// Two slots with one key, if any.
std::optional<std::pair<KeyBindings::Slot, KeyBindings::Slot>> findDoubledKey(const KeyBindings& bindings)
{
    // Checks every pair once, in slot order, and returns the first pair found.
    const auto slots = KeyBindings::allSlots();
    for (std::size_t first = 0; first < slots.size(); ++first)
    {
        for (std::size_t second = first + 1; second < slots.size(); ++second)
        {
            if (bindings.getKey(slots[first]) == bindings.getKey(slots[second]))
                return std::make_pair(slots[first], slots[second]);
        }
    }
    return std::nullopt;
}

// Two bindings read from the file with one key: the one read last goes back to its default, until
// no key is doubled (the defaults never share one).
void undoubleKeys(Settings& settings, std::map<std::string, int>& bindingLineNumbers,
                  std::vector<LineProblem>& problems)
{
    KeyBindings bindings = settings.getKeyBindings();
    while (const auto doubled = findDoubledKey(bindings))
    {
        const auto [first, second] = *doubled;
        const bool secondIsLater =
            bindingLineNumbers[bindingKeyOf(second)] >= bindingLineNumbers[bindingKeyOf(first)];
        const KeyBindings::Slot later = secondIsLater ? second : first;
        const KeyBindings::Slot kept = secondIsLater ? first : second;
        problems.push_back(
            {bindingLineNumbers[bindingKeyOf(later)], bindingKeyOf(later) + " cannot also be " +
                                                          std::string(keyName(bindings.getKey(later))) +
                                                          ", the key of " + bindingKeyOf(kept)});
        bindings.setKey(later, KeyBindings::getDefaultKey(later));
        bindingLineNumbers[bindingKeyOf(later)] = 0;
    }
    settings.setKeyBindings(bindings);
}

// Reads "key = value" lines into settings; what could not be read, by line.
std::vector<LineProblem> parse(const std::string& text, Settings& settings)
{
    const std::vector<SettingLine> known = settingLines();
    std::vector<LineProblem> problems;
    // Holds every key met, refused or not, so a repeat is caught even when the first line was
    // refused.
    std::set<std::string> seen;
    // The line of each key's last accepted line, or 0 once it failed; undoubleKeys reads the
    // binding keys' entries.
    std::map<std::string, int> bindingLineNumbers;

    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        line = trimmed(line);
        // Only whole-line comments are skipped: a '#' after a value stays part of that value.
        if (line.empty() || line[0] == '#')
            continue;
        // The split is at the first '=', so the value may itself contain '='.
        const auto equals = line.find('=');
        if (equals == std::string::npos)
        {
            problems.push_back({number, "expected \"key = value\", found " + quotedShortText(line)});
            continue;
        }
        const std::string key = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        const auto kind = std::find_if(known.begin(), known.end(),
                                       [&key](const SettingLine& candidate) { return candidate.key == key; });
        if (kind == known.end())
        {
            problems.push_back({number, "unknown key " + quotedShortText(key)});
            continue;
        }
        // read is applied before the repeat check and the reset below undoes it, so a key given
        // twice ends at its default and the first line's value is lost too.
        std::string problem = kind->read(value, settings);
        if (problem.empty() && seen.count(key))
            problem = key + " is set twice";
        seen.insert(key);
        if (!problem.empty())
        {
            kind->reset(settings);
            problems.push_back({number, problem});
        }
        bindingLineNumbers[key] = problem.empty() ? number : 0;
    }
    // Runs after every line, so a binding can clash with one read later in the file.
    undoubleKeys(settings, bindingLineNumbers, problems);
    // Doubled-key problems are appended last, so sorting puts them in line order; stability keeps
    // same-line problems in the order found.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const LineProblem& a, const LineProblem& b) { return a.line < b.line; });
    return problems;
}

// An absolute XDG_CONFIG_HOME wins; otherwise an absolute HOME gives HOME/.config; an empty path
// means neither is usable.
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

// Writes until every byte is out, retrying calls a signal cuts short (EINTR) and continuing after
// partial writes, and stops on any other failure or a zero-byte write. fsync runs only after a
// full write; the result is true only when the write, fsync and close all succeeded.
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

// Each axis is clamped on its own: 100x5000 becomes 640x4320.
void Settings::setWindowSize(sf::Vector2u size)
{
    m_windowSize = {std::clamp(size.x, MinWindowWidth, MaxWindowWidth),
                    std::clamp(size.y, MinWindowHeight, MaxWindowHeight)};
}

// Clamped, not refused: 150 becomes 100 and -3 becomes 0.
void Settings::setMusicVolume(int volume)
{
    m_musicVolume = std::clamp(volume, 0, MaxVolume);
}

void Settings::setEffectsVolume(int volume)
{
    m_effectsVolume = std::clamp(volume, 0, MaxVolume);
}

// load uses this to tell whether anything from the file survived.
bool Settings::operator==(const Settings& other) const
{
    return m_windowed == other.m_windowed && m_muted == other.m_muted && m_windowSize == other.m_windowSize &&
           m_musicVolume == other.m_musicVolume && m_effectsVolume == other.m_effectsVolume &&
           m_keyBindings == other.m_keyBindings && m_level == other.m_level &&
           m_computerStrength == other.m_computerStrength;
}

// With XDG_CONFIG_HOME=/cfg this gives /cfg/wobbleton/settings.ini; an empty result is passed on,
// and load and save report it.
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
    // Size is checked before reading, so at most 4096 bytes are read; a 5000-byte file is refused
    // whole.
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > MaxFileBytes)
        return refuse(error ? "could not be read" : "is too large to be a settings file");

    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream)
        return refuse("could not be read");

    // A file of only whitespace counts as empty; one of only '#' lines does not, and loads as
    // silent defaults.
    if (trimmed(text.str()).empty())
        return refuse("is empty");
    Settings settings;
    const std::vector<LineProblem> problems = parse(text.str(), settings);
    // Only the first problem is reported, with a count of the rest: three problems with something
    // kept give "; using the defaults for that line and 2 more".
    if (!problems.empty())
    {
        const LineProblem& first = problems.front();
        // Where nothing was kept, the message says so as it always has.
        const std::string outcome =
            settings == Settings() ? DefaultsNote
            : problems.size() == 1
                ? "; using the default for that line"
                : "; using the defaults for that line and " + std::to_string(problems.size() - 1) + " more";
        Report::errorStreamLine("Settings: \"", file.string(), "\" line ", first.line, ": ", first.text,
                                outcome);
    }
    return settings;
}

// Values are written in the forms the read functions accept: the flag's word, WIDTHxHEIGHT, plain
// numbers and keyName's names. The level line is left out when the path is empty.
std::string Settings::toText() const
{
    std::string text =
        std::string("# Wobbleton's settings, written by the game.\n") +
        "window = " + (m_windowed ? "windowed" : "fullscreen") + "\n" +
        "sound = " + (m_muted ? "off" : "on") + "\n" + "window size = " + std::to_string(m_windowSize.x) +
        "x" + std::to_string(m_windowSize.y) + "\n" + "music volume = " + std::to_string(m_musicVolume) +
        "\n" + "effects volume = " + std::to_string(m_effectsVolume) + "\n";
    for (const KeyBindings::Slot slot : KeyBindings::allSlots())
        text += bindingKeyOf(slot) + " = " + std::string(keyName(m_keyBindings.getKey(slot))) + "\n";
    text += std::string("computer = ") + toLowerCaseName(m_computerStrength) + "\n";
    if (!m_level.empty())
        text += "level = " + m_level.string() + "\n";
    return text;
}

// A path with no folder part is written in the current directory.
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
        // The message is taken first because remove reuses error and would overwrite it.
        const std::string reason = error.message();
        fs::remove(temporary, error);
        return fail(reason);
    }
    return true;
}

} // namespace kestrel
