/*
 * Tests that parsing a Tiled map reports the right status and message for each kind of failure.
 * Maps come from two sources: parseMap on a path in a scratch folder, or parseText on in-memory
 * text, whose messages name the source "memory.tmj". A parameterized suite pairs malformed JSON
 * with the exact message expected. Several failure cases also check that the returned map holds
 * nothing. The last two tests pin the group-nesting limit at 64 from both sides.
 */
#include "TiledTestSupport.h"
#include "tiled/MapParser.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace kestrel::tiled
{
namespace
{

using test::parseText;
using test::ScratchFolder;

// Checks that a failed parse leaves no partial data: no layers, tilesets or properties, and a size
// of 0 by 0. This lets callers rely on an empty map whenever the status is not OK.
void expectEmpty(const Map& map)
{
    EXPECT_TRUE(map.getLayers().empty());
    EXPECT_TRUE(map.getTilesets().empty());
    EXPECT_TRUE(map.getProperties().empty());
    EXPECT_EQ(map.getSize(), (Vector2i{0, 0}));
}

// toString spells each of the six statuses exactly as its enumerator is named, so a status in a
// log can be matched back to the code.
TEST(ParseStatus, NamesEveryStatus)
{
    EXPECT_STREQ(toString(ParseStatus::OK), "OK");
    EXPECT_STREQ(toString(ParseStatus::FileNotFound), "FileNotFound");
    EXPECT_STREQ(toString(ParseStatus::NotJson), "NotJson");
    EXPECT_STREQ(toString(ParseStatus::NotAMap), "NotAMap");
    EXPECT_STREQ(toString(ParseStatus::Unsupported), "Unsupported");
    EXPECT_STREQ(toString(ParseStatus::CorruptData), "CorruptData");
}

// A missing file still yields a non-null map, which is why ASSERT_NE guards the dereferences
// below. The message quotes the path, and getPath keeps the path as it was requested.
TEST(ParseStatus, AMissingFileIsFileNotFound)
{
    ScratchFolder folder;
    std::filesystem::path path = folder.path() / "nowhere.tmj";
    auto map = parseMap(path);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getStatus(), ParseStatus::FileNotFound);
    EXPECT_EQ(map->getStatusMessage(), "\"" + path.string() + "\": file not found");
    EXPECT_EQ(map->getPath(), path);
    expectEmpty(*map);
}

// A folder exists but is not a regular file, so it shares the FileNotFound status while the
// message says why. Only that phrase is checked, since the rest depends on the folder's path.
TEST(ParseStatus, AFolderIsFileNotFound)
{
    ScratchFolder folder;
    auto map = parseMap(folder.path());
    EXPECT_EQ(map->getStatus(), ParseStatus::FileNotFound);
    EXPECT_NE(map->getStatusMessage().find("is not a regular file"), std::string::npos)
        << map->getStatusMessage();
}

// Covers empty text, plain words, a cut-off object, content after a complete object and a trailing
// comma in an array. Each must report NotJson, not a missing file. The rfind at position 0 is a
// prefix test: the message must start with the quoted path and "is not valid JSON: ", and the
// parser's own detail after that is left unchecked.
TEST(ParseStatus, AFileThatIsNotJsonIsNotJsonRatherThanMissing)
{
    ScratchFolder folder;
    for (const char* text : {"", "not json at all", "{\"width\": 3,", "{} trailing", "[1, 2,]"})
    {
        SCOPED_TRACE(text);
        auto map = parseMap(folder.write("broken.tmj", text));
        EXPECT_EQ(map->getStatus(), ParseStatus::NotJson);
        EXPECT_EQ(map->getStatusMessage().rfind(
                      "\"" + (folder.path() / "broken.tmj").string() + "\": is not valid JSON: ", 0),
                  0u)
            << map->getStatusMessage();
        expectEmpty(*map);
    }
}

TEST(ParseStatus, SaysWhereTheJsonBreaks)
{
    auto map = parseText("{\n  \"width\": 3,\n  \"height\": ?\n}");
    EXPECT_EQ(map->getStatus(), ParseStatus::NotJson);
    EXPECT_NE(map->getStatusMessage().find("line 3"), std::string::npos) << map->getStatusMessage();
}

// An XML map is read as its JSON form is: this one lacks what every map needs.
TEST(ParseStatus, ChecksAnXmlMapAsTheJsonOne)
{
    // This map element has no width attribute, so it fails with the same "has no \"width\""
    // message that the empty JSON object gets below.
    auto map = parseText("<?xml version=\"1.0\"?>\n<map version=\"1.8\"></map>");
    EXPECT_EQ(map->getStatus(), ParseStatus::NotAMap);
    EXPECT_NE(map->getStatusMessage().find(": has no \"width\""), std::string::npos)
        << map->getStatusMessage();
}

// One row of the suite. name becomes the test's suffix through the lambda at the end of
// INSTANTIATE_TEST_SUITE_P, json is the input, and message is the expected text after the
// "\"memory.tmj\": " prefix.
struct NotAMapCase
{
    const char* name;
    std::string json;
    std::string message;
};

// GoogleTest calls this to describe a failing parameter, so a failure shows the case name and its
// JSON rather than raw bytes.
void PrintTo(const NotAMapCase& notAMap, std::ostream* os)
{
    *os << notAMap.name << ": " << notAMap.json;
}

class NotAMap : public ::testing::TestWithParam<NotAMapCase>
{
};

// The message must match exactly, prefix included, so any change to wording or punctuation in the
// parser must be mirrored in the cases below.
TEST_P(NotAMap, GivesTheStatusAndSaysWhatIsWrongWhere)
{
    auto map = parseText(GetParam().json);
    EXPECT_EQ(map->getStatus(), ParseStatus::NotAMap);
    EXPECT_EQ(map->getStatusMessage(), "\"memory.tmj\": " + GetParam().message);
    expectEmpty(*map);
}

// Holds the four size fields with a trailing comma, so that "{" + Size + more fields forms valid
// JSON. The NoLayers case strips that last comma with substr(0, size - 1) to close the object with
// no "layers".
const std::string Size = R"("width":3,"height":2,"tilewidth":32,"tileheight":32,)";

// The cases run from the file's overall shape, through top-level fields, to layers, objects,
// nested groups, tilesets and tiles. An unnamed item is located by its 1-based index, for example
// "object #2" for "x", which comes second after {}. A named item is located by its name, and
// nesting reads outward with "in", as in "layer \"H\" in layer \"G\"". Bad values are echoed as
// parsed: 1e300 prints as 1e+300. Long strings are cut: 100 x's appear as 40 x's followed by
// "...".
INSTANTIATE_TEST_SUITE_P(
    WrongShapes, NotAMap,
    ::testing::Values(
        NotAMapCase{"Array", "[1,2]", "is not a Tiled map: the file holds an array, not a JSON object"},
        NotAMapCase{"Number", "42", "is not a Tiled map: the file holds 42, not a JSON object"},
        NotAMapCase{"EmptyObject", "{}", "has no \"width\""},
        NotAMapCase{"Tileset", R"({"type":"tileset","name":"t","tilecount":4})",
                    "is a Tiled tileset, not a map"},
        NotAMapCase{"OtherType", R"({"type":"template"})",
                    "is not a Tiled map (its \"type\" is \"template\")"},
        NotAMapCase{"TypeNotAString", R"({"type":1})", "\"type\" must be a string, not 1"},
        NotAMapCase{"NoLayers", "{" + Size.substr(0, Size.size() - 1) + "}", "has no \"layers\""},
        NotAMapCase{"WidthAsString", R"({"width":"3","height":2,"tilewidth":32,"tileheight":32,"layers":[]})",
                    "\"width\" must be a whole number from 0 to 2147483647, not \"3\""},
        NotAMapCase{"NegativeHeight", R"({"width":3,"height":-2,"tilewidth":32,"tileheight":32,"layers":[]})",
                    "\"height\" must be a whole number from 0 to 2147483647, not -2"},
        NotAMapCase{"FractionalTileWidth",
                    R"({"width":3,"height":2,"tilewidth":32.5,"tileheight":32,"layers":[]})",
                    "\"tilewidth\" must be a whole number from 0 to 2147483647, not 32.5"},
        NotAMapCase{"HugeWidth", R"({"width":1e300,"height":2,"tilewidth":32,"tileheight":32,"layers":[]})",
                    "\"width\" must be a whole number from 0 to 2147483647, not 1e+300"},
        NotAMapCase{"InfiniteNotABool", "{" + Size + R"("infinite":"no","layers":[]})",
                    "\"infinite\" must be true or false, not \"no\""},
        NotAMapCase{"LayersAnObject", "{" + Size + R"("layers":{}})",
                    "\"layers\" must be an array, not an object"},
        NotAMapCase{"TilesetsAString", "{" + Size + R"("layers":[],"tilesets":"none"})",
                    "\"tilesets\" must be an array, not \"none\""},
        NotAMapCase{"LayerNotAnObject", "{" + Size + R"("layers":[true]})",
                    "layer #1: must be a JSON object, not true"},
        NotAMapCase{"LayerWithoutType", "{" + Size + R"("layers":[{"name":"Sky"}]})",
                    "layer \"Sky\": has no \"type\""},
        NotAMapCase{"LayerNameNotAString", "{" + Size + R"("layers":[{"type":"group","name":7}]})",
                    "layer #1: \"name\" must be a string, not 7"},
        NotAMapCase{"VisibleAsNumber",
                    "{" + Size +
                        R"("layers":[{"type":"group","name":"A"},{"type":"group","name":"B","visible":1}]})",
                    "layer \"B\": \"visible\" must be true or false, not 1"},
        NotAMapCase{"ObjectsNotAnArray",
                    "{" + Size + R"("layers":[{"type":"objectgroup","name":"O","objects":5}]})",
                    "layer \"O\": \"objects\" must be an array, not 5"},
        NotAMapCase{"ObjectNotAnObject",
                    "{" + Size + R"("layers":[{"type":"objectgroup","name":"O","objects":[{},"x"]}]})",
                    "object #2 in layer \"O\": must be a JSON object, not \"x\""},
        NotAMapCase{
            "ObjectXAsString",
            "{" + Size +
                R"("layers":[{"type":"objectgroup","name":"O","objects":[{"name":"Player1","x":"10"}]}]})",
            "object \"Player1\" in layer \"O\": \"x\" must be a number, not \"10\""},
        NotAMapCase{
            "ObjectGidNegative",
            "{" + Size + R"("layers":[{"type":"objectgroup","name":"O","objects":[{"name":"T","gid":-3}]}]})",
            "object \"T\" in layer \"O\": \"gid\" must be a whole number from 0 to 4294967295, not -3"},
        NotAMapCase{
            "ObjectTypeNotAString",
            "{" + Size +
                R"("layers":[{"type":"objectgroup","name":"O","objects":[{"name":"T","class":["Player"]}]}]})",
            "object \"T\" in layer \"O\": \"class\" must be a string, not an array"},
        NotAMapCase{"GroupLayersNotAnArray",
                    "{" + Size + R"("layers":[{"type":"group","name":"G","layers":1}]})",
                    "layer \"G\": \"layers\" must be an array, not 1"},
        NotAMapCase{
            "NestedLayerBroken",
            "{" + Size +
                R"("layers":[{"type":"group","name":"G","layers":[{"type":"group","name":"H","opacity":"full"}]}]})",
            "layer \"H\" in layer \"G\": \"opacity\" must be a number, not \"full\""},
        NotAMapCase{"TilesetWithoutFirstgid", "{" + Size + R"("layers":[],"tilesets":[{"name":"t"}]})",
                    "tileset #1: has no \"firstgid\""},
        NotAMapCase{"TilesetColumnsAsString",
                    "{" + Size + R"("layers":[],"tilesets":[{"firstgid":1,"name":"t","columns":"4"}]})",
                    "tileset \"t\": \"columns\" must be a whole number from 0 to 2147483647, not \"4\""},
        NotAMapCase{"TilesetNotAnObject", "{" + Size + R"("layers":[],"tilesets":[null]})",
                    "tileset #1: must be a JSON object, not null"},
        NotAMapCase{"TileOffsetNotAnObject",
                    "{" + Size + R"("layers":[],"tilesets":[{"firstgid":1,"name":"t","tileoffset":[1,2]}]})",
                    "tileset \"t\": \"tileoffset\" must be an object, not an array"},
        NotAMapCase{"TileOffsetAFraction",
                    "{" + Size +
                        R"("layers":[],"tilesets":[{"firstgid":1,"name":"t","tileoffset":{"x":0.5}}]})",
                    "tile offset #1 in tileset \"t\": \"x\" must be a whole number from -2147483648 to "
                    "2147483647, not 0.5"},
        NotAMapCase{"TilesAString",
                    "{" + Size + R"("layers":[],"tilesets":[{"firstgid":1,"name":"t","tiles":"x"}]})",
                    "tileset \"t\": \"tiles\" must be an array, not \"x\""},
        NotAMapCase{"TileNotAnObject",
                    "{" + Size + R"("layers":[],"tilesets":[{"firstgid":1,"name":"t","tiles":[3]}]})",
                    "tile #1 in tileset \"t\": must be a JSON object, not 3"},
        NotAMapCase{"TileWithANegativeId",
                    "{" + Size + R"("layers":[],"tilesets":[{"firstgid":1,"name":"t","tiles":[{"id":-1}]}]})",
                    "tile #1 in tileset \"t\": \"id\" must be a whole number from 0 to 2147483647, not -1"},
        NotAMapCase{"TileClassNotAString",
                    "{" + Size +
                        R"("layers":[],"tilesets":[{"firstgid":1,"name":"t","tiles":[{"class":7}]}]})",
                    "tile #1 in tileset \"t\": \"class\" must be a string, not 7"},
        NotAMapCase{"LongStringShortened", R"({"type":")" + std::string(100, 'x') + "\"}",
                    "is not a Tiled map (its \"type\" is \"" + std::string(40, 'x') + "...\")"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is reported as Unsupported, not NotAMap, because such a map is well formed but too
// deep to read.
TEST(ParseStatus, RefusesGroupsNestedBeyondTheLimit)
{
    // The innermost layer is a 1 by 1 tile layer with one tile, so the only possible failure is
    // the nesting.
    std::string layers = R"({"type":"tilelayer","name":"Deep","width":1,"height":1,"data":[1]})";
    // Each pass wraps the current text in one more group. After 65 passes the tile layer sits
    // under 65 groups, one more than the limit of 64. The groups are named G0 to G64, so each is
    // distinct.
    for (int depth = 0; depth < 65; ++depth)
    {
        layers = R"({"type":"group","name":"G)" + std::to_string(depth) + R"(","layers":[)" + layers + "]}";
    }
    auto map = parseText(test::mapJson(layers));
    EXPECT_EQ(map->getStatus(), ParseStatus::Unsupported);
    EXPECT_NE(map->getStatusMessage().find("nests group layers more than 64 deep"), std::string::npos);
}

// The same structure at exactly 64 levels must parse, which fixes the limit as inclusive. Together
// with the test above, it catches an off-by-one in either direction.
TEST(ParseStatus, ReadsGroupsNestedUpToTheLimit)
{
    std::string layers = R"({"type":"tilelayer","name":"Deep","width":1,"height":1,"data":[1]})";
    for (int depth = 0; depth < 64; ++depth)
    {
        // All groups here share the name "G". Duplicate names must not stop the parse.
        layers = R"({"type":"group","name":"G","layers":[)" + layers + "]}";
    }
    auto map = parseText(test::mapJson(layers));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    // Follows the first child down to a layer with no children. Reaching "Deep" shows that every
    // level was kept and none was flattened or dropped.
    const Layer* layer = &map->getLayers()[0];
    while (!layer->getLayers().empty())
    {
        layer = &layer->getLayers()[0];
    }
    EXPECT_EQ(layer->getName(), "Deep");
}

} // namespace
} // namespace kestrel::tiled
