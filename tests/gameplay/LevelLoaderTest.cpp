#include "gameplay/LevelLoader.h"

#include "MatchLevelTest.h"
#include "render/TileLayerRenderComponent.h"
#include "support/ScratchFolder.h"

#include <SFML/System/Err.hpp>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace kestrel;
using kestrel::leveltest::levelData;
using kestrel::test::OutputCapture;

namespace
{

using LevelLoaderTest = leveltest::MatchLevelTest;

std::string quoted(const std::filesystem::path& path)
{
    std::ostringstream text;
    text << path;
    return text.str();
}

TEST_F(LevelLoaderTest, AMapThatCannotBeReadLeavesAnEmptyLevelWithOneErrorLine)
{
    for (const char* file : {"not_json.tmj", "no_such_map.tmj"})
    {
        SCOPED_TRACE(file);
        spriteManager->setTileSize(sf::Vector2u(7, 9));
        OutputCapture out(std::cout);
        OutputCapture err(std::cerr);
        OutputCapture sfErr(sf::err());
        EXPECT_FALSE(loadMap(levelData(file), *spriteManager));

        const std::vector<std::string> lines = err.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Error loading " + quoted(levelData(file)));
        // The reader's reason follows on a line of its own.
        EXPECT_EQ(lines[1].rfind(quoted(levelData(file)), 0), 0u) << lines[1];
        EXPECT_EQ(out.text(), "");
        EXPECT_EQ(sfErr.text(), "");
        EXPECT_TRUE(created.empty());
        EXPECT_EQ(spriteManager->getTileSize(), sf::Vector2u(7, 9));
        EXPECT_TRUE(spriteManager->getTilesetTextures().empty());
    }
}

TEST_F(LevelLoaderTest, LoadsTheTileLayersBeforeTheObjects)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    ASSERT_TRUE(loadMap(levelData("objects.tmj"), *spriteManager));
    ASSERT_FALSE(created.empty());
    EXPECT_EQ(created.front()->getId(), "TileMap");
    ASSERT_FALSE(filed.empty());
    // Filed first, so the tiles of a layer are drawn behind the objects on it.
    EXPECT_NE(dynamic_cast<TileLayerRenderComponent*>(filed.front().component), nullptr);
    EXPECT_EQ(created.size(), 9u);
    // Images come from the map's folder.
    EXPECT_EQ(spriteManager->getTilesetTextures().count("ground"), 1u);
}

// The game's own level, read from where the game reads it: the tests run in bin/ as the game does.
TEST_F(LevelLoaderTest, TheGamesLevelLoadsWithoutAComplaint)
{
    if (!std::filesystem::exists("../assets/levels/game_tilemap.tmj"))
    {
        GTEST_SKIP() << "no ../assets/levels/game_tilemap.tmj yet";
    }
    OutputCapture out(std::cout);
    OutputCapture err(std::cerr);
    OutputCapture sfErr(sf::err());
    ASSERT_TRUE(loadMap(*spriteManager));
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(sfErr.text(), "");

    // What the gameplay state looks up, and what the match needs.
    for (const char* id : {"TileMap", "Player1", "Player2", "CameraFocus"})
    {
        EXPECT_NE(find(id), nullptr);
    }
    EXPECT_EQ(ChairStackTracker::getInstance().getLandedChairs().size(), 1u);
    EXPECT_EQ(out.text().rfind("Load tileMap with size: ", 0), 0u);
}

// Everything a level load built but the tiles' order in their layers: each object with its place and
// each render component with the layer it draws on and how many tiles it holds.
std::vector<std::string> describeLevel(const std::vector<std::shared_ptr<GameObject>>& created,
                                       const std::vector<leveltest::Filed>& filed)
{
    std::vector<std::string> lines = leveltest::describeObjects(created);
    for (const leveltest::Filed& entry : filed)
    {
        std::string line = entry.component->getGameObject().getId() + " draws on " + entry.layerName;
        if (const auto* tiles = dynamic_cast<const TileLayerRenderComponent*>(entry.component))
        {
            line += " " + std::to_string(tiles->getTileLayer().tiles.size()) + " tiles";
        }
        lines.push_back(line);
    }
    return lines;
}

class InfiniteGameLevel : public leveltest::MatchLevelTest, public ::testing::WithParamInterface<const char*>
{
};

// The infinite copies of the game's level (tools/make_infinite_level.py) name the level's images, so
// they are read from a folder beside them.
TEST_P(InfiniteGameLevel, BuildsTheSameObjectsAsTheShippedLevel)
{
    const std::filesystem::path assets = WOBBLETON_ASSETS_DIR;
    kestrel::test::ScratchFolder scratch;
    for (const auto& entry : std::filesystem::directory_iterator(assets))
    {
        std::filesystem::create_symlink(entry.path(), scratch.path() / entry.path().filename());
    }
    // One folder down, as the shipped level is in assets/levels/.
    std::filesystem::create_directory(scratch.path() / "infinite");
    const std::filesystem::path infinite = scratch.path() / "infinite" / "infinite.tmj";
    std::filesystem::copy_file(std::filesystem::path(WOBBLETON_TEST_DATA_DIR) / "tiled" /
                                   (std::string("infinite_level_") + GetParam() + ".tmj"),
                               infinite);

    OutputCapture out(std::cout);
    OutputCapture err(std::cerr);
    OutputCapture sfErr(sf::err());
    ASSERT_TRUE(loadMap(assets / "levels" / "game_tilemap.tmj", *spriteManager));
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(sfErr.text(), "");
    const std::vector<std::string> shipped = describeLevel(created, filed);
    const std::size_t shippedChairs = ChairStackTracker::getInstance().getLandedChairs().size();
    filed.clear();
    created.clear();
    ChairStackTracker::getInstance().shutdown();
    ChairStackTracker::getInstance().init();

    // Clearing the first level reports its listeners going; the second load must add nothing.
    const std::string reportedBefore = err.text() + sfErr.text();
    ASSERT_TRUE(loadMap(infinite, *spriteManager));
    EXPECT_GT(shipped.size(), 10u);
    EXPECT_EQ(describeLevel(created, filed), shipped);
    EXPECT_EQ(ChairStackTracker::getInstance().getLandedChairs().size(), shippedChairs);
    EXPECT_EQ(err.text() + sfErr.text(), reportedBefore);
}

INSTANTIATE_TEST_SUITE_P(Formats, InfiniteGameLevel, ::testing::Values("array", "base64_zlib", "base64_zstd"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
