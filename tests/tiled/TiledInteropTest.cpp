/*
 * Checks that maps read the same after the Tiled editor re-saves them, and that maps naming
 * external .tsx tilesets read like the ones that embed them or name JSON tilesets. Each round-trip
 * test gets a fixture or the game's level, has exportWithTiled write a JSON copy inside a
 * ScratchFolder, parses both with parseMap and hands the two maps to expectSameMap, the original
 * as the expected side. Those tests skip where the tiled command is missing. The TsxTilesets tests
 * need no Tiled: after comparing two fixtures they pin the tileset fields themselves, since two
 * readings could agree and both be wrong.
 */
#include "TiledInteropSupport.h"
#include "TiledTestSupport.h"
#include "tiled/MapParser.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace kestrel::tiled
{
namespace
{

// The parameter is a fixture file name under the tiled test data folder; TiledInteropInfiniteLevel
// derives from this class to share its skip.
class TiledInterop : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so no test of this fixture or of
        // TiledInteropInfiniteLevel calls exportWithTiled without the command.
        if (!test::tiledIsInstalled())
        {
            GTEST_SKIP() << "the tiled command (Debian package tiled) is not installed";
        }
    }
};

TEST_P(TiledInterop, AFixtureReadsTheSameAfterTiledSavesIt)
{
    // The scratch folder holds the copy Tiled rewrites and the exported file, and it lives to the
    // end of the test, so exported can still be parsed below.
    test::ScratchFolder scratch;
    std::filesystem::path original = test::fixture(GetParam());
    std::filesystem::path exported = test::exportWithTiled(scratch, original);
    // The original is the expected side, so a field Tiled drops or rewrites shows up as a mismatch
    // reported against the fixture's value.
    test::expectSameMap(*parseMap(original), *parseMap(exported));
}

// The name generator cuts at the first dot, so "data_base64_zlib.tmj" runs as the case
// data_base64_zlib; gtest test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, TiledInterop,
                         ::testing::Values("level.tmj", "data_array.tmj", "data_base64_plain.tmj",
                                           "data_base64_zlib.tmj", "data_base64_gzip.tmj",
                                           "data_base64_zstd.tmj", "infinite_small.tmj"),
                         [](const auto& info)
                         {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST(TiledInteropGameLevel, TheGamesLevelReadsTheSameAfterTiledSavesIt)
{
    // The game's level sits in the assets folder rather than the test data, so this test also
    // skips where that file is absent.
    std::filesystem::path level = std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj";
    if (!test::tiledIsInstalled() || !std::filesystem::exists(level))
    {
        GTEST_SKIP() << "needs the tiled command and " << level;
    }
    test::ScratchFolder scratch;
    // No alsoBeside paths are passed; exportWithTiled links what lies beside the level and beside
    // its folder.
    std::filesystem::path exported = test::exportWithTiled(scratch, level);
    test::expectSameMap(*parseMap(level), *parseMap(exported));
}

// The infinite copies of the game's level name its images, which Tiled needs to keep the tilesets.
class TiledInteropInfiniteLevel : public TiledInterop
{
};

TEST_P(TiledInteropInfiniteLevel, KeepsTheChunksWhenTiledSavesIt)
{
    test::ScratchFolder scratch;
    // Each format parameter becomes a fixture name such as infinite_level_base64_zstd.tmj.
    std::filesystem::path original = test::fixture(std::string("infinite_level_") + GetParam() + ".tmj");
    // The assets folder goes in alsoBeside so the images these fixtures name from their parent
    // folder can be reached from the folder Tiled writes in.
    std::filesystem::path exported = test::exportWithTiled(scratch, original, "", {WOBBLETON_ASSETS_DIR});
    test::expectSameMap(*parseMap(original), *parseMap(exported));
    // expectSameMap only compares what the parser builds; reading the exported text itself checks
    // that Tiled still wrote the layer data as chunks.
    std::ifstream file(exported);
    // The two iterators read the whole file into one string; the extra parentheses around the
    // first argument keep the line from parsing as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"chunks\""), std::string::npos);
}

// These parameters hold no dots, so they serve as test names as they stand.
INSTANTIATE_TEST_SUITE_P(Formats, TiledInteropInfiniteLevel,
                         ::testing::Values("array", "base64_plain", "base64_zlib", "base64_gzip",
                                           "base64_zstd"),
                         [](const auto& info) { return std::string(info.param); });

// The fixtures in tsx/ were written by Tiled (tools/make_tiled_tsx_fixtures.py) and are read
// without it.
TEST(TsxTilesets, TheGamesLevelWithItsTilesetsInTsxFilesReadsLikeTheShippedOne)
{
    std::filesystem::path level = std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj";
    // The shipped level embeds its tilesets, while the tsx fixture names background.tsx and
    // platforms.tsx, so sources are ignored in the comparison and pinned after it.
    auto shipped = parseMap(level);
    auto external = parseMap(test::fixture("tsx/game_tilemap.tmj"));
    test::expectSameMap(*shipped, *external, test::Sources::Ignored);
    // ASSERT ends the test when the count differs, so the two indexed lookups below never read
    // past the vector.
    ASSERT_EQ(external->getTilesets().size(), 2u);
    EXPECT_EQ(external->getTilesets()[0].getSource(), std::filesystem::path("background.tsx"));
    EXPECT_EQ(external->getTilesets()[1].getSource(), std::filesystem::path("platforms.tsx"));
}

TEST(TsxTilesets, ReadLikeTheJsonTilesetsTiledExportsFromThem)
{
    // features_tsx.tmj names the XML tilesets and features_tsj.tmj the JSON ones Tiled exported
    // from them; the JSON reading is the expected side.
    auto fromXml = parseMap(test::fixture("tsx/features_tsx.tmj"));
    auto fromJson = parseMap(test::fixture("tsx/features_tsj.tmj"));
    test::expectSameMap(*fromJson, *fromXml, test::Sources::Ignored);

    // Both could be equally wrong; pin what the tilesets hold.
    ASSERT_EQ(fromXml->getTilesets().size(), 2u);
    const Tileset& features = fromXml->getTilesets()[0];
    EXPECT_EQ(features.getSource(), std::filesystem::path("sets/features.tsx"));
    EXPECT_EQ(features.getImage(), std::filesystem::path("images/features.png"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(features.getImageSize(), (Vector2i{32, 32}));
    EXPECT_EQ(features.getTileCount(), 4);
    EXPECT_EQ(features.getTileOffset(), (Vector2i{3, -5}));
    // Checked against null before the next line dereferences it; the value holds a newline, an
    // ampersand and angle brackets, so the XML escapes must come back as those characters.
    ASSERT_NE(features.getProperties().getProperty("Note"), nullptr);
    EXPECT_EQ(*features.getProperties().getProperty("Note")->getValueIf<std::string>(),
              "two\nlines & <more>");
    ASSERT_EQ(features.getTiles().size(), 2u);
    const Tile& spike = features.getTiles()[0];
    EXPECT_EQ(spike.getId(), 1);
    EXPECT_EQ(spike.getType(), "Spike");
    const PropertyCollection& spikeProperties = spike.getProperties();
    // The count pins that no property is lost or doubled; each of the six is then read by name,
    // with the object property read as the int id 3 and Tint as its text.
    ASSERT_EQ(spikeProperties.size(), 6u);
    EXPECT_EQ(*spikeProperties.getProperty("Damage")->getValueIf<float>(), 2.5f);
    EXPECT_EQ(*spikeProperties.getProperty("Deadly")->getValueIf<bool>(), true);
    EXPECT_EQ(*spikeProperties.getProperty("Hits")->getValueIf<int>(), -7);
    EXPECT_EQ(*spikeProperties.getProperty("Sound")->getValueIf<std::string>(), "hit.wav");
    EXPECT_EQ(spikeProperties.getProperty("Target")->getType(), PropertyType::Object);
    EXPECT_EQ(*spikeProperties.getProperty("Target")->getValueIf<int>(), 3);
    EXPECT_EQ(*spikeProperties.getProperty("Tint")->getValueIf<std::string>(), "#ff00ff00");
    EXPECT_EQ(features.getTiles()[1].getType(), "Coin");

    // The second tileset is an image collection: no columns and no tileset image, each tile naming
    // its own image and size.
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
    // Tile image paths are relative to the tsx fixture folder, so each must resolve to an existing
    // file there; the streamed path names any that does not.
    for (const Tile& tile : collection.getTiles())
    {
        EXPECT_TRUE(std::filesystem::exists(test::fixture("tsx") / tile.getImage())) << tile.getImage();
    }
}

} // namespace
} // namespace kestrel::tiled
