/*
 * Tests LevelPicker, which lists map files from several folders in the LevelList box, fills the
 * LevelPreview picture and LevelInfo label, and passes a clicked level to onChoose. The picker
 * finds those widgets by name, so the form is loaded before attach, and show fills the list given
 * the folders and the current level. Clicks are sent as mouse events at row positions. The file
 * also tests the current level choice and its fallback to the shipped level, the XDG-based default
 * folders, and that the shipped level's preview has real content.
 */
#include "ui/LevelPicker.h"

#include "gameplay/LevelLoader.h"
#include "gui/Gui.h"
#include "gui/Label.h"
#include "gui/ListBox.h"
#include "support/Display.h"
#include "support/OutputCapture.h"
#include "support/ScratchFolder.h"
#include "support/WindowEvents.h"

#include <SFML/Graphics/Image.hpp>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace kestrel
{
namespace
{

using test::OutputCapture;
using test::ScratchFolder;

// A map without tiles: enough to be listed and chosen, and no texture is made for it.
std::string emptyMap(const std::string& name)
{
    // With an empty name no properties are written, so the map has no name and the list shows it
    // by its file name.
    const std::string properties =
        name.empty() ? "" : R"(,"properties":[{"name":"name","type":"string","value":")" + name + R"("}])";
    return R"({"type":"map","width":2,"height":2,"tilewidth":32,"tileheight":32,"layers":[])" + properties +
           "}";
}

// Two folders, as the shipped levels' and the player's own: a JSON and an XML map in the first, a map
// the reader refuses and a file that is no map in the second.
class LevelPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        first = shipped.write("a_first.tmj", emptyMap("The First"));
        // The XML map has no name property, so its row shows "b_second.tmx".
        second =
            shipped.write("b_second.tmx", R"(<map width="2" height="2" tilewidth="32" tileheight="32"/>)");
        broken = own.write("broken.tmx", "<map width=\"2\"");
        // notes.txt never becomes a row: only three rows are expected from these four files.
        own.write("notes.txt", "not a level");
        gui.setSize({1920, 1080});
        // click() relies on the list sitting at the origin with ItemHeight 50.
        ASSERT_TRUE(
            gui.loadWidgetsFromString("ListBox.LevelList { Size = (390, 300); ItemHeight = 50; }\n"
                                      "Picture.LevelPreview { Position = (400, 0); Size = (290, 300); }\n"
                                      "Label.LevelInfo { Position = (0, 400); Size = (710, 120); }"));
        picker.attach(gui);
        // Every file handed on is recorded so tests can check what was chosen and when.
        picker.onChoose = [this](const std::filesystem::path& file)
        {
            chosen.push_back(file);
        };
    }

    std::vector<std::string> items() const { return gui.get<gui::ListBox>("LevelList")->getItems(); }
    int selected() const { return gui.get<gui::ListBox>("LevelList")->getSelectedItemIndex(); }
    std::string info() const { return gui.get<gui::Label>("LevelInfo")->getText(); }
    // As the player does: a click on the row.
    void click(int index)
    {
        // Half a row plus 50 per row hits the row's middle: index 2 gives y = 125, inside the
        // third row, which covers 100 to 150.
        const int y = 25 + 50 * index;
        // The pointer moves onto the row before the press and release, the same order a real click
        // sends.
        gui.handleEvent(test::mouseMoveEvent(100, y));
        gui.handleEvent(test::mouseButtonEvent(sf::Event::MouseButtonPressed, 100, y));
        gui.handleEvent(test::mouseButtonEvent(sf::Event::MouseButtonReleased, 100, y));
    }

    ScratchFolder shipped;
    ScratchFolder own;
    std::filesystem::path first;
    std::filesystem::path second;
    std::filesystem::path broken;
    gui::Gui gui;
    LevelPicker picker;
    std::vector<std::filesystem::path> chosen;
};

TEST_F(LevelPickerTest, ListsBothFoldersByNameWithTheRefusedOnesMarked)
{
    // The third folder does not exist and adds no rows, and passing second as the current level
    // selects its row.
    picker.show({shipped.path(), own.path(), own.path() / "not there"}, second);
    EXPECT_EQ(items(), (std::vector<std::string>{"The First", "b_second.tmx", "broken.tmx (refused)"}));
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(info(), "Next matches: b_second.tmx");
    // Selecting the current level on show must not call onChoose.
    EXPECT_TRUE(chosen.empty()) << "showing the chosen level chooses nothing anew";
}

TEST_F(LevelPickerTest, ChoosingALevelHandsItOnAndARefusedOneShowsWhy)
{
    picker.show({shipped.path(), own.path()}, first);
    // Row 2 is the refused broken.tmx: clicking it calls nothing and the label shows the reader's
    // error with the full path.
    click(2);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(info(), "Refused: \"" + broken.string() +
                          "\": is not well-formed XML: Error parsing start element tag at offset 13");
    // Row 1 is an accepted map, so the click hands its path to onChoose and the label shows its
    // info.
    click(1);
    EXPECT_EQ(chosen, (std::vector<std::filesystem::path>{second}));
    EXPECT_EQ(info(), "Next matches: b_second.tmx");
}

TEST_F(LevelPickerTest, AChosenLevelThatIsGoneSelectsNothing)
{
    // A current level that is in no listed folder leaves the selection at -1 and the label empty.
    picker.show({shipped.path(), own.path()}, own.path() / "gone.tmj");
    EXPECT_EQ(items().size(), 3u);
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(info(), "");
}

TEST(LevelChoice, AChosenLevelThatIsGoneFallsBackToTheShippedOneWithAMessage)
{
    ScratchFolder folder;
    // emptyMap("") gives a valid map with no name, enough to exist as the chosen level.
    const std::filesystem::path kept = folder.write("mine.tmj", emptyMap(""));
    // The fallback message goes to std::cerr, captured here to compare it word for word.
    OutputCapture err(std::cerr);
    setLevelFile(kept);
    // While the chosen file exists there is nothing to fall back from, so the call returns false
    // and keeps the choice.
    EXPECT_FALSE(fallBackIfLevelGone());
    EXPECT_EQ(levelFile(), kept);

    std::filesystem::remove(kept);
    // Once the file is removed the call switches to the shipped level and returns true. The third
    // call returns false because the shipped level is now the choice.
    EXPECT_TRUE(fallBackIfLevelGone());
    EXPECT_EQ(levelFile(), shippedLevelFile());
    EXPECT_EQ(err.text(),
              "The level \"" + kept.string() +
                  "\" is gone; playing the shipped level \"../assets/levels/game_tilemap.tmj\" instead\n");
    EXPECT_FALSE(fallBackIfLevelGone());
}

TEST(LevelCatalog, ThePlayersFolderFollowsTheXdgRules)
{
    const char* savedData = std::getenv("XDG_DATA_HOME");
    // getenv's pointer is copied to a string because the setenv calls below may change what it
    // points to.
    const std::string saved = savedData != nullptr ? savedData : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(LevelCatalog::defaultFolders(),
              (std::vector<std::filesystem::path>{"../assets/levels", "/data/home/wobbleton/levels"}));
    // Under the XDG base directory rules a relative XDG_DATA_HOME is ignored, so the player's
    // folder falls back to $HOME/.local/share.
    setenv("XDG_DATA_HOME", "relative", 1);
    const std::vector<std::filesystem::path> folders = LevelCatalog::defaultFolders();
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.back(),
              std::filesystem::path(std::getenv("HOME")) / ".local" / "share" / "wobbleton" / "levels");
    // The variable is put back as it was, or removed if it was unset, so later tests see the
    // environment unchanged.
    if (savedData != nullptr)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// The picture is drawn from the map itself: the shipped level's is not one flat colour.
TEST(LevelPreview, TheShippedLevelsPictureIsNotBlank)
{
    // The preview is a texture, which needs a display.
    KESTREL_REQUIRE_DISPLAY();
    const std::filesystem::path assets = WOBBLETON_ASSETS_DIR;
    gui::Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString("ListBox.LevelList { Size = (390, 300); }\n"
                                          "Picture.LevelPreview { Size = (290, 300); }"));
    LevelPicker picker;
    picker.attach(gui);
    picker.show({assets / "levels"}, assets / "levels" / "game_tilemap.tmj");
    // The two shipped levels listed first are expected in the order The Chasm, The Gorge.
    ASSERT_GE(picker.getLevels().size(), 2u);
    EXPECT_EQ(picker.getLevels()[0].name, "The Chasm");
    EXPECT_EQ(picker.getLevels()[1].name, "The Gorge");
    const auto preview = picker.getShownPreview();
    ASSERT_NE(preview, nullptr);
    // The preview must fit within PreviewWidth by PreviewHeight.
    EXPECT_LE(preview->getSize().x, LevelPicker::PreviewWidth);
    EXPECT_LE(preview->getSize().y, LevelPicker::PreviewHeight);
    const sf::Image pixels = preview->copyToImage();
    std::set<sf::Uint32> colours;
    std::size_t opaque = 0;
    for (unsigned y = 0; y < pixels.getSize().y; ++y)
    {
        for (unsigned x = 0; x < pixels.getSize().x; ++x)
        {
            const sf::Color colour = pixels.getPixel(x, y);
            colours.insert(colour.toInteger());
            opaque += colour.a == 255 ? 1 : 0;
        }
    }
    // More than 100 distinct colours and over half the pixels fully opaque rule out a flat or
    // mostly transparent picture; the opaque bound uses integer division.
    EXPECT_GT(colours.size(), 100u);
    EXPECT_GT(opaque, pixels.getSize().x * pixels.getSize().y / 2);
}

} // namespace
} // namespace kestrel
