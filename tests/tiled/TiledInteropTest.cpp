#include "TiledInteropSupport.h"
#include "TiledTestSupport.h"
#include "tiled/MapParser.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel::tiled
{
namespace
{

class TiledInterop : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (!test::tiledIsInstalled())
        {
            GTEST_SKIP() << "the tiled command (Debian package tiled) is not installed";
        }
    }
};

TEST_P(TiledInterop, AFixtureReadsTheSameAfterTiledSavesIt)
{
    test::ScratchFolder scratch;
    std::filesystem::path original = test::fixture(GetParam());
    std::filesystem::path exported = test::exportWithTiled(scratch, original);
    test::expectSameMap(*parseMap(original), *parseMap(exported));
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
    if (!test::tiledIsInstalled() || !std::filesystem::exists(level))
    {
        GTEST_SKIP() << "needs the tiled command and " << level;
    }
    test::ScratchFolder scratch;
    std::filesystem::path exported = test::exportWithTiled(scratch, level);
    test::expectSameMap(*parseMap(level), *parseMap(exported));
}

} // namespace
} // namespace kestrel::tiled
