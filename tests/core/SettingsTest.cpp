/*
 * Tests how Settings reads, writes and locates its text file of "key = value" lines. Table-driven
 * tests write a file into a ScratchFolder, then load it while capturing the error stream. Each
 * row's loaded values and single message are compared with what it expects. A missing, empty,
 * oversized or unparsable file gives all the defaults, while one rejected line gives only that
 * line's default. Other tests save settings and load them back, and check that a save replaces the
 * whole file and leaves nothing else beside it. They also check that a failed save reports once,
 * and that defaultPath follows XDG_CONFIG_HOME and HOME.
 */
#include "core/Settings.h"

#include "support/OutputCapture.h"
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

using kestrel::KeyBindings;
using kestrel::Settings;
using kestrel::test::OutputCapture;
using kestrel::test::ScratchFolder;

namespace
{

// Starts from the defaults and changes only the window mode and the mute flag, so comparisons also
// cover every other field at its default.
Settings makeSettings(bool windowed, bool muted)
{
    Settings settings;
    settings.setWindowed(windowed);
    settings.setMuted(muted);
    return settings;
}

// Opened in binary so no newline translation alters the bytes compared. A file that cannot be
// opened reads as an empty string.
std::string readText(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// One row for the window, sound and level keys: the file to write, the values load must give and
// the one message it must print.
struct ReadCase
{
    std::string name;
    // The file's text; nothing for no file at all.
    std::optional<std::string> text;
    bool windowed;
    bool muted;
    // What the one message says after the file's name; empty for no message.
    std::string message;
    // How it ends: what the game does about it.
    std::string outcome = "; using the defaults (full screen, sound on)";
    // The chosen level; empty for the shipped one.
    std::string level = "";
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(SettingsRead, GivesTheFileOrTheDefaultsWithOneMessage)
{
    const ReadCase& c = GetParam();
    // A fresh ScratchFolder per row, so no row sees a file left by another.
    ScratchFolder folder;
    const std::filesystem::path file = folder.path() / "settings.ini";
    // Without text no file is written, which is how the Missing row reaches "does not exist yet".
    if (c.text)
        folder.write("settings.ini", *c.text);

    OutputCapture err;
    // load always returns Settings here, even for broken files; failures show only in the captured
    // message.
    const Settings settings = Settings::load(file);

    EXPECT_EQ(settings.isWindowed(), c.windowed);
    EXPECT_EQ(settings.isMuted(), c.muted);
    // An empty level string compares equal to a default-constructed path, which getLevel must
    // return when no level line is accepted.
    EXPECT_EQ(settings.getLevel(), std::filesystem::path(c.level));
    if (c.message.empty())
    {
        EXPECT_EQ(err.text(), "");
    }
    else
    {
        EXPECT_EQ(err.text(), "Settings: \"" + file.string() + "\" " + c.message + c.outcome + "\n");
    }
}

const std::string Bad = "window = windowed\nsound = off\n";
// Outcome text when only one line is rejected and every other line of the file is kept.
const std::string ThatLine = "; using the default for that line";

// OneKeyOnly shows a last line without a newline is read. In Garbage, non-printing bytes appear as
// '?' in the quoted text. LongValueIsShortened shows a 100-character value quoted as its first 40
// characters plus "...". TooLarge is refused by size alone, though its 5000 '#' characters would
// otherwise be one comment line. In ALevelSetTwice no level is kept and the outcome is the
// whole-file default.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsRead,
    ::testing::Values(
        ReadCase{"Windowed_Muted", "window = windowed\nsound = off\n", true, true, ""},
        ReadCase{"FullScreen_SoundOn", "window = fullscreen\nsound = on\n", false, false, ""},
        ReadCase{"CommentsBlanksSpacesAndCrlf", "# mine\r\n\r\n  window=windowed  \r\nsound\t=\ton\r\n", true,
                 false, ""},
        ReadCase{"OneKeyOnly", "sound = off", false, true, ""},
        ReadCase{"Missing", std::nullopt, false, false, "does not exist yet"},
        ReadCase{"Empty", "", false, false, "is empty"},
        ReadCase{"OnlyBlanks", " \n\t\n", false, false, "is empty"},
        ReadCase{"Garbage",
                 "\x7f"
                 "ELF\x01\x02\x03",
                 false, false, "line 1: expected \"key = value\", found \"?ELF???\""},
        // A line that cannot be read gives its own default; the others are kept.
        ReadCase{"UnknownKey", "window = windowed\nvolume = 11\n", true, false,
                 "line 2: unknown key \"volume\"", ThatLine},
        ReadCase{"WindowOutOfRange", "window = 2\nsound = off\n", false, true,
                 "line 1: window must be fullscreen or windowed, not \"2\"", ThatLine},
        ReadCase{"SoundOutOfRange", Bad + "sound = loud\n", true, false,
                 "line 3: sound must be on or off, not \"loud\"", ThatLine},
        ReadCase{"SetTwice", Bad + "window = fullscreen\n", false, true, "line 3: window is set twice",
                 ThatLine},
        ReadCase{"LongValueIsShortened", "window = " + std::string(100, 'x'), false, false,
                 "line 1: window must be fullscreen or windowed, not \"" + std::string(40, 'x') + "...\""},
        ReadCase{"TooLarge", std::string(5000, '#'), false, false, "is too large to be a settings file"},
        ReadCase{"ALevel", Bad + "level = /home/me/.local/share/wobbleton/levels/my tower.tmx\n", true, true,
                 "", "", "/home/me/.local/share/wobbleton/levels/my tower.tmx"},
        ReadCase{"ALevelWithoutAFile", Bad + "level =\n", true, true, "line 3: level must name a map file",
                 ThatLine},
        ReadCase{"ALevelSetTwice", "level = a.tmj\nlevel = b.tmx\n", false, false,
                 "line 2: level is set twice"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// The lines the options screen adds: volumes, the window's size and the players' keys.
struct LineCase
{
    std::string name;
    std::string text;
    // Applied to default Settings to build the value load must produce, so each row lists only
    // what differs from the defaults.
    std::function<void(Settings&)> expected;
    // The one message after the file's name; empty for none.
    std::string message;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsLines : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(SettingsLines, AreReadOrGiveTheirDefaultWithOneMessage)
{
    const LineCase& c = GetParam();
    ScratchFolder folder;
    // write returns the file's path as a string, used both to load it and to build the expected
    // message.
    const std::string file = folder.write("settings.ini", c.text);

    OutputCapture err;
    const Settings settings = Settings::load(file);

    Settings expected;
    c.expected(expected);
    // Settings are compared as a whole; on failure toText() prints the loaded values in file form
    // so the differing field is visible.
    EXPECT_EQ(settings, expected) << settings.toText();
    // Unlike ReadCase, each row's message already ends with its own outcome text.
    EXPECT_EQ(err.text(), c.message.empty() ? "" : "Settings: \"" + file + "\" " + c.message + "\n");
}

// Players are counted from 0 here: the file's "player 1" is player 0. The bindings are copied out,
// changed and set back.
void bindKey(Settings& settings, int player, std::size_t action, sf::Keyboard::Key key)
{
    KeyBindings bindings = settings.getKeyBindings();
    bindings.setKey({player, action}, key);
    settings.setKeyBindings(bindings);
}

// Action indices as bindKey uses them: the file's "pump" key is 0 and "let go" is 1, as the
// EveryLine row shows.
constexpr std::size_t Pump = 0;
constexpr std::size_t LetGo = 1;
// Outcome text when the whole file falls back, as in VolumeNotANumber, whose only line is
// rejected.
const std::string Defaults = "; using the defaults (full screen, sound on)";

// In SwappedKeysAreKept, player 1 takes L, the default of player 2 pump, in the line before player
// 2 pump moves to S, and both are accepted. DoubledWithAnotherDefault shows a key clashing with a
// binding still at its default is refused. ComputerStrength shows the value is read without regard
// to case and without spaces around "=". TwoBadLinesOneMessage reports the first bad line and
// counts the rest as "and 1 more".
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsLines,
    ::testing::Values(
        LineCase{"EveryLine",
                 "window = windowed\nsound = off\nwindow size = 1600 x 900\nmusic volume = 35\n"
                 "effects volume = 0\nplayer 1 pump = Left Shift\nplayer 1 let go = z\n"
                 "player 2 pump = Numpad 5\nplayer 2 let go = Right\n",
                 [](Settings& s)
                 {
                     s.setWindowed(true);
                     s.setMuted(true);
                     s.setWindowSize({1600, 900});
                     s.setMusicVolume(35);
                     s.setEffectsVolume(0);
                     bindKey(s, 0, Pump, sf::Keyboard::LShift);
                     bindKey(s, 0, LetGo, sf::Keyboard::Z);
                     bindKey(s, 1, Pump, sf::Keyboard::Numpad5);
                     bindKey(s, 1, LetGo, sf::Keyboard::Right);
                 },
                 ""},
        LineCase{"SwappedKeysAreKept", "player 1 pump = L\nplayer 2 pump = S\n",
                 [](Settings& s)
                 {
                     bindKey(s, 0, Pump, sf::Keyboard::L);
                     bindKey(s, 1, Pump, sf::Keyboard::S);
                 },
                 ""},
        LineCase{
            "VolumeOutOfRange", "music volume = 101\neffects volume = 40\n",
            [](Settings& s) { s.setEffectsVolume(40); },
            "line 1: music volume must be a whole number from 0 to 100, not \"101\"; using the default for "
            "that line"},
        LineCase{"VolumeNotANumber", "effects volume = -3\n", [](Settings&) {},
                 "line 1: effects volume must be a whole number from 0 to 100, not \"-3\"" + Defaults},
        LineCase{
            "WindowSizeTooSmall", "window size = 320x200\nwindow = windowed\n",
            [](Settings& s) { s.setWindowed(true); },
            "line 1: window size must be WIDTHxHEIGHT from 640x360 to 7680x4320, not \"320x200\"; using the "
            "default for that line"},
        LineCase{"UnknownKeyName", "player 1 pump = Shft\nplayer 2 pump = J\n",
                 [](Settings& s) { bindKey(s, 1, Pump, sf::Keyboard::J); },
                 "line 1: player 1 pump must be a key's name, not \"Shft\"; using the default for that line"},
        LineCase{"GameKey", "player 2 let go = Space\nsound = off\n", [](Settings& s) { s.setMuted(true); },
                 "line 1: player 2 let go cannot be Space, a key of the game's own; using the default for "
                 "that line"},
        LineCase{
            "DoubledKeyTheLaterLineGoesBack", "player 1 pump = J\nplayer 2 let go = J\n",
            [](Settings& s) { bindKey(s, 0, Pump, sf::Keyboard::J); },
            "line 2: player 2 let go cannot also be J, the key of player 1 pump; using the default for that "
            "line"},
        LineCase{
            "DoubledWithAnotherDefault", "sound = off\nplayer 1 let go = L\n",
            [](Settings& s) { s.setMuted(true); },
            "line 2: player 1 let go cannot also be L, the key of player 2 pump; using the default for that "
            "line"},
        LineCase{"KeySetTwice", "player 1 pump = J\nplayer 1 pump = H\nwindow = windowed\n",
                 [](Settings& s) { s.setWindowed(true); },
                 "line 2: player 1 pump is set twice; using the default for that line"},
        LineCase{"ComputerStrength", "computer=HARD\nsound = off\n",
                 [](Settings& s)
                 {
                     s.setComputerStrength(kestrel::ComputerStrength::Hard);
                     s.setMuted(true);
                 },
                 ""},
        LineCase{
            "ComputerUnknown", "computer = expert\nwindow = windowed\n",
            [](Settings& s) { s.setWindowed(true); },
            "line 1: computer must be easy, normal or hard, not \"expert\"; using the default for that line"},
        LineCase{"ComputerSetTwice", "computer = hard\ncomputer = easy\nwindow = windowed\n",
                 [](Settings& s) { s.setWindowed(true); },
                 "line 2: computer is set twice; using the default for that line"},
        LineCase{"TwoBadLinesOneMessage", "music volume = x\nwindow = windowed\nplayer 1 let go = Escape\n",
                 [](Settings& s) { s.setWindowed(true); },
                 "line 1: music volume must be a whole number from 0 to 100, not \"x\"; using the defaults "
                 "for that "
                 "line and 1 more"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(Settings, AFolderInPlaceOfTheFileGivesTheDefaults)
{
    ScratchFolder folder;
    // A folder takes the file's place, so the path exists but cannot be read as a file.
    std::filesystem::create_directories(folder.path() / "settings.ini");
    OutputCapture err;
    EXPECT_EQ(Settings::load(folder.path() / "settings.ini"), Settings());
    EXPECT_NE(err.text().find("is not a regular file"), std::string::npos) << err.text();
}

TEST(Settings, SavedSettingsReadBackAndNoTemporaryFileStays)
{
    ScratchFolder folder;
    // Neither folder exists yet, so save must create the whole chain of parents.
    const std::filesystem::path file = folder.path() / "deep" / "wobbleton" / "settings.ini";
    Settings chosen = makeSettings(true, false);
    chosen.setWindowSize({1920, 1080});
    chosen.setMusicVolume(0);
    chosen.setEffectsVolume(55);
    bindKey(chosen, 0, LetGo, sf::Keyboard::Backslash);
    bindKey(chosen, 1, Pump, sf::Keyboard::RControl);
    chosen.setComputerStrength(kestrel::ComputerStrength::Hard);
    Settings easy = makeSettings(false, true);
    easy.setComputerStrength(kestrel::ComputerStrength::Easy);
    // Each save writes over the previous file; loading back an equal value shows toText and load
    // agree on every field set.
    for (const Settings& settings : {makeSettings(true, true), easy, chosen})
    {
        OutputCapture err;
        ASSERT_TRUE(settings.save(file));
        EXPECT_EQ(Settings::load(file), settings);
        EXPECT_EQ(err.text(), "");
    }
    // The folder must hold settings.ini and nothing else, so no other file written during the
    // three saves is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(Settings, SavingReplacesTheWholeFile)
{
    ScratchFolder folder;
    // The old file is longer than the new text, so any leftover tail would show in the comparison.
    const std::string file =
        folder.write("settings.ini", "# a long comment\n" + std::string(1000, '#') + "\n");
    ASSERT_TRUE(makeSettings(true, false).save(file));
    EXPECT_EQ(readText(file), makeSettings(true, false).toText());
}

TEST(Settings, AFolderThatCannotBeWrittenGivesOneMessageAndKeepsWhatWasThere)
{
    // A file where the folder should be: no one, not even root, can make the folder.
    ScratchFolder folder;
    // A regular file named like the expected parent folder blocks the folder's creation.
    folder.write("wobbleton", "not a folder");
    const std::filesystem::path file = folder.path() / "wobbleton" / "settings.ini";
    OutputCapture err;
    EXPECT_FALSE(makeSettings(true, true).save(file));
    EXPECT_EQ(err.lines().size(), 1u) << err.text();
    // rfind at position 0 tests only the prefix; the reason after the colon comes from the system
    // and is not compared.
    EXPECT_EQ(err.text().rfind("Settings: cannot write \"" + file.string() + "\": ", 0), 0u) << err.text();
    // A failed save leaves the blocking file's bytes as they were.
    EXPECT_EQ(readText(folder.path() / "wobbleton"), "not a folder");

    err.clear();
    // An empty path also fails with exactly one message.
    EXPECT_FALSE(makeSettings(true, true).save({}));
    EXPECT_EQ(err.lines().size(), 1u) << err.text();
}

struct PathCase
{
    std::string name;
    // A null pointer means the variable is unset for the row, not set to an empty string.
    const char* xdgConfigHome;
    const char* home;
    std::string expected;
};

void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsPath : public ::testing::TestWithParam<PathCase>
{
protected:
    // The run's own values are kept so TearDown can restore them; a variable that was unset leaves
    // saved empty and is unset again.
    void SetUp() override
    {
        saveVariable("XDG_CONFIG_HOME", m_xdg);
        saveVariable("HOME", m_home);
    }
    void TearDown() override
    {
        restoreVariable("XDG_CONFIG_HOME", m_xdg);
        restoreVariable("HOME", m_home);
    }

    static void setVariable(const char* name, const char* value)
    {
        // setenv with a last argument of 1 replaces any existing value; a null value unsets the
        // variable instead.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

private:
    static void saveVariable(const char* name, std::optional<std::string>& saved)
    {
        if (const char* value = std::getenv(name))
            saved = value;
    }
    static void restoreVariable(const char* name, const std::optional<std::string>& saved)
    {
        setVariable(name, saved ? saved->c_str() : nullptr);
    }

    std::optional<std::string> m_xdg;
    std::optional<std::string> m_home;
};

TEST_P(SettingsPath, FollowsTheXdgRules)
{
    const PathCase& c = GetParam();
    setVariable("XDG_CONFIG_HOME", c.xdgConfigHome);
    setVariable("HOME", c.home);
    // defaultPath reads the environment at call time, after the row's variables are in place.
    EXPECT_EQ(Settings::defaultPath(), std::filesystem::path(c.expected));
}

// A relative or empty XDG_CONFIG_HOME is treated as absent, falling back to HOME/.config. With
// neither variable usable, defaultPath is an empty path.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsPath,
    ::testing::Values(PathCase{"XdgConfigHome", "/cfg", "/home/p", "/cfg/wobbleton/settings.ini"},
                      PathCase{"HomeOnly", nullptr, "/home/p", "/home/p/.config/wobbleton/settings.ini"},
                      PathCase{"RelativeXdgIsIgnored", "cfg", "/home/p",
                               "/home/p/.config/wobbleton/settings.ini"},
                      PathCase{"EmptyXdgIsIgnored", "", "/home/p", "/home/p/.config/wobbleton/settings.ini"},
                      PathCase{"Neither", nullptr, nullptr, ""}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

} // namespace
