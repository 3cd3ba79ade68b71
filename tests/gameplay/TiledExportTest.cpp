#include "MatchLevelTest.h"
#include "gameplay/LevelLoader.h"
#include "render/TileLayerRenderComponent.h"
#include "support/ScratchFolder.h"

#include <SFML/System/Err.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kestrel;
using kestrel::leveltest::levelData;
using kestrel::test::OutputCapture;
using kestrel::test::ScratchFolder;

namespace
{

// Debian's Tiled (1.8) re-saves a map from the command line. What the editor writes back must build
// the same level as the file it read: a level designer only ever hands us files Tiled wrote.
bool tiledIsInstalled()
{
    return std::system("command -v tiled > /dev/null 2>&1") == 0;
}

// Copies the map into a folder of the scratch folder beside links to everything next to it, and links
// what is beside the map's folder into the scratch folder, so that Tiled finds the tilesets and
// images and keeps their relative paths ("../background.png" from assets/levels/).
std::filesystem::path copyWithNeighbours(const ScratchFolder& scratch, const std::filesystem::path& map)
{
    const std::filesystem::path folder = scratch.path() / "map";
    std::filesystem::create_directory(folder);
    for (const auto& entry : std::filesystem::directory_iterator(map.parent_path()))
    {
        if (entry.path().filename() != map.filename())
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
    }
    for (const auto& entry : std::filesystem::directory_iterator(map.parent_path().parent_path()))
    {
        if (entry.path() != map.parent_path())
            std::filesystem::create_symlink(entry.path(), scratch.path() / entry.path().filename());
    }
    std::filesystem::copy_file(map, folder / map.filename());
    return folder / map.filename();
}

std::filesystem::path exportWithTiled(const std::filesystem::path& input)
{
    const std::filesystem::path output = input.parent_path() / ("tiled-export-" + input.filename().string());
    const std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" + input.string() +
                                "' '" + output.string() + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return output;
}

class TiledExportTest : public leveltest::MatchLevelTest, public ::testing::WithParamInterface<std::string>
{
protected:
    // Everything the level load built, one line per object, render component and tile.
    std::vector<std::string> describeLoad(const std::filesystem::path& map)
    {
        OutputCapture out(std::cout);
        OutputCapture err(sf::err());
        EXPECT_TRUE(loadMap(map, *spriteManager));
        std::vector<std::string> lines = leveltest::describeObjects(created);
        for (const leveltest::Filed& entry : filed)
        {
            lines.push_back(entry.component->getGameObject().getId() + " draws on " + entry.layerName);
            if (const auto* tiles = dynamic_cast<const TileLayerRenderComponent*>(entry.component))
            {
                for (const TileSprite& tile : tiles->getTileLayer().tiles)
                {
                    const sf::IntRect rect = tile.sprite->getTextureRect();
                    std::ostringstream line;
                    line << "  tile " << tile.index << " cut " << rect.left << "," << rect.top << " at "
                         << tile.sprite->getPosition().x << "," << tile.sprite->getPosition().y;
                    lines.push_back(line.str());
                }
            }
        }
        lines.push_back("messages: " + err.text());

        // Start the next load from an empty level.
        filed.clear();
        created.clear();
        ChairStackTracker::getInstance().shutdown();
        ChairStackTracker::getInstance().init();
        return lines;
    }
};

TEST_P(TiledExportTest, BuildsTheSameLevelFromTheFileTiledWritesBack)
{
    if (!tiledIsInstalled())
    {
        GTEST_SKIP() << "the tiled command (Debian package tiled) is not installed";
    }
    const std::filesystem::path original =
        GetParam() == "game_tilemap.tmj" ? std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / GetParam()
                                         : levelData(GetParam());
    if (!std::filesystem::exists(original))
    {
        GTEST_SKIP() << "no " << original;
    }
    ScratchFolder scratch;
    const std::filesystem::path exported = exportWithTiled(copyWithNeighbours(scratch, original));
    const std::vector<std::string> fromOriginal = describeLoad(original);
    const std::vector<std::string> fromExport = describeLoad(exported);
    EXPECT_GT(fromOriginal.size(), 1u);
    EXPECT_EQ(fromOriginal, fromExport);
}

INSTANTIATE_TEST_SUITE_P(Maps, TiledExportTest,
                         ::testing::Values("layers.tmj", "layers_base64_zstd.tmj", "external_tileset.tmj",
                                           "objects.tmj", "game_tilemap.tmj"),
                         [](const auto& info)
                         {
                             const std::string& name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
