#include "TiledTestSupport.h"
#include "tiled/MapParser.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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
// folder holding a copy of the map and links to everything in neighbours (the map's folder, usually).
std::filesystem::path exportWithTiled(const test::ScratchFolder& scratch, const std::filesystem::path& map,
                                      const std::filesystem::path& neighbours)
{
    for (const auto& entry : std::filesystem::directory_iterator(neighbours))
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
        EXPECT_EQ(want.getStart(), got.getStart());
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

void expectSameMap(const Map& expected, const Map& actual)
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
        EXPECT_EQ(want.getSource(), got.getSource());
        expectSameProperties(want.getProperties(), got.getProperties());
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
    std::filesystem::path exported = exportWithTiled(scratch, original, original.parent_path());
    expectSameMap(*parseMap(original), *parseMap(exported));
}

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
    std::filesystem::path level = std::filesystem::path(WOBBLETON_ASSETS_DIR) / "game_tilemap.tmj";
    if (!tiledIsInstalled() || !std::filesystem::exists(level))
    {
        GTEST_SKIP() << "needs the tiled command and " << level;
    }
    test::ScratchFolder scratch;
    std::filesystem::path exported = exportWithTiled(scratch, level, level.parent_path());
    expectSameMap(*parseMap(level), *parseMap(exported));
}

// The infinite copies of the game's level name its images, which Tiled needs to keep the tilesets.
class TiledInteropInfiniteLevel : public TiledInterop
{
};

TEST_P(TiledInteropInfiniteLevel, KeepsTheChunksWhenTiledSavesIt)
{
    test::ScratchFolder scratch;
    std::filesystem::path original = test::fixture(std::string("infinite_level_") + GetParam() + ".tmj");
    std::filesystem::path exported = exportWithTiled(scratch, original, WOBBLETON_ASSETS_DIR);
    expectSameMap(*parseMap(original), *parseMap(exported));
    std::ifstream file(exported);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"chunks\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Formats, TiledInteropInfiniteLevel,
                         ::testing::Values("array", "base64_plain", "base64_zlib", "base64_gzip",
                                           "base64_zstd"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace kestrel::tiled
