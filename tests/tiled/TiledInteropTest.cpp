#include "TiledTestSupport.h"
#include "tiled/MapParser.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace kestrel::tiled
{
namespace
{

// Debian's Tiled (1.8) re-saves a map from the command line. A file the editor opens and writes back
// must read the same as the file we gave it: same layers, objects, properties and tile ids.
bool tiledIsInstalled()
{
    return std::system("command -v tiled > /dev/null 2>&1") == 0;
}

// Tiled rewrites relative paths for the folder it writes to, so it reads and writes in a scratch
// folder holding a copy of the map and links to everything else beside it.
std::filesystem::path exportWithTiled(const test::ScratchFolder& scratch, const std::filesystem::path& map)
{
    for (const auto& entry : std::filesystem::directory_iterator(map.parent_path()))
    {
        if (entry.path().filename() != map.filename())
        {
            std::filesystem::create_symlink(entry.path(), scratch.path() / entry.path().filename());
        }
    }
    std::filesystem::path input = scratch.path() / map.filename();
    std::filesystem::copy_file(map, input);
    std::filesystem::path output = scratch.path() / ("tiled-export-" + map.filename().string());
    std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" + input.string() + "' '" +
                          output.string() + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return output;
}

void expectSameProperties(const PropertyCollection& expected, const PropertyCollection& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const Property& want = expected.get()[i];
        const Property& got = actual.get()[i];
        SCOPED_TRACE("property " + want.getName());
        EXPECT_EQ(want.getName(), got.getName());
        ASSERT_EQ(want.getType(), got.getType());
        ASSERT_EQ(want.getValue().type(), got.getValue().type());
        if (want.getValueIf<int>() != nullptr)
        {
            EXPECT_EQ(*want.getValueIf<int>(), *got.getValueIf<int>());
        }
        else if (want.getValueIf<float>() != nullptr)
        {
            EXPECT_EQ(*want.getValueIf<float>(), *got.getValueIf<float>());
        }
        else if (want.getValueIf<bool>() != nullptr)
        {
            EXPECT_EQ(*want.getValueIf<bool>(), *got.getValueIf<bool>());
        }
        else if (want.getValueIf<std::string>() != nullptr)
        {
            EXPECT_EQ(*want.getValueIf<std::string>(), *got.getValueIf<std::string>());
        }
    }
}

void expectSameLayers(const std::vector<Layer>& expected, const std::vector<Layer>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const Layer& want = expected[i];
        const Layer& got = actual[i];
        SCOPED_TRACE("layer " + want.getName());
        EXPECT_EQ(want.getName(), got.getName());
        EXPECT_EQ(want.getType(), got.getType());
        EXPECT_EQ(want.getId(), got.getId());
        EXPECT_EQ(want.isVisible(), got.isVisible());
        EXPECT_EQ(want.getOpacity(), got.getOpacity());
        EXPECT_EQ(want.getSize(), got.getSize());
        EXPECT_EQ(want.getData(), got.getData());
        EXPECT_EQ(want.getImage(), got.getImage());
        expectSameProperties(want.getProperties(), got.getProperties());
        ASSERT_EQ(want.getObjects().size(), got.getObjects().size());
        for (std::size_t j = 0; j < want.getObjects().size(); ++j)
        {
            const Object& wantObject = want.getObjects()[j];
            const Object& gotObject = got.getObjects()[j];
            SCOPED_TRACE("object " + wantObject.getName());
            EXPECT_EQ(wantObject.getId(), gotObject.getId());
            EXPECT_EQ(wantObject.getName(), gotObject.getName());
            EXPECT_EQ(wantObject.getType(), gotObject.getType());
            EXPECT_EQ(wantObject.getPosition(), gotObject.getPosition());
            EXPECT_EQ(wantObject.getSize(), gotObject.getSize());
            EXPECT_EQ(wantObject.getRotation(), gotObject.getRotation());
            EXPECT_EQ(wantObject.isVisible(), gotObject.isVisible());
            EXPECT_EQ(wantObject.getGid(), gotObject.getGid());
            EXPECT_EQ(wantObject.getFlipFlags(), gotObject.getFlipFlags());
            expectSameProperties(wantObject.getProperties(), gotObject.getProperties());
        }
        expectSameLayers(want.getLayers(), got.getLayers());
    }
}

void expectSameTiles(const std::vector<Tile>& expected, const std::vector<Tile>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("tile " + std::to_string(expected[i].getId()));
        EXPECT_EQ(expected[i].getId(), actual[i].getId());
        EXPECT_EQ(expected[i].getType(), actual[i].getType());
        EXPECT_EQ(expected[i].getImage(), actual[i].getImage());
        EXPECT_EQ(expected[i].getImageSize(), actual[i].getImageSize());
        expectSameProperties(expected[i].getProperties(), actual[i].getProperties());
    }
}

enum class Sources
{
    Compared,
    // The same tilesets, one map embedding them or naming other files than the other.
    Ignored,
};

void expectSameMap(const Map& expected, const Map& actual, Sources sources = Sources::Compared)
{
    ASSERT_EQ(expected.getStatus(), ParseStatus::OK) << expected.getStatusMessage();
    ASSERT_EQ(actual.getStatus(), ParseStatus::OK) << actual.getStatusMessage();
    EXPECT_EQ(expected.getSize(), actual.getSize());
    EXPECT_EQ(expected.getTileSize(), actual.getTileSize());
    expectSameProperties(expected.getProperties(), actual.getProperties());
    expectSameLayers(expected.getLayers(), actual.getLayers());
    ASSERT_EQ(expected.getTilesets().size(), actual.getTilesets().size());
    for (std::size_t i = 0; i < expected.getTilesets().size(); ++i)
    {
        const Tileset& want = expected.getTilesets()[i];
        const Tileset& got = actual.getTilesets()[i];
        SCOPED_TRACE("tileset " + want.getName());
        EXPECT_EQ(want.getName(), got.getName());
        EXPECT_EQ(want.getFirstgid(), got.getFirstgid());
        EXPECT_EQ(want.getTileCount(), got.getTileCount());
        EXPECT_EQ(want.getTileSize(), got.getTileSize());
        EXPECT_EQ(want.getColumns(), got.getColumns());
        EXPECT_EQ(want.getMargin(), got.getMargin());
        EXPECT_EQ(want.getSpacing(), got.getSpacing());
        EXPECT_EQ(want.getImage(), got.getImage());
        EXPECT_EQ(want.getImageSize(), got.getImageSize());
        EXPECT_EQ(want.getTileOffset(), got.getTileOffset());
        if (sources == Sources::Compared)
        {
            EXPECT_EQ(want.getSource(), got.getSource());
        }
        expectSameProperties(want.getProperties(), got.getProperties());
        expectSameTiles(want.getTiles(), got.getTiles());
    }
}

class TiledInterop : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (!tiledIsInstalled())
        {
            GTEST_SKIP() << "the tiled command (Debian package tiled) is not installed";
        }
    }
};

TEST_P(TiledInterop, AFixtureReadsTheSameAfterTiledSavesIt)
{
    test::ScratchFolder scratch;
    std::filesystem::path original = test::fixture(GetParam());
    std::filesystem::path exported = exportWithTiled(scratch, original);
    expectSameMap(*parseMap(original), *parseMap(exported));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TiledInterop,
                         ::testing::Values("level.tmj", "data_array.tmj", "data_base64_plain.tmj",
                                           "data_base64_zlib.tmj", "data_base64_gzip.tmj",
                                           "data_base64_zstd.tmj"),
                         [](const auto& info)
                         {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST(TiledInteropGameLevel, TheGamesLevelReadsTheSameAfterTiledSavesIt)
{
    std::filesystem::path level = std::filesystem::path(WOBBLETON_ASSETS_DIR) / "game_tilemap.tmj";
    if (!tiledIsInstalled() || !std::filesystem::exists(level))
    {
        GTEST_SKIP() << "needs the tiled command and " << level;
    }
    test::ScratchFolder scratch;
    std::filesystem::path exported = exportWithTiled(scratch, level);
    expectSameMap(*parseMap(level), *parseMap(exported));
}

// The fixtures in tsx/ were written by Tiled (tools/make_tiled_tsx_fixtures.py) and are read
// without it.
TEST(TsxTilesets, TheGamesLevelWithItsTilesetsInTsxFilesReadsLikeTheShippedOne)
{
    std::filesystem::path level = std::filesystem::path(WOBBLETON_ASSETS_DIR) / "game_tilemap.tmj";
    auto shipped = parseMap(level);
    auto external = parseMap(test::fixture("tsx/game_tilemap.tmj"));
    expectSameMap(*shipped, *external, Sources::Ignored);
    ASSERT_EQ(external->getTilesets().size(), 2u);
    EXPECT_EQ(external->getTilesets()[0].getSource(), std::filesystem::path("background.tsx"));
    EXPECT_EQ(external->getTilesets()[1].getSource(), std::filesystem::path("platforms.tsx"));
}

TEST(TsxTilesets, ReadLikeTheJsonTilesetsTiledExportsFromThem)
{
    auto fromXml = parseMap(test::fixture("tsx/features_tsx.tmj"));
    auto fromJson = parseMap(test::fixture("tsx/features_tsj.tmj"));
    expectSameMap(*fromJson, *fromXml, Sources::Ignored);

    // Both could be equally wrong; pin what the tilesets hold.
    ASSERT_EQ(fromXml->getTilesets().size(), 2u);
    const Tileset& features = fromXml->getTilesets()[0];
    EXPECT_EQ(features.getSource(), std::filesystem::path("sets/features.tsx"));
    EXPECT_EQ(features.getImage(), std::filesystem::path("images/features.png"));
    EXPECT_EQ(features.getImageSize(), (Vector2i{32, 32}));
    EXPECT_EQ(features.getTileCount(), 4);
    EXPECT_EQ(features.getTileOffset(), (Vector2i{3, -5}));
    ASSERT_NE(features.getProperties().getProperty("Note"), nullptr);
    EXPECT_EQ(*features.getProperties().getProperty("Note")->getValueIf<std::string>(),
              "two\nlines & <more>");
    ASSERT_EQ(features.getTiles().size(), 2u);
    const Tile& spike = features.getTiles()[0];
    EXPECT_EQ(spike.getId(), 1);
    EXPECT_EQ(spike.getType(), "Spike");
    const PropertyCollection& spikeProperties = spike.getProperties();
    ASSERT_EQ(spikeProperties.size(), 6u);
    EXPECT_EQ(*spikeProperties.getProperty("Damage")->getValueIf<float>(), 2.5f);
    EXPECT_EQ(*spikeProperties.getProperty("Deadly")->getValueIf<bool>(), true);
    EXPECT_EQ(*spikeProperties.getProperty("Hits")->getValueIf<int>(), -7);
    EXPECT_EQ(*spikeProperties.getProperty("Sound")->getValueIf<std::string>(), "hit.wav");
    EXPECT_EQ(spikeProperties.getProperty("Target")->getType(), PropertyType::Object);
    EXPECT_EQ(*spikeProperties.getProperty("Target")->getValueIf<int>(), 3);
    EXPECT_EQ(*spikeProperties.getProperty("Tint")->getValueIf<std::string>(), "#ff00ff00");
    EXPECT_EQ(features.getTiles()[1].getType(), "Coin");

    const Tileset& collection = fromXml->getTilesets()[1];
    EXPECT_EQ(collection.getColumns(), 0);
    EXPECT_TRUE(collection.getImage().empty());
    EXPECT_EQ(collection.getTileOffset(), (Vector2i{0, 8}));
    ASSERT_EQ(collection.getTiles().size(), 2u);
    EXPECT_EQ(collection.getTiles()[0].getType(), "Crate");
    EXPECT_EQ(collection.getTiles()[0].getImage(), std::filesystem::path("images/crate.png"));
    EXPECT_EQ(collection.getTiles()[0].getImageSize(), (Vector2i{32, 32}));
    EXPECT_EQ(collection.getTiles()[1].getImage(), std::filesystem::path("images/barrel.png"));
    EXPECT_EQ(collection.getTiles()[1].getImageSize(), (Vector2i{48, 16}));
    EXPECT_TRUE(collection.getTiles()[1].getProperties().hasProperty("Rolls"));
    for (const Tile& tile : collection.getTiles())
    {
        EXPECT_TRUE(std::filesystem::exists(test::fixture("tsx") / tile.getImage())) << tile.getImage();
    }
}

} // namespace
} // namespace kestrel::tiled
