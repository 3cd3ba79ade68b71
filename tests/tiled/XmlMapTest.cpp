/*
 * Checks the XML map reader. Each TmxAgainstTmj case parses a .tmx and the .tmj saved from the
 * same source and requires expectSameMap to find them alike, sources included. The XmlMap tests
 * then pin what the XML holds, and write small maps into a ScratchFolder to cover the two
 * attribute spellings for a class, Tiled's XML defaults for visibility and opacity, the choice of
 * format by the text rather than the file name, a byte order mark, and the size limit
 * DocumentLoader::MaxXmlMapBytes. Status is asserted before layers are read, so a failed parse
 * stops a test early.
 */
#include "TiledInteropSupport.h"
#include "TiledTestSupport.h"
#include "tiled/MapParser.h"
#include "tiled/detail/DocumentLoader.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel::tiled
{
namespace
{

using test::ScratchFolder;

// Each pair was saved by Tiled from one source, once as .tmx and once as .tmj
// (tools/make_tmx_fixtures.py): both must read into the same map.
class TmxAgainstTmj : public ::testing::TestWithParam<const char*>
{
};

TEST_P(TmxAgainstTmj, ReadIntoTheSameMap)
{
    // The parameter names a pair without extension: tmx/NAME.tmx and tmx/NAME.tmj.
    const std::string name = GetParam();
    auto fromXml = parseMap(test::fixture("tmx/" + name + ".tmx"));
    auto fromJson = parseMap(test::fixture("tmx/" + name + ".tmj"));
    // Sources are compared, so both files must also name the same tileset files.
    test::expectSameMap(*fromJson, *fromXml);
    // Two maps that both failed or both came out empty would compare equal, so the XML reading
    // must yield at least one layer.
    EXPECT_FALSE(fromXml->getLayers().empty());
    // Equal counts of source files show both readings opened as many files, such as tsx and
    // template files.
    EXPECT_EQ(fromXml->getSourceFiles().size(), fromJson->getSourceFiles().size());
}

INSTANTIATE_TEST_SUITE_P(TiledSaves, TmxAgainstTmj,
                         ::testing::Values("game_tilemap", "level", "templates_game_level",
                                           "templates_tile_objects", "tsx_game_tilemap", "tsx_features",
                                           "shapes", "isometric", "staggered", "hexagonal", "data_csv",
                                           "data_xml", "data_base64", "data_base64_zlib", "data_base64_gzip",
                                           "data_base64_zstd", "chunks_csv", "chunks_xml", "chunks_base64",
                                           "chunks_base64_zlib", "chunks_base64_gzip", "chunks_base64_zstd"),
                         [](const auto& info) { return std::string(info.param); });

// Both could read alike and still wrongly: pin what the XML holds.
TEST(XmlMap, ReadsEveryObjectShapeImageLayersAndPropertyTypes)
{
    auto map = parseMap(test::fixture("tmx/shapes.tmx"));
    // ASSERT here and on the sizes below ends the test before any index runs past an empty vector;
    // the status message is printed on failure.
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    ASSERT_EQ(map->getLayers().size(), 3u);
    const Layer& sky = map->getLayers()[0];
    EXPECT_EQ(sky.getType(), LayerType::ImageLayer);
    // The image path is kept as written, relative, not resolved against the map's folder.
    EXPECT_EQ(sky.getImage(), std::filesystem::path("../terrain.png"));
    EXPECT_EQ(sky.getOpacity(), 0.75f);
    EXPECT_TRUE(sky.isVisible());
    EXPECT_FALSE(map->getLayers()[2].isVisible());
    EXPECT_EQ(map->getLayers()[2].getData(),
              (std::vector<std::uint32_t>{1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8}));

    // Layer 1 is a group whose first child holds the shapes; at throws on a missing child instead
    // of reading out of range.
    const Layer& shapes = map->getLayers()[1].getLayers().at(0);
    ASSERT_EQ(shapes.getObjects().size(), 7u);
    const char* types[] = {"Crate", "Lamp", "CloudSpawn", "Wall", "Rope", "Sign", "Prop"};
    // Objects keep file order, and ids 1 to 7 follow their positions, so index i carries id i + 1.
    for (std::size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(shapes.getObjects()[i].getType(), types[i]);
        EXPECT_EQ(shapes.getObjects()[i].getId(), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(shapes.getObjects()[0].getRotation(), 45.f);
    EXPECT_EQ(shapes.getObjects()[1].getPosition(), (Vector2f{50.f, 60.5f}));
    EXPECT_EQ(*shapes.getObjects()[2].getProperties().getProperty("Direction")->getValueIf<int>(), -1);
    EXPECT_EQ(shapes.getObjects()[5].getSize(), (Vector2f{96.f, 20.f}));
    const Object& tile = shapes.getObjects()[6];
    EXPECT_EQ(tile.getGid(), 2u);
    // The top bit of the stored gid is taken off into getFlipFlags, leaving the id 2 in getGid.
    EXPECT_EQ(tile.getFlipFlags(), 0x80000000u);
    EXPECT_FALSE(tile.isVisible());

    const PropertyCollection& properties = map->getProperties();
    // Eight properties, one per kind read below; the class property keeps its type but has no
    // value, since its members are not read.
    ASSERT_EQ(properties.size(), 8u);
    EXPECT_EQ(*properties.getProperty("Count")->getValueIf<int>(), -42);
    EXPECT_EQ(*properties.getProperty("Ratio")->getValueIf<float>(), 0.125f);
    EXPECT_EQ(*properties.getProperty("On")->getValueIf<bool>(), true);
    EXPECT_EQ(*properties.getProperty("Text")->getValueIf<std::string>(), "two\nlines & <more>");
    EXPECT_EQ(*properties.getProperty("Tint")->getValueIf<std::string>(), "#ff336699");
    EXPECT_EQ(properties.getProperty("Picture")->getType(), PropertyType::File);
    EXPECT_EQ(*properties.getProperty("Other")->getValueIf<int>(), 3);
    EXPECT_EQ(properties.getProperty("Settings")->getType(), PropertyType::Class);
    EXPECT_FALSE(properties.getProperty("Settings")->getValue().has_value());
}

// Tiled 1.9 wrote an object's and a tile's class as "class", the versions before and after as "type".
TEST(XmlMap, ReadsClassAndTypeInBothSpellings)
{
    ScratchFolder folder;
    // Tile 0 uses the class spelling and tile 1 the type spelling; the objects below cover both
    // and a third carrying both.
    const std::string tileset =
        R"(<tileset firstgid="1" name="set" tilewidth="8" tileheight="8" tilecount="2">)"
        R"(<tile id="0" class="Coin"/><tile id="1" type="Spike"/></tileset>)";
    auto map = parseMap(folder.write(
        "level.tmx",
        R"(<map width="1" height="1" tilewidth="8" tileheight="8">)" + tileset +
            R"(<objectgroup name="O"><object id="1" class="Player"/><object id="2" type="Tree"/>)"
            R"(<object id="3" type="Chair" class="Ignored"/></objectgroup></map>)"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const std::vector<Object>& objects = map->getLayers()[0].getObjects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].getType(), "Player");
    EXPECT_EQ(objects[1].getType(), "Tree");
    // When an object carries both attributes, type wins: the third object reads Chair, not
    // Ignored.
    EXPECT_EQ(objects[2].getType(), "Chair");
    const std::vector<Tile>& tiles = map->getTilesets()[0].getTiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].getType(), "Coin");
    EXPECT_EQ(tiles[1].getType(), "Spike");
}

// Layers without "visible" or "opacity" are shown and opaque in XML, where a .tmj always writes both.
TEST(XmlMap, KeepsTiledsXmlDefaultsAndTheTextDecidesTheForm)
{
    ScratchFolder folder;
    // The CSV ids span lines and end with a trailing comma; they still read as exactly the two ids
    // 1 and 2.
    const std::string text = R"(<map width="2" height="1" tilewidth="8" tileheight="8"><layer name="Ground" )"
                             R"(width="2" height="1"><data encoding="csv">
1,
2,
</data></layer></map>)";
    // The same XML text under .tmj and .xml names must also read as XML, so the form comes from
    // the text, not the extension.
    for (const char* name : {"level.tmx", "level.tmj", "level.xml"})
    {
        auto map = parseMap(folder.write(name, text));
        ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
        const Layer& ground = map->getLayers()[0];
        EXPECT_TRUE(ground.isVisible());
        EXPECT_EQ(ground.getOpacity(), 1.f);
        EXPECT_EQ(ground.getData(), (std::vector<std::uint32_t>{1, 2}));
    }
    // Text that opens with a UTF-8 byte order mark must still be recognised as XML when parsed
    // from memory.
    auto inMemory = parseMapFromMemory("\xEF\xBB\xBF" + text, folder.path() / "level.tmx");
    EXPECT_EQ(inMemory->getStatus(), ParseStatus::OK) << inMemory->getStatusMessage();
}

TEST(XmlMap, OverSixteenMebibytesIsRefused)
{
    ScratchFolder folder;
    // The file is MaxXmlMapBytes spaces plus the eleven bytes of the two tags, so it passes the
    // limit by exactly those tags.
    auto map = parseMap(
        folder.write("level.tmx", "<map>" + std::string(DocumentLoader::MaxXmlMapBytes, ' ') + "</map>"));
    EXPECT_EQ(map->getStatus(), ParseStatus::Unsupported);
    // The message quotes the full path of the map and states the limit in bytes.
    EXPECT_EQ(map->getStatusMessage(), "\"" + (folder.path() / "level.tmx").string() +
                                           "\": is larger than 16777216 bytes, too large for an XML map");
}

} // namespace
} // namespace kestrel::tiled
