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

// tools/make_template_fixtures.py writes these from the game's level.
std::filesystem::path templateFixture(const std::string& name)
{
    return test::fixture("templates/" + name);
}

const std::filesystem::path GameLevel =
    std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj";

TEST(ObjectTemplateRoundTrip, TheGamesLevelWithTemplatesReadsAsTheShippedLevel)
{
    // Its players, starting chair and trees are instances of .tj and .tx templates.
    auto shipped = parseMap(GameLevel);
    auto templated = parseMap(templateFixture("game_level.tmj"));
    test::expectSameMap(*shipped, *templated);
    const std::vector<std::filesystem::path> sources = {
        templateFixture("game_level.tmj"), templateFixture("objects/tree.tx"),
        templateFixture("objects/chair.tj"), templateFixture("objects/player.tj")};
    EXPECT_EQ(templated->getSourceFiles(), sources);
}

struct TiledCase
{
    const char* name;
    std::string map;
};

void PrintTo(const TiledCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class ObjectTemplatesAsTiledReadsThem : public ::testing::TestWithParam<TiledCase>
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

// Tiled's --detach-templates writes every instance out as the plain object it resolves it to, and
// adds the tilesets only templates name: our reading of the instances must be that.
TEST_P(ObjectTemplatesAsTiledReadsThem, MatchesTiledsOwnResolution)
{
    test::ScratchFolder scratch;
    std::filesystem::path map = templateFixture(GetParam().map);
    // The game level's tileset images live in the assets, one folder above the level.
    std::filesystem::path detached =
        test::exportWithTiled(scratch, map, "--detach-templates", {GameLevel.parent_path().parent_path()});
    std::ifstream file(detached);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(text.find("\"template\""), std::string::npos) << "Tiled left an instance in " << detached;
    test::expectSameMap(*parseMap(detached), *parseMap(map));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ObjectTemplatesAsTiledReadsThem,
                         ::testing::Values(TiledCase{"GameLevel", "game_level.tmj"},
                                           TiledCase{"TileObjects", "tile_objects.tmj"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectTemplateRoundTrip, TileObjectsCountInTheMapsTilesets)
{
    auto map = parseMap(templateFixture("tile_objects.tmj"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    ASSERT_EQ(map->getTilesets().size(), 4u);
    EXPECT_EQ(map->getTilesets()[2].getName(), "moss");
    EXPECT_EQ(map->getTilesets()[2].getFirstgid(), 7u);
    EXPECT_EQ(map->getTilesets()[2].getImage(), std::filesystem::path("moss.png"));
    EXPECT_EQ(map->getTilesets()[3].getName(), "glow");
    EXPECT_EQ(map->getTilesets()[3].getFirstgid(), 10u);
    const auto& objects = map->getLayers()[1].getObjects();
    ASSERT_EQ(objects.size(), 9u);
    // Crate: props tile 2 of the template is the map's 6; the lamp keeps its flip; moss joins at 7,
    // the XML tileset glow after it at 10.
    const std::uint32_t expectedGids[] = {6, 6, 5, 3, 9, 9, 11, 0, 0};
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        EXPECT_EQ(objects[i].getGid(), expectedGids[i]) << objects[i].getName();
    }
    EXPECT_EQ(objects[2].getFlipFlags(), 0x80000000u);
}

} // namespace
} // namespace kestrel::tiled
