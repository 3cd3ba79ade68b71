#include "core/Settings.h"

#include "support/OutputCapture.h"
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

using kestrel::Settings;
using kestrel::test::OutputCapture;
using kestrel::test::ScratchFolder;

namespace
{

Settings makeSettings(bool windowed, bool muted)
{
    Settings settings;
    settings.setWindowed(windowed);
    settings.setMuted(muted);
    return settings;
}

std::string readText(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

struct ReadCase
{
    std::string name;
    // The file's text; nothing for no file at all.
    std::optional<std::string> text;
    bool windowed;
    bool muted;
    // What the one message says after the file's name; empty for no message.
    std::string message;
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
    ScratchFolder folder;
    const std::filesystem::path file = folder.path() / "settings.ini";
    if (c.text)
        folder.write("settings.ini", *c.text);

    OutputCapture err;
    const Settings settings = Settings::load(file);

    EXPECT_EQ(settings.isWindowed(), c.windowed);
    EXPECT_EQ(settings.isMuted(), c.muted);
    EXPECT_EQ(settings.getLevel(), std::filesystem::path(c.level));
    if (c.message.empty())
    {
        EXPECT_EQ(err.text(), "");
    }
    else
    {
        EXPECT_EQ(err.text(), "Settings: \"" + file.string() + "\" " + c.message +
                                  "; using the defaults (full screen, sound on)\n");
    }
}

const std::string Bad = "window = windowed\nsound = off\n";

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
        ReadCase{"UnknownKey", "window = windowed\nvolume = 11\n", false, false,
                 "line 2: unknown key \"volume\""},
        ReadCase{"WindowOutOfRange", "window = 2\nsound = off\n", false, false,
                 "line 1: window must be fullscreen or windowed, not \"2\""},
        ReadCase{"SoundOutOfRange", Bad + "sound = loud\n", false, false,
                 "line 3: sound must be on or off, not \"loud\""},
        ReadCase{"SetTwice", Bad + "window = fullscreen\n", false, false, "line 3: window is set twice"},
        ReadCase{"LongValueIsShortened", "window = " + std::string(100, 'x'), false, false,
                 "line 1: window must be fullscreen or windowed, not \"" + std::string(40, 'x') + "...\""},
        ReadCase{"TooLarge", std::string(5000, '#'), false, false, "is too large to be a settings file"},
        ReadCase{"ALevel", Bad + "level = /home/me/.local/share/wobbleton/levels/my tower.tmx\n", true, true,
                 "", "/home/me/.local/share/wobbleton/levels/my tower.tmx"},
        ReadCase{"ALevelWithoutAFile", Bad + "level =\n", false, false, "line 3: level must name a map file"},
        ReadCase{"ALevelSetTwice", "level = a.tmj\nlevel = b.tmx\n", false, false,
                 "line 2: level is set twice"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(Settings, AFolderInPlaceOfTheFileGivesTheDefaults)
{
    ScratchFolder folder;
    std::filesystem::create_directories(folder.path() / "settings.ini");
    OutputCapture err;
    EXPECT_EQ(Settings::load(folder.path() / "settings.ini"), Settings());
    EXPECT_NE(err.text().find("is not a regular file"), std::string::npos) << err.text();
}

TEST(Settings, SavedSettingsReadBackAndNoTemporaryFileStays)
{
    ScratchFolder folder;
    const std::filesystem::path file = folder.path() / "deep" / "wobbleton" / "settings.ini";
    Settings withLevel = makeSettings(false, false);
    withLevel.setLevel("../assets/levels/second.tmx");
    for (const Settings& settings :
         {makeSettings(true, true), makeSettings(false, true), makeSettings(true, false), withLevel})
    {
        OutputCapture err;
        ASSERT_TRUE(settings.save(file));
        EXPECT_EQ(Settings::load(file), settings);
        EXPECT_EQ(err.text(), "");
    }
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(Settings, SavingReplacesTheWholeFile)
{
    ScratchFolder folder;
    const std::string file =
        folder.write("settings.ini", "# a long comment\n" + std::string(1000, '#') + "\n");
    ASSERT_TRUE(makeSettings(true, false).save(file));
    EXPECT_EQ(readText(file), makeSettings(true, false).toText());
}

TEST(Settings, AFolderThatCannotBeWrittenGivesOneMessageAndKeepsWhatWasThere)
{
    // A file where the folder should be: no one, not even root, can make the folder.
    ScratchFolder folder;
    folder.write("wobbleton", "not a folder");
    const std::filesystem::path file = folder.path() / "wobbleton" / "settings.ini";
    OutputCapture err;
    EXPECT_FALSE(makeSettings(true, true).save(file));
    EXPECT_EQ(err.lines().size(), 1u) << err.text();
    EXPECT_EQ(err.text().rfind("Settings: cannot write \"" + file.string() + "\": ", 0), 0u) << err.text();
    EXPECT_EQ(readText(folder.path() / "wobbleton"), "not a folder");

    err.clear();
    EXPECT_FALSE(makeSettings(true, true).save({}));
    EXPECT_EQ(err.lines().size(), 1u) << err.text();
}

struct PathCase
{
    std::string name;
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
    EXPECT_EQ(Settings::defaultPath(), std::filesystem::path(c.expected));
}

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
