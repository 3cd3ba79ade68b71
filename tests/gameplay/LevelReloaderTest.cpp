// When a level saved during a match is read again, and what a save that does not read leaves.
#include "gameplay/LevelReloader.h"

#include "support/OutputCapture.h"
#include "support/ScratchFolder.h"
#include "tiled/MapParser.h"

#include <SFML/System/Err.hpp>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace kestrel;
using kestrel::test::OutputCapture;
using kestrel::test::ScratchFolder;

namespace
{

const image::FileWatcher::Clock::time_point Start{};

std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string quoted(const std::filesystem::path& path)
{
    std::ostringstream text;
    text << path;
    return text.str();
}

// A level of a scratch folder of its own: a map naming an external tileset, whose image lies beside
// the map, copied from the test data.
struct Level
{
    Level()
    {
        const std::filesystem::path data = std::filesystem::path(WOBBLETON_TEST_DATA_DIR) / "level";
        map = folder.write("level.tmj", readText(data / "external_tileset.tmj"));
        tileset = folder.write("tilesets/ground.tsj", readText(data / "tilesets" / "ground.tsj"));
        image = folder.write("ground_256.png", readText(data / "ground_256.png"));
        newTileset = folder.path() / "tilesets" / "new.tsj";
        goodMap = readText(map);
        goodImage = readText(image);
    }

    // Writes the file as an editor saves it: a time of its own, so that even a save of the same size
    // within the file system's clock tick is a change.
    void save(const std::filesystem::path& file, const std::string& text)
    {
        const auto time = std::filesystem::exists(file) ? std::filesystem::last_write_time(file)
                                                        : std::filesystem::file_time_type::clock::now();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        std::filesystem::last_write_time(file, time + std::chrono::seconds(++saves));
    }

    // The map with its first tile changed: a good edit of the same size.
    std::string editedMap() const
    {
        std::string text = goodMap;
        text.replace(text.find("[1, 2,"), 6, "[3, 2,");
        return text;
    }

    ScratchFolder folder;
    std::filesystem::path map;
    std::filesystem::path tileset;
    std::filesystem::path image;
    // Named by no file yet.
    std::filesystem::path newTileset;
    std::string goodMap;
    std::string goodImage;
    int saves = 0;
};

using Edit = std::function<void(Level& level)>;

// One save, and what the next look at the files makes of it: a level to rebuild the match from
// (whose first tile is told), or nothing and one report naming the wrong file.
struct Step
{
    std::string what;
    Edit edit;
    bool reloaded;
    std::uint32_t firstTile;
    std::function<std::string(const Level& level)> report;
};

struct ReloadCase
{
    std::string name;
    std::vector<Step> steps;
};

void PrintTo(const ReloadCase& c, std::ostream* os)
{
    *os << c.name;
}

const Edit goodEdit = [](Level& level)
{
    level.save(level.map, level.editedMap());
};
const Edit breakMap = [](Level& level)
{
    level.save(level.map, "{ \"half a map\": ");
};
const Edit restoreMap = [](Level& level)
{
    level.save(level.map, level.goodMap);
};
const Edit breakTileset = [](Level& level)
{
    level.save(level.tileset, "{ \"columns\": ");
};
const Edit breakImage = [](Level& level)
{
    level.save(level.image, "not a picture");
};
const Edit restoreImage = [](Level& level)
{
    level.save(level.image, level.goodImage);
};
const Edit removeImage = [](Level& level)
{
    std::filesystem::remove(level.image);
};
const Edit nameNewTileset = [](Level& level)
{
    std::string text = level.goodMap;
    text.replace(text.find("tilesets/ground.tsj"), 19, "tilesets/new.tsj");
    level.save(level.map, text);
};
const Edit createNewTileset = [](Level& level)
{
    level.save(level.newTileset, readText(level.tileset));
};

// What the report says about the file it finds wrong.
std::function<std::string(const Level&)> names(std::filesystem::path Level::*file,
                                               const std::string& why = "")
{
    return [file, why](const Level& level)
    {
        return quoted(level.*file) + why;
    };
}

const std::function<std::string(const Level&)> none;

class LevelReloaderSaves : public ::testing::TestWithParam<ReloadCase>
{
};

TEST_P(LevelReloaderSaves, ReloadsACleanSaveAndReportsABrokenOneOnce)
{
    Level level;
    LevelReloader reloader;
    {
        const auto first = tiled::parseMap(level.map);
        ASSERT_EQ(first->getStatus(), tiled::ParseStatus::OK) << first->getStatusMessage();
        reloader.watch(*first);
    }

    auto now = Start;
    for (const Step& step : GetParam().steps)
    {
        SCOPED_TRACE(step.what);
        OutputCapture err(std::cerr);
        OutputCapture sfErr(sf::err());
        OutputCapture out(std::cout);
        step.edit(level);
        const std::unique_ptr<tiled::Map> reloaded = reloader.poll(now);

        ASSERT_EQ(reloaded != nullptr, step.reloaded);
        if (reloaded)
        {
            EXPECT_EQ(reloaded->getPath(), level.map);
            ASSERT_FALSE(reloaded->getLayers().empty());
            EXPECT_EQ(reloaded->getLayers()[0].getData().at(0), step.firstTile);
            EXPECT_EQ(err.text(), "");
        }
        else if (step.report)
        {
            const std::vector<std::string> lines = err.lines();
            ASSERT_EQ(lines.size(), 1u) << err.text();
            EXPECT_EQ(lines[0].rfind("Level not reloaded: ", 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find(step.report(level)), std::string::npos) << lines[0];
        }
        else
        {
            EXPECT_EQ(err.text(), "");
        }
        // The reader's or the image library's own lines stay out: the one report says it all.
        EXPECT_EQ(sfErr.text(), "");
        EXPECT_EQ(out.text(), "");

        // Nothing saved since: later looks neither reload nor repeat the report.
        for (int look = 1; look <= 3; ++look)
        {
            now += LevelReloader::PollInterval;
            EXPECT_EQ(reloader.poll(now), nullptr);
        }
        EXPECT_EQ(err.lines().size(), step.report ? 1u : 0u);
        now += LevelReloader::PollInterval;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, LevelReloaderSaves,
    ::testing::Values(
        ReloadCase{"NothingSaved", {{"no save", [](Level&) {}, false, 0, none}}},
        ReloadCase{"GoodMapRebuilds", {{"edited map", goodEdit, true, 3, none}}},
        ReloadCase{"SameMapSavedAgainRebuilds", {{"map saved unchanged", restoreMap, true, 1, none}}},
        ReloadCase{"BrokenMapIsReportedOnceThenItsFixReloads",
                   {{"broken map", breakMap, false, 0, names(&Level::map)},
                    {"broken again", breakMap, false, 0, names(&Level::map)},
                    {"fixed map", goodEdit, true, 3, none}}},
        ReloadCase{"BrokenTilesetNamesTheTilesetThenItsFixReloads",
                   {{"broken tileset", breakTileset, false, 0, names(&Level::tileset)},
                    {"fixed tileset",
                     [](Level& level)
                     {
                         level.save(level.tileset, readText(std::filesystem::path(WOBBLETON_TEST_DATA_DIR) /
                                                            "level" / "tilesets" / "ground.tsj"));
                     },
                     true, 1, none}}},
        ReloadCase{
            "BrokenImageNamesTheImageThenItsFixReloads",
            {{"broken image", breakImage, false, 0, names(&Level::image, " could not be read as an image")},
             {"fixed image", restoreImage, true, 1, none}}},
        ReloadCase{"RemovedImageNamesTheImageThenItsReturnReloads",
                   {{"removed image", removeImage, false, 0, names(&Level::image, " file not found")},
                    {"image back", restoreImage, true, 1, none}}},
        // The file that was missing is watched from the failed read on: it appearing is a change.
        ReloadCase{"MapNamesAMissingTilesetThenItAppears",
                   {{"map names a new tileset", nameNewTileset, false, 0, names(&Level::newTileset)},
                    {"tileset written", createNewTileset, true, 1, none}}},
        // A broken file saved while another is still broken: the report names the first wrong one.
        ReloadCase{"MapFixedWhileItsImageIsBroken",
                   {{"broken image", breakImage, false, 0, names(&Level::image)},
                    {"map edited", goodEdit, false, 0, names(&Level::image)},
                    {"image fixed", restoreImage, true, 3, none}}}),
    [](const ::testing::TestParamInfo<ReloadCase>& info) { return info.param.name; });

TEST(LevelReloader, WatchesTheMapItsTilesetAndTheTilesetImage)
{
    Level level;
    LevelReloader reloader;
    reloader.watch(*tiled::parseMap(level.map));
    std::vector<std::filesystem::path> watched;
    for (const std::filesystem::path& file : reloader.getWatchedFiles())
    {
        watched.push_back(file.lexically_normal());
    }
    EXPECT_EQ(watched, (std::vector<std::filesystem::path>{level.map.lexically_normal(),
                                                           level.tileset.lexically_normal(),
                                                           level.image.lexically_normal()}));
}

// An image collection's tiles are pictures of their own: each is watched, and one that is broken
// keeps the level from reloading.
TEST(LevelReloader, WatchesEachPictureOfAnImageCollection)
{
    ScratchFolder folder;
    const std::filesystem::path data = std::filesystem::path(WOBBLETON_TEST_DATA_DIR) / "level";
    const std::filesystem::path map = folder.write("level.tmj", readText(data / "odd_tilesets.tmj"));
    const std::filesystem::path player =
        folder.write("player_64x96.png", readText(data / "player_64x96.png"));
    folder.write("narrow_16.png", readText(data / "narrow_16.png"));
    folder.write("nowhere.png", readText(data / "narrow_16.png"));
    LevelReloader reloader;
    reloader.watch(*tiled::parseMap(map));
    const std::vector<std::filesystem::path>& watched = reloader.getWatchedFiles();
    EXPECT_NE(std::find(watched.begin(), watched.end(), player), watched.end());

    std::ofstream(player, std::ios::trunc) << "not a picture";
    OutputCapture err(std::cerr);
    EXPECT_EQ(reloader.reload(), nullptr);
    EXPECT_EQ(err.text(), "Level not reloaded: " + quoted(player) + " could not be read as an image\n");
}

TEST(LevelReloader, ReloadReadsTheLevelAtOnceChangedOrNotAndReportsEachTime)
{
    Level level;
    LevelReloader reloader;
    EXPECT_EQ(reloader.reload(), nullptr) << "no level watched yet";

    reloader.watch(*tiled::parseMap(level.map));
    EXPECT_NE(reloader.reload(), nullptr);

    breakMap(level);
    OutputCapture err(std::cerr);
    EXPECT_EQ(reloader.reload(), nullptr);
    EXPECT_EQ(reloader.reload(), nullptr);
    EXPECT_EQ(err.lines().size(), 2u) << "each asked reload says why it did not happen";
    // The save it read is not read again at the next look.
    EXPECT_EQ(reloader.poll(Start), nullptr);
    EXPECT_EQ(err.lines().size(), 2u);

    goodEdit(level);
    err.clear();
    const auto reloaded = reloader.reload();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->getLayers()[0].getData().at(0), 3u);
    EXPECT_EQ(reloader.poll(Start + LevelReloader::PollInterval), nullptr);
    EXPECT_EQ(err.text(), "");
}

TEST(LevelReloader, AChangeIsLookedForOnlyOncePerInterval)
{
    Level level;
    LevelReloader reloader;
    reloader.watch(*tiled::parseMap(level.map));
    EXPECT_EQ(reloader.poll(Start), nullptr);
    goodEdit(level);
    EXPECT_EQ(reloader.poll(Start + LevelReloader::PollInterval / 2), nullptr);
    EXPECT_NE(reloader.poll(Start + LevelReloader::PollInterval), nullptr);
}

} // namespace
