/*
 * Checks what parseMap reads from Tiled JSON maps, using two kinds of tests. The MapParserLevel
 * tests share one map: the fixture level.tmj is parsed once per suite and read only through map().
 * The plain MapParser tests each build a small map in memory with test::mapJson and parse it with
 * test::parseText, one quirk per test. Those quirks are how missing fields default, how "class"
 * stands in for "type", and how image collections, tile offsets, unknown layer kinds and old file
 * layouts are read. Every test checks getStatus first, so a parse failure shows its message.
 */
#include "tiled/MapParser.h"

#include "TiledTestSupport.h"
#include "tiled/TileFlags.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::tiled
{
namespace
{

using test::fixture;

// Shares one parsed map among all its tests, so each test reads it only through the const map()
// and none may change it.
class MapParserLevel : public ::testing::Test
{
protected:
    // Parsing once in SetUpTestSuite, not per test, means every TEST_F here sees the same map; the
    // first test checks its status so a bad parse is reported with its message.
    static void SetUpTestSuite() { s_map = parseMap(fixture("level.tmj")); }
    // Releases the shared map when the suite ends so it does not live on into later suites.
    static void TearDownTestSuite() { s_map.reset(); }

    const Map& map() const { return *s_map; }

    static std::unique_ptr<Map> s_map;
};

// The static member needs this one definition outside the class.
std::unique_ptr<Map> MapParserLevel::s_map;

TEST_F(MapParserLevel, ReadsTheMapWithStatusOk)
{
    EXPECT_EQ(map().getStatus(), ParseStatus::OK) << map().getStatusMessage();
    EXPECT_EQ(map().getStatusMessage(), "OK");
    EXPECT_EQ(map().getPath(), fixture("level.tmj"));
    // 6 by 4 cells gives the 24 entries that the tile layers' data holds in the tests below.
    EXPECT_EQ(map().getSize(), (Vector2i{6, 4}));
    EXPECT_EQ(map().getTileSize(), (Vector2i{32, 32}));
    ASSERT_NE(map().getProperties().getProperty("Title"), nullptr);
    // getProperty is checked for null by the ASSERT above before it is dereferenced here;
    // getValueIf<std::string> gives the value only when the property holds a string.
    EXPECT_EQ(*map().getProperties().getProperty("Title")->getValueIf<std::string>(), "Test level");
}

TEST_F(MapParserLevel, ListsTopLevelLayersInFileOrder)
{
    const std::vector<Layer>& layers = map().getLayers();
    // ASSERT, not EXPECT, so the loop below never indexes past the four rows of expected.
    ASSERT_EQ(layers.size(), 4u);

    struct Expected
    {
        const char* name;
        LayerType type;
        int id;
        Vector2i size;
        float opacity;
    };
    const Expected expected[] = {
        {"Background", LayerType::TileLayer, 1, {6, 4}, 1.f},
        {"Platforms", LayerType::TileLayer, 2, {6, 4}, 0.5f},
        {"Objects", LayerType::ObjectGroup, 3, {0, 0}, 1.f},
        {"Scenery", LayerType::Group, 4, {0, 0}, 1.f},
    };
    // SCOPED_TRACE puts the layer name on every failure in this pass; only tile layers report a
    // size, while the object group and group layers report 0, 0.
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(layers[i].getName(), expected[i].name);
        EXPECT_EQ(layers[i].getType(), expected[i].type);
        EXPECT_EQ(layers[i].getId(), expected[i].id);
        EXPECT_EQ(layers[i].getSize(), expected[i].size);
        EXPECT_FLOAT_EQ(layers[i].getOpacity(), expected[i].opacity);
        EXPECT_TRUE(layers[i].isVisible());
    }
}

TEST_F(MapParserLevel, KeepsTileIdsExactlyAsStoredFlipBitsIncluded)
{
    // The stored gids are compared raw, so the data must keep any flip bits in the high bits
    // rather than masking them off.
    EXPECT_EQ(map().getLayers()[0].getData(), test::fixtureGids());
    // 24 = 6 * 4 zeros: an all-empty tile layer still holds one entry per cell.
    EXPECT_EQ(map().getLayers()[1].getData(), std::vector<std::uint32_t>(24, 0));
    EXPECT_TRUE(map().getLayers()[2].getData().empty());
}

TEST_F(MapParserLevel, ReadsLayerProperties)
{
    const Property* solid = map().getLayers()[1].getProperties().getProperty("Solid");
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->getType(), PropertyType::Bool);
    EXPECT_TRUE(*solid->getValueIf<bool>());
}

// A group's children come from its own getLayers, not the map's list, and each child keeps its own
// kind.
TEST_F(MapParserLevel, ReadsGroupLayersWithTheirChildren)
{
    const Layer& group = map().getLayers()[3];
    ASSERT_EQ(group.getLayers().size(), 2u);

    const Layer& nested = group.getLayers()[0];
    EXPECT_EQ(nested.getName(), "Nested");
    EXPECT_EQ(nested.getType(), LayerType::TileLayer);
    ASSERT_EQ(nested.getData().size(), 24u);
    // With 6 columns, index 19 is row 3, column 1 (19 = 3 * 6 + 1) and index 20 is row 3, column
    // 2.
    EXPECT_EQ(nested.getData()[19], 10u);
    EXPECT_EQ(nested.getData()[20], 9u);

    const Layer& hidden = group.getLayers()[1];
    EXPECT_EQ(hidden.getName(), "Hidden");
    // The child is hidden even though its group is visible: visibility is read per layer.
    EXPECT_FALSE(hidden.isVisible());
    ASSERT_EQ(hidden.getObjects().size(), 1u);
    EXPECT_EQ(hidden.getObjects()[0].getName(), "Ghost");
    EXPECT_EQ(hidden.getObjects()[0].getType(), "Tree");
}

TEST_F(MapParserLevel, ReadsObjectsInFileOrderWithTheirFields)
{
    const std::vector<Object>& objects = map().getLayers()[2].getObjects();
    ASSERT_EQ(objects.size(), 3u);

    const Object& player = objects[0];
    EXPECT_EQ(player.getId(), 1);
    EXPECT_EQ(player.getName(), "Player1");
    EXPECT_EQ(player.getType(), "Player");
    // Positions keep their fraction (100.5) rather than being rounded to whole numbers.
    EXPECT_EQ(player.getPosition(), (Vector2f{100.5f, 200.f}));
    EXPECT_EQ(player.getSize(), (Vector2f{64.f, 96.f}));
    EXPECT_EQ(player.getRotation(), 0.f);
    EXPECT_TRUE(player.isVisible());
    // A plain object with no tile reports gid 0.
    EXPECT_EQ(player.getGid(), 0u);
    ASSERT_EQ(player.getProperties().size(), 3u);
    EXPECT_EQ(*player.getProperties().getProperty("PlayerIdx")->getValueIf<int>(), 0);
    EXPECT_EQ(*player.getProperties().getProperty("ChairTexture")->getValueIf<std::string>(), "chair.png");
    // A "file" property keeps its own type but is read through the string accessor.
    EXPECT_EQ(player.getProperties().getProperty("Texture")->getType(), PropertyType::File);
    EXPECT_EQ(*player.getProperties().getProperty("Texture")->getValueIf<std::string>(), "player.png");

    const Object& spawn = objects[1];
    EXPECT_EQ(spawn.getName(), "CloudSpawn");
    EXPECT_EQ(spawn.getType(), "");
    EXPECT_EQ(spawn.getPosition(), (Vector2f{-200.f, 3500.75f}));
    EXPECT_EQ(spawn.getSize(), (Vector2f{0.f, 0.f}));

    const Object& crate = objects[2];
    EXPECT_EQ(crate.getType(), "Prop");
    // getGid gives the tile without its flip bit and getFlipFlags gives the bit alone, so the two
    // together make the stored value.
    EXPECT_EQ(crate.getGid(), 10u);
    EXPECT_EQ(crate.getFlipFlags(), FlippedHorizontallyFlag);
    EXPECT_EQ(crate.getRotation(), 90.f);
    EXPECT_FALSE(crate.isVisible());
}

TEST_F(MapParserLevel, ReadsEmbeddedAndExternalTilesetsInFileOrder)
{
    const std::vector<Tileset>& tilesets = map().getTilesets();
    ASSERT_EQ(tilesets.size(), 2u);

    const Tileset& terrain = tilesets[0];
    EXPECT_EQ(terrain.getName(), "terrain");
    // The first tileset starts at 1 and holds 8 tiles, so the next one, props, starts at 9.
    EXPECT_EQ(terrain.getFirstgid(), 1u);
    EXPECT_EQ(terrain.getTileCount(), 8);
    EXPECT_EQ(terrain.getTileSize(), (Vector2i{32, 32}));
    EXPECT_EQ(terrain.getColumns(), 4);
    EXPECT_EQ(terrain.getMargin(), 0);
    EXPECT_EQ(terrain.getSpacing(), 0);
    EXPECT_EQ(terrain.getImage(), std::filesystem::path("terrain.png"));
    EXPECT_EQ(terrain.getImageSize(), (Vector2i{128, 64}));
    // An embedded tileset has no source file, so its source is empty.
    EXPECT_TRUE(terrain.getSource().empty());

    const Tileset& props = tilesets[1];
    EXPECT_EQ(props.getName(), "props");
    EXPECT_EQ(props.getFirstgid(), 9u);
    EXPECT_EQ(props.getTileCount(), 2);
    EXPECT_EQ(props.getColumns(), 2);
    // An external tileset's source is kept as the path written in the map, relative to the map.
    EXPECT_EQ(props.getSource(), std::filesystem::path("tilesets/props.tsj"));
    // Written relative to the tileset file; handed out relative to the map.
    EXPECT_EQ(props.getImage(), std::filesystem::path("images/props.png"));
    // Checks on disk that the rewritten image path really resolves from the map's folder.
    EXPECT_TRUE(std::filesystem::exists(fixture("level.tmj").parent_path() / props.getImage()));
    ASSERT_NE(props.getProperties().getProperty("Layer"), nullptr);
}

// "class" is used only when "type" is absent; an empty "type" still wins, and an object with
// neither gets "".
TEST(MapParser, ReadsClassWhereAnObjectHasNoType)
{
    auto map =
        test::parseText(test::mapJson(R"({"type":"objectgroup","name":"Objects","visible":true,"objects":[
        {"id":1,"name":"A","class":"Player","x":1,"y":2},
        {"id":2,"name":"B","type":"Tree","class":"Player"},
        {"id":3,"name":"C","type":"","class":"Player"},
        {"id":4,"name":"D"}]})"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const std::vector<Object>& objects = map->getLayers()[0].getObjects();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0].getType(), "Player");
    EXPECT_EQ(objects[1].getType(), "Tree");
    EXPECT_EQ(objects[2].getType(), "");
    EXPECT_EQ(objects[3].getType(), "");
}

// Object 0 has no fields at all and the tileset only a firstgid, so every getter below shows the
// default for a missing field.
TEST(MapParser, ReadsMissingOptionalFieldsAsTiledDoes)
{
    auto map = test::parseText(test::mapJson(
        R"({"type":"objectgroup","objects":[{}]},{"type":"tilelayer","width":1,"height":1,"data":[5]})",
        R"({"firstgid":1})"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();

    const Layer& objects = map->getLayers()[0];
    EXPECT_EQ(objects.getName(), "");
    EXPECT_FALSE(objects.isVisible()) << "Tiled reads a layer without \"visible\" as hidden";
    // A layer without "opacity" reads as 0, not 1.
    EXPECT_EQ(objects.getOpacity(), 0.f);
    const Object& object = objects.getObjects()[0];
    EXPECT_TRUE(object.isVisible()) << "Tiled reads an object without \"visible\" as shown";
    EXPECT_EQ(object.getPosition(), (Vector2f{0.f, 0.f}));
    EXPECT_TRUE(object.getProperties().empty());

    const Tileset& tileset = map->getTilesets()[0];
    EXPECT_EQ(tileset.getName(), "");
    EXPECT_EQ(tileset.getColumns(), 0);
    EXPECT_TRUE(tileset.getImage().empty());
}

// An image-collection tileset has no sheet image and 0 columns; each tile carries its own image
// and size, and getTile looks a tile up by its id, giving null for an id (2) that has no entry.
TEST(MapParser, ReadsAnImageCollectionTilesetWithoutColumnsOrImage)
{
    auto map = test::parseText(test::mapJson(
        "", R"({"firstgid":1,"name":"pictures","columns":0,"tilecount":2,"tilewidth":64,"tileheight":64,
              "margin":0,"spacing":0,"tiles":[{"id":0,"image":"a.png","imagewidth":64,"imageheight":64},
                                             {"id":1,"image":"b.png","imagewidth":32,"imageheight":16}]})"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const Tileset& tileset = map->getTilesets()[0];
    EXPECT_EQ(tileset.getColumns(), 0);
    EXPECT_EQ(tileset.getTileCount(), 2);
    EXPECT_TRUE(tileset.getImage().empty());
    ASSERT_EQ(tileset.getTiles().size(), 2u);
    ASSERT_NE(tileset.getTile(1), nullptr);
    EXPECT_EQ(tileset.getTile(1)->getImage(), std::filesystem::path("b.png"));
    EXPECT_EQ(tileset.getTile(1)->getImageSize(), (Vector2i{32, 16}));
    EXPECT_EQ(tileset.getTile(2), nullptr);
}

// Per-tile "class" stands in for "type" when "type" is absent (id 5), and "type" wins when both
// are given (id 6).
TEST(MapParser, ReadsTheTileOffsetAndPerTileTypesAndProperties)
{
    auto map = test::parseText(
        test::mapJson("", R"({"firstgid":1,"name":"rocks","tilecount":8,"tileoffset":{"x":-4,"y":12},"tiles":[
              {"id":2,"type":"Spike","properties":[{"name":"Damage","type":"int","value":3}]},
              {"id":5,"class":"Coin"},{"id":6,"type":"Gem","class":"Coin"},{"id":7}]})"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const Tileset& tileset = map->getTilesets()[0];
    EXPECT_EQ(tileset.getTileOffset(), (Vector2i{-4, 12}));
    const std::vector<Tile>& tiles = tileset.getTiles();
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[0].getId(), 2);
    EXPECT_EQ(tiles[0].getType(), "Spike");
    ASSERT_NE(tiles[0].getProperties().getProperty("Damage"), nullptr);
    EXPECT_EQ(*tiles[0].getProperties().getProperty("Damage")->getValueIf<int>(), 3);
    EXPECT_EQ(tiles[1].getType(), "Coin") << "Tiled 1.9 wrote a tile's type as \"class\"";
    EXPECT_EQ(tiles[2].getType(), "Gem");
    EXPECT_EQ(tiles[3].getType(), "");
    EXPECT_TRUE(tiles[3].getImage().empty());
    // getTile(5) points at the same element as getTiles()[1], not at a copy.
    EXPECT_EQ(tileset.getTile(5), &tiles[1]);
}

// The older form writes tiles as an object keyed by id; the map still parses OK, but no tiles are
// kept.
TEST(MapParser, LoadsTheOldKeyedTilesWithoutTheirData)
{
    auto map = test::parseText(
        test::mapJson("", R"({"firstgid":1,"name":"rocks","tiles":{"0":{"image":"a.png"}}})"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    EXPECT_TRUE(map->getTilesets()[0].getTiles().empty());
}

// 3.0 is accepted where a whole number is expected and read as 3.
TEST(MapParser, AcceptsWholeNumbersWrittenWithAFraction)
{
    auto map = test::parseText(R"({"width":3.0,"height":2,"tilewidth":32,"tileheight":32,"layers":[]})");
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    EXPECT_EQ(map->getSize(), (Vector2i{3, 2}));
    EXPECT_TRUE(map->getTilesets().empty());
}

// An unknown layer kind is kept as Undefined in its place, so the layers after it keep their
// indexes.
TEST(MapParser, KeepsLayersOfUnknownKindsInPlace)
{
    auto map = test::parseText(test::mapJson(R"({"type":"futurelayer","name":"New","visible":true},)" +
                                             test::tileLayerJson(R"("data":[1,2,3,4,5,6])")));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    ASSERT_EQ(map->getLayers().size(), 2u);
    EXPECT_EQ(map->getLayers()[0].getType(), LayerType::Undefined);
    EXPECT_EQ(map->getLayers()[0].getName(), "New");
    EXPECT_EQ(map->getLayers()[1].getName(), "Ground");
}

// An image layer keeps its image path and, like other non-tile layers, reports size 0, 0.
TEST(MapParser, ReadsAnImageLayersImage)
{
    auto map = test::parseText(
        test::mapJson(R"({"type":"imagelayer","name":"Sky","image":"sky.png","visible":true})"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    EXPECT_EQ(map->getLayers()[0].getType(), LayerType::ImageLayer);
    EXPECT_EQ(map->getLayers()[0].getImage(), std::filesystem::path("sky.png"));
    EXPECT_EQ(map->getLayers()[0].getSize(), (Vector2i{0, 0}));
}

TEST(MapParser, ReportsNoSizeForAnOldObjectLayerThatWritesOne)
{
    // Tiled 0.x wrote the map size on object layers, which hold no tiles.
    auto map = test::parseText(test::mapJson(
        R"({"type":"objectgroup","name":"Old","width":3,"height":2,"visible":true,"objects":[]})"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    // Width and height on an object layer are ignored, and it gets no tile data.
    EXPECT_EQ(map->getLayers()[0].getSize(), (Vector2i{0, 0}));
    EXPECT_TRUE(map->getLayers()[0].getData().empty());
}

} // namespace
} // namespace kestrel::tiled
