/*
 * Checks how parseMap resolves objects that are instances of Tiled object templates. Each template
 * is written as data in a TemplateDescription, and templateText renders it as JSON (.tj) or XML
 * (.tx), so each case runs in both formats through ::testing::Combine. parseInstance writes the
 * template and a one-object map into a ScratchFolder, then parses the map; onlyObject picks out
 * that object. The suites cover how an instance's fields and properties override its template, how
 * a template's tile gid is moved into the map's tilesets, the exact message for each kind of bad
 * template, hostile XML, and every truncation of a valid template.
 */
#include "TiledTestSupport.h"
#include "tiled/MapParser.h"
#include "tiled/TileFlags.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::tiled
{
namespace
{

using test::ScratchFolder;

// The two files Tiled saves a template as. Each case below is written in both, from one description.
enum class TemplateFormat
{
    Json,
    Xml,
};

// The extension written for each format; nameWithFormat relies on the leading dot.
const char* extension(TemplateFormat format)
{
    return format == TemplateFormat::Json ? ".tj" : ".tx";
}

void PrintTo(TemplateFormat format, std::ostream* out)
{
    *out << extension(format);
}

// "CaseName_tj" or "CaseName_tx".
template<typename Case>
std::string nameWithFormat(const ::testing::TestParamInfo<std::tuple<Case, TemplateFormat>>& info)
{
    // Adding 1 to the extension pointer skips its dot, so case "NothingOverridden" in JSON is
    // named "NothingOverridden_tj".
    return std::string(std::get<0>(info.param).name) + "_" + (extension(std::get<1>(info.param)) + 1);
}

struct TemplateProperty
{
    std::string name;
    std::string type;
    std::string value; // as Tiled writes it in XML
};

// A template as data: its object's fields (name and the value as Tiled writes it in XML), its
// properties, and the tileset its tile comes from, if any.
struct TemplateDescription
{
    // A vector of pairs rather than a map, so fields are written in the order given.
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<TemplateProperty> properties;
    // Left empty, templateText writes no tileset element at all.
    std::string tilesetSource;
    // Written only together with a non-empty tilesetSource.
    int tilesetFirstgid = 1;
};

// Only these fields are quoted as JSON strings; every other field value is written as a raw
// number.
bool isTextField(const std::string& name)
{
    return name == "name" || name == "type" || name == "class" || name == "template";
}

// Quotes the string-like property types; int, float and bool values pass through bare, so "3" is
// written as 3 and "true" as true.
std::string jsonValue(const std::string& type, const std::string& value)
{
    if (type == "string" || type == "color" || type == "file")
    {
        return "\"" + value + "\"";
    }
    return value;
}

std::string templateText(const TemplateDescription& description, TemplateFormat format)
{
    std::ostringstream text;
    if (format == TemplateFormat::Json)
    {
        text << R"({"type":"template",)";
        if (!description.tilesetSource.empty())
        {
            text << R"("tileset":{"firstgid":)" << description.tilesetFirstgid << R"(,"source":")"
                 << description.tilesetSource << R"("},)";
        }
        text << R"("object":{)";
        for (const auto& [name, value] : description.fields)
        {
            // XML spells visible as "1" or "0"; JSON wants a boolean, so "1" becomes true and any
            // other value becomes false.
            std::string written = name == "visible" ? (value == "1" ? "true" : "false") : value;
            // Every field ends with a comma; that stays valid JSON because the "properties" key
            // always follows.
            text << "\"" << name << "\":" << (isTextField(name) ? "\"" + written + "\"" : written) << ",";
        }
        text << R"("properties":[)";
        for (std::size_t i = 0; i < description.properties.size(); ++i)
        {
            const TemplateProperty& property = description.properties[i];
            // A comma goes before each entry except the first, so the array never ends in a
            // trailing comma.
            text << (i > 0 ? "," : "") << R"({"name":")" << property.name << R"(","type":")" << property.type
                 << R"(","value":)" << jsonValue(property.type, property.value) << "}";
        }
        // Closes the properties array, the object and the template, in that order.
        text << "]}}";
        return text.str();
    }
    // The XML form puts the tileset element before the object, and object fields become attributes
    // with values written as given.
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n";
    if (!description.tilesetSource.empty())
    {
        text << " <tileset firstgid=\"" << description.tilesetFirstgid << "\" source=\""
             << description.tilesetSource << "\"/>\n";
    }
    text << " <object";
    for (const auto& [name, value] : description.fields)
    {
        text << " " << name << "=\"" << value << "\"";
    }
    text << ">\n  <properties>\n";
    for (const TemplateProperty& property : description.properties)
    {
        text << "   <property name=\"" << property.name << "\" type=\"" << property.type << "\" value=\""
             << property.value << "\"/>\n";
    }
    text << "  </properties>\n </object>\n</template>\n";
    return text.str();
}

// "name:type=value" per property, in the collection's order.
std::string describe(const PropertyCollection& properties)
{
    // Flattens properties into one string so a whole collection compares in one EXPECT; the
    // expectations list names alphabetically (Frame, Heavy, Texture), not in the order the
    // template wrote them.
    std::ostringstream text;
    for (const Property& property : properties)
    {
        text << property.getName() << ":" << toString(property.getType()) << "=";
        // Tries each value type in turn; a value of any other type leaves nothing after the "=".
        if (const int* value = property.getValueIf<int>())
        {
            text << *value;
        }
        else if (const float* value = property.getValueIf<float>())
        {
            text << *value;
        }
        else if (const bool* value = property.getValueIf<bool>())
        {
            text << (*value ? "true" : "false");
        }
        else if (const std::string* value = property.getValueIf<std::string>())
        {
            text << *value;
        }
        text << ";";
    }
    return text.str();
}

// Writes the template as "templates/thing" + extension and a map holding one instance of it with the
// given fields, and parses the map.
std::unique_ptr<Map> parseInstance(const ScratchFolder& folder, const TemplateDescription& description,
                                   TemplateFormat format, const std::string& instanceFields,
                                   const std::string& tilesets = "")
{
    // The template path is relative to the map's folder, and the map's "template" field uses it as
    // is.
    std::string name = std::string("templates/thing") + extension(format);
    folder.write(name, templateText(description, format));
    // The comma is added only when there are extra fields, e.g. no fields gives
    // "id":7,"template":"templates/thing.tj".
    std::string object =
        R"("id":7,"template":")" + name + "\"" + (instanceFields.empty() ? "" : ",") + instanceFields;
    // write returns the written file's path, which is passed straight to parseMap.
    return parseMap(folder.write("level.tmj", test::mapJson(test::objectLayerJson(object), tilesets)));
}

// Returns null unless the map holds exactly one layer with exactly one object, so a stray extra
// object fails the ASSERT_NE in the caller.
const Object* onlyObject(const Map& map)
{
    if (map.getLayers().size() != 1 || map.getLayers()[0].getObjects().size() != 1)
    {
        return nullptr;
    }
    return &map.getLayers()[0].getObjects()[0];
}

// The template's x, y (500, 600) are given only so the cases can show that no instance ever takes
// them.
const TemplateDescription Chair = {
    {{"name", "Chair"},
     {"type", "StartingChair"},
     {"x", "500"},
     {"y", "600"},
     {"width", "32"},
     {"height", "64"},
     {"rotation", "15"},
     {"visible", "1"}},
    {{"Texture", "string", "chairs.png"}, {"Frame", "int", "3"}, {"Heavy", "bool", "true"}},
    "",
    1,
};

struct OverrideCase
{
    const char* name;
    std::string instanceFields;
    std::string expectedName;
    std::string expectedType;
    Vector2f expectedPosition;
    Vector2f expectedSize;
    float expectedRotation;
    bool expectedVisible;
    std::string expectedProperties;
};

void PrintTo(const OverrideCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

// Crosses every OverrideCase with both template formats.
class TemplateInstance : public ::testing::TestWithParam<std::tuple<OverrideCase, TemplateFormat>>
{
};

TEST_P(TemplateInstance, IsItsTemplateWithItsOwnFieldsOverIt)
{
    const auto& [testCase, format] = GetParam();
    ScratchFolder folder;
    auto map = parseInstance(folder, Chair, format, testCase.instanceFields);
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const Object* object = onlyObject(*map);
    ASSERT_NE(object, nullptr);
    // The id always comes from the instance (7); the template's object has none.
    EXPECT_EQ(object->getId(), 7);
    EXPECT_EQ(object->getName(), testCase.expectedName);
    EXPECT_EQ(object->getType(), testCase.expectedType);
    EXPECT_EQ(object->getPosition(), testCase.expectedPosition);
    EXPECT_EQ(object->getSize(), testCase.expectedSize);
    EXPECT_EQ(object->getRotation(), testCase.expectedRotation);
    EXPECT_EQ(object->isVisible(), testCase.expectedVisible);
    EXPECT_EQ(object->getGid(), 0u);
    EXPECT_EQ(describe(object->getProperties()), testCase.expectedProperties);
}

// Chair's three properties as describe prints them, sorted by name.
const std::string ChairProperties = "Frame:int=3;Heavy:bool=true;Texture:string=chairs.png;";

INSTANTIATE_TEST_SUITE_P(
    Overrides, TemplateInstance,
    ::testing::Combine(
        ::testing::Values(
            // The template's place never counts: an instance without one is at 0, 0, as in Tiled.
            OverrideCase{"NothingOverridden",
                         "",
                         "Chair",
                         "StartingChair",
                         {0.f, 0.f},
                         {32.f, 64.f},
                         15.f,
                         true,
                         ChairProperties},
            OverrideCase{"PlaceIsTheInstances",
                         R"("x":10.5,"y":-20)",
                         "Chair",
                         "StartingChair",
                         {10.5f, -20.f},
                         {32.f, 64.f},
                         15.f,
                         true,
                         ChairProperties},
            OverrideCase{"EveryFieldOverridden",
                         R"("x":1,"y":2,"name":"Other","type":"Seat","width":8,"height":9,"rotation":0,)"
                         R"("visible":false)",
                         "Other",
                         "Seat",
                         {1.f, 2.f},
                         {8.f, 9.f},
                         0.f,
                         false,
                         ChairProperties},
            OverrideCase{"ClassOfTiled19Overrides",
                         R"("class":"Seat")",
                         "Chair",
                         "Seat",
                         {0.f, 0.f},
                         {32.f, 64.f},
                         15.f,
                         true,
                         ChairProperties},
            OverrideCase{"OneSizeFieldOverrides",
                         R"("height":100)",
                         "Chair",
                         "StartingChair",
                         {0.f, 0.f},
                         {32.f, 100.f},
                         15.f,
                         true,
                         ChairProperties},
            OverrideCase{"PropertiesMergeByName",
                         R"("properties":[{"name":"Texture","type":"string","value":"red.png"},)"
                         R"({"name":"Speed","type":"float","value":2.5}])",
                         "Chair",
                         "StartingChair",
                         {0.f, 0.f},
                         {32.f, 64.f},
                         15.f,
                         true,
                         "Frame:int=3;Heavy:bool=true;Speed:float=2.5;Texture:string=red.png;"},
            OverrideCase{"PropertyOverrideMayChangeItsType",
                         R"("properties":[{"name":"Frame","type":"string","value":"last"}])",
                         "Chair",
                         "StartingChair",
                         {0.f, 0.f},
                         {32.f, 64.f},
                         15.f,
                         true,
                         "Frame:string=last;Heavy:bool=true;Texture:string=chairs.png;"}),
        ::testing::Values(TemplateFormat::Json, TemplateFormat::Xml)),
    nameWithFormat<OverrideCase>);

// Tile objects: the template's gid counts in the template's own tileset.

const std::string RocksTileset =
    R"({"type":"tileset","name":"rocks","image":"rocks.png","imagewidth":96,)"
    R"("imageheight":64,"tilewidth":32,"tileheight":32,"tilecount":6,"columns":3})";

// An embedded tileset of 4 tiles at 1, and rocks.tsj at 5.
const std::string MapTilesets =
    R"({"firstgid":1,"name":"inline","tilecount":4},{"firstgid":5,"source":"rocks.tsj"})";

struct TileCase
{
    const char* name;
    std::string templateTilesetSource; // relative to templates/
    int templateFirstgid;
    std::uint32_t templateGid;
    std::string instanceFields;
    std::uint32_t expectedGid; // flip bits included
    // 2 when the map's own tilesets cover the tile; 3 when the template's tileset has to be added.
    std::size_t expectedTilesets;
};

void PrintTo(const TileCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class TemplateTile : public ::testing::TestWithParam<std::tuple<TileCase, TemplateFormat>>
{
};

TEST_P(TemplateTile, CountsInTheMapsTilesets)
{
    const auto& [testCase, format] = GetParam();
    ScratchFolder folder;
    // rocks.tsj holds 6 tiles and sits in the map's folder, which the map loads at firstgid 5;
    // moss exists only under templates/sets, in both formats.
    folder.write("rocks.tsj", RocksTileset);
    folder.write("templates/sets/moss.tsx",
                 "<tileset name=\"moss\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"3\" columns=\"3\">"
                 "<image source=\"../../moss.png\" width=\"96\" height=\"32\"/></tileset>");
    folder.write("templates/sets/moss.tsj", R"({"type":"tileset","name":"moss","image":"../../moss.png",)"
                                            R"("tilewidth":32,"tileheight":32,"tilecount":3,"columns":3})");
    // The template's object is only a name and a gid, so the cases differ only in how that gid is
    // placed in the map.
    TemplateDescription description = {{{"name", "Rock"}, {"gid", std::to_string(testCase.templateGid)}},
                                       {},
                                       testCase.templateTilesetSource,
                                       testCase.templateFirstgid};
    auto map = parseInstance(folder, description, format, testCase.instanceFields, MapTilesets);
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const Object* object = onlyObject(*map);
    ASSERT_NE(object, nullptr);
    // OR-ing the flip flags back onto the gid rebuilds the stored value, so expectedGid can
    // include flip bits.
    EXPECT_EQ(object->getGid() | object->getFlipFlags(), testCase.expectedGid);
    ASSERT_EQ(map->getTilesets().size(), testCase.expectedTilesets);
    // Only the cases whose tileset the map lacks add moss, so only they check it.
    if (testCase.expectedTilesets == 3)
    {
        // After the map's own, at the first free gid (5 + 6), with its image moved to the map's folder.
        const Tileset& moss = map->getTilesets()[2];
        EXPECT_EQ(moss.getName(), "moss");
        // rocks starts at 5 with 6 tiles, so 5 + 6 = 11 is the first free gid.
        EXPECT_EQ(moss.getFirstgid(), 11u);
        EXPECT_EQ(moss.getSource(), std::filesystem::path("templates/" + testCase.templateTilesetSource));
        EXPECT_EQ(moss.getImage(), std::filesystem::path("moss.png"));
    }
}

// Worked gids: rocks gid 2 at template firstgid 1 is tile 1, the map's 5 + 1 = 6. Template gid 23
// at firstgid 20 is tile 3, so 8. "./sets/../../rocks.tsj" from templates/ is the same rocks.tsj,
// so gid 1 becomes 5. moss gid 3 is tile 2 of moss at 11, so 13, and gid 4 at firstgid 4 is tile
// 0, so 11. An instance's own gid is kept as is, and then the template's tileset is not added.
INSTANTIATE_TEST_SUITE_P(
    Tiles, TemplateTile,
    ::testing::Combine(
        ::testing::Values(TileCase{"MapHoldsTheTileset", "../rocks.tsj", 1, 2, "", 6, 2},
                          TileCase{"FlipBitsKept", "../rocks.tsj", 1, FlippedHorizontallyFlag | 2u, "",
                                   FlippedHorizontallyFlag | 6u, 2},
                          TileCase{"TemplateFirstgidIsNotOne", "../rocks.tsj", 20, 23, "", 8, 2},
                          TileCase{"SameFileSpelledOtherwise", "./sets/../../rocks.tsj", 1, 1, "", 5, 2},
                          TileCase{"TilesetOnlyTheTemplateHas", "sets/moss.tsj", 1, 3, "", 13, 3},
                          TileCase{"XmlTilesetOnlyTheTemplateHas", "sets/moss.tsx", 1, 3, "", 13, 3},
                          TileCase{"TilesetOnlyTheTemplateHasFlipped", "sets/moss.tsj", 4,
                                   FlippedVerticallyFlag | 4u, "", FlippedVerticallyFlag | 11u, 3},
                          // A gid the instance writes is the map's own.
                          TileCase{"InstanceTileIsTheMaps", "../rocks.tsj", 1, 2, R"("gid":3)", 3, 2},
                          TileCase{"InstanceTileNeedsNoExtraTileset", "sets/moss.tsj", 1, 2, R"("gid":3)", 3,
                                   2}),
        ::testing::Values(TemplateFormat::Json, TemplateFormat::Xml)),
    nameWithFormat<TileCase>);

// Two templates reach the same moss.tsj through different relative paths; it is added once and
// shared, and a repeated instance reuses the same gid.
TEST(TemplateTiles, OfTwoTemplatesShareTheTilesetTheMapLacks)
{
    ScratchFolder folder;
    folder.write("sets/moss.tsj", R"({"type":"tileset","name":"moss","tilecount":3})");
    folder.write("a.tj", R"({"tileset":{"firstgid":1,"source":"sets/moss.tsj"},"object":{"gid":1}})");
    folder.write("sub/b.tj", R"({"tileset":{"firstgid":1,"source":"../sets/moss.tsj"},"object":{"gid":2}})");
    std::string layer = R"({"type":"objectgroup","name":"Objects","objects":[{"template":"a.tj"},)"
                        R"({"template":"sub/b.tj"},{"template":"a.tj"}]})";
    auto map = parseMap(folder.write("level.tmj", test::mapJson(layer, R"({"firstgid":1,"tilecount":4})")));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    ASSERT_EQ(map->getTilesets().size(), 2u);
    // The map's embedded tileset holds 4 tiles from 1, so moss goes at 5; a.tj's gid 1 becomes 5
    // and b.tj's gid 2 becomes 6.
    EXPECT_EQ(map->getTilesets()[1].getFirstgid(), 5u);
    const auto& objects = map->getLayers()[0].getObjects();
    EXPECT_EQ(objects[0].getGid(), 5u);
    EXPECT_EQ(objects[1].getGid(), 6u);
    EXPECT_EQ(objects[2].getGid(), 5u);
    // Each file once, in the order first read: the templates come with the layers, before the tilesets.
    const std::vector<std::filesystem::path> expected = {folder.path() / "level.tmj", folder.path() / "a.tj",
                                                         folder.path() / "sub/b.tj",
                                                         folder.path() / "sets/moss.tsj"};
    EXPECT_EQ(map->getSourceFiles(), expected);
}

// Failures: one message naming the template file and what is wrong with it.

struct FailureCase
{
    const char* name;
    // Files written before the map: each pair is a path and its text, and the text "<folder>"
    // creates a directory at that path instead.
    std::vector<std::pair<std::string, std::string>> files;
    std::string instanceFields;
    ParseStatus expectedStatus;
    std::string expectedMessage; // after the map's quoted path and ": "; {dir} is the scratch folder
};

void PrintTo(const FailureCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class TemplateFailure : public ::testing::TestWithParam<FailureCase>
{
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // Each search starts after the text just inserted, so a replacement that contains the searched
    // text cannot loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST_P(TemplateFailure, RefusesTheMapNamingTheTemplate)
{
    const FailureCase& testCase = GetParam();
    ScratchFolder folder;
    for (const auto& [name, text] : testCase.files)
    {
        if (text == "<folder>")
        {
            std::filesystem::create_directories(folder.path() / name);
        }
        else
        {
            folder.write(name, text);
        }
    }
    std::string path =
        folder.write("level.tmj", test::mapJson(test::objectLayerJson(testCase.instanceFields), MapTilesets));
    // rocks.tsj is written after the map and before parsing, so cases that name it find it.
    folder.write("rocks.tsj", RocksTileset);
    auto map = parseMap(path);
    EXPECT_EQ(map->getStatus(), testCase.expectedStatus);
    std::string expected =
        "\"" + path + "\": " + replaceAll(testCase.expectedMessage, "{dir}", folder.path().string());
    // A trailing '*' turns the check into a prefix match, for messages that end in the parser's
    // own wording.
    if (expected.back() == '*')
    {
        expected.pop_back();
        EXPECT_EQ(map->getStatusMessage().substr(0, expected.size()), expected);
    }
    else
    {
        EXPECT_EQ(map->getStatusMessage(), expected);
    }
    // A failed template leaves no partial map behind: no layers and no tilesets.
    EXPECT_TRUE(map->getLayers().empty());
    EXPECT_TRUE(map->getTilesets().empty());
}

// Message prefixes name the innermost context first, then each enclosing one.
const std::string InObject = "object #1 in layer \"Objects\": ";
const std::string InTemplate = "template \"t.tj\" in object #1 in layer \"Objects\": ";
const std::string InXmlTemplate = "template \"t.tx\" in object #1 in layer \"Objects\": ";

// The tile cases count as follows. Gid 3 is below the template tileset's firstgid 10. Gid
// 268435455 at firstgid 1 is rocks tile 268435454, and in the map that is 5 + 268435454 =
// 268435459, past the largest id.
INSTANTIATE_TEST_SUITE_P(
    Failures, TemplateFailure,
    ::testing::Values(
        FailureCase{"Missing",
                    {},
                    R"("template":"gone.tj")",
                    ParseStatus::FileNotFound,
                    InObject + "the template file \"{dir}/gone.tj\" was not found"},
        FailureCase{"AFolder",
                    {{"t.tj", "<folder>"}},
                    R"("template":"t.tj")",
                    ParseStatus::FileNotFound,
                    InObject + "\"{dir}/t.tj\" is not a regular file"},
        FailureCase{"NameNotAString",
                    {},
                    R"("template":5)",
                    ParseStatus::NotAMap,
                    InObject + "\"template\" must be a string, not 5"},
        FailureCase{"NotJson",
                    {{"t.tj", "{\"object\": nothing}"}},
                    R"("template":"t.tj")",
                    ParseStatus::NotJson,
                    InObject + "the template file \"{dir}/t.tj\" is not valid JSON: parse error*"},
        FailureCase{"Empty",
                    {{"t.tj", ""}},
                    R"("template":"t.tj")",
                    ParseStatus::NotJson,
                    InObject + "the template file \"{dir}/t.tj\" is not valid JSON: *"},
        FailureCase{
            "AnArray",
            {{"t.tj", "[1]"}},
            R"("template":"t.tj")",
            ParseStatus::NotAMap,
            InObject + "\"{dir}/t.tj\" is not a Tiled object template: it holds an array, not a JSON object"},
        FailureCase{"AMap",
                    {{"t.tj", test::mapJson("")}},
                    R"("template":"t.tj")",
                    ParseStatus::NotAMap,
                    InObject + "\"{dir}/t.tj\" is not a Tiled object template: its \"type\" is \"map\""},
        FailureCase{"NoObject",
                    {{"t.tj", R"({"type":"template"})"}},
                    R"("template":"t.tj")",
                    ParseStatus::NotAMap,
                    InObject + "\"{dir}/t.tj\" is not a Tiled object template: it has no \"object\""},
        FailureCase{"ObjectNotAnObject",
                    {{"t.tj", R"({"object":[]})"}},
                    R"("template":"t.tj")",
                    ParseStatus::NotAMap,
                    InObject +
                        "\"{dir}/t.tj\" is not a Tiled object template: its \"object\" is an array, not a "
                        "JSON object"},
        FailureCase{"FieldOfTheWrongType",
                    {{"t.tj", R"({"object":{"width":"wide"}})"}},
                    R"("template":"t.tj")",
                    ParseStatus::NotAMap,
                    InTemplate + "\"width\" must be a number, not \"wide\""},
        FailureCase{"PropertyOfTheWrongType",
                    {{"t.tj", R"({"object":{"properties":[{"name":"N","type":"int","value":"x"}]}})"}},
                    R"("template":"t.tj")",
                    ParseStatus::NotAMap,
                    "property \"N\" in " + InTemplate +
                        "a property of type \"int\" needs a number as its value, not \"x\""},
        FailureCase{"NamesItself",
                    {{"t.tj", R"({"object":{"template":"t.tj"}})"}},
                    R"("template":"t.tj")",
                    ParseStatus::NotAMap,
                    InTemplate +
                        "its object is an instance of the template \"t.tj\"; a template cannot be based on a "
                        "template"},
        FailureCase{"NamesAnother",
                    {{"t.tj", R"({"object":{"template":"u.tj"}})"}, {"u.tj", R"({"object":{}})"}},
                    R"("template":"t.tj")",
                    ParseStatus::NotAMap,
                    InTemplate +
                        "its object is an instance of the template \"u.tj\"; a template cannot be based on a "
                        "template"},
        FailureCase{"TileWithoutTileset",
                    {{"t.tj", R"({"object":{"gid":3}})"}},
                    R"("template":"t.tj")",
                    ParseStatus::NotAMap,
                    InTemplate + "shows a tile (\"gid\") but names no \"tileset\""},
        FailureCase{"TilesetNotAnObject",
                    {{"t.tj", R"({"tileset":"rocks.tsj","object":{"gid":3}})"}},
                    R"("template":"t.tj")",
                    ParseStatus::NotAMap,
                    InTemplate + "\"tileset\" must be a JSON object, not \"rocks.tsj\""},
        FailureCase{"TilesetWithoutSource",
                    {{"t.tj", R"({"tileset":{"firstgid":1},"object":{"gid":3}})"}},
                    R"("template":"t.tj")",
                    ParseStatus::NotAMap,
                    InTemplate + "has no \"source\""},
        FailureCase{
            "TilesetMissing",
            {{"t.tj", R"({"tileset":{"firstgid":1,"source":"sets/none.tsj"},"object":{"gid":3}})"}},
            R"("template":"t.tj")",
            ParseStatus::FileNotFound,
            "tileset \"sets/none.tsj\" in template \"t.tj\": the tileset file \"{dir}/sets/none.tsj\" was "
            "not found"},
        FailureCase{"TileBelowItsTileset",
                    {{"t.tj", R"({"tileset":{"firstgid":10,"source":"rocks.tsj"},"object":{"gid":3}})"}},
                    R"("template":"t.tj")",
                    ParseStatus::NotAMap,
                    "template \"t.tj\": its tile 3 is below its tileset's \"firstgid\" 10"},
        FailureCase{
            "TileBeyondTheLargestId",
            {{"t.tj", R"({"tileset":{"firstgid":1,"source":"rocks.tsj"},"object":{"gid":268435455}})"}},
            R"("template":"t.tj")",
            ParseStatus::Unsupported,
            "template \"t.tj\": its tile would be 268435459 in the map, beyond the largest tile id, "
            "268435455"},
        FailureCase{"XmlNotWellFormed",
                    {{"t.tx", "<template><object name=\"a\"></template>"}},
                    R"("template":"t.tx")",
                    ParseStatus::NotJson,
                    InObject +
                        "the template file \"{dir}/t.tx\" is not well-formed XML: Start-end tags mismatch*"},
        FailureCase{"XmlCutShort",
                    {{"t.tx", "<?xml version=\"1.0\"?>\n<template><object name=\"a"}},
                    R"("template":"t.tx")",
                    ParseStatus::NotJson,
                    InObject + "the template file \"{dir}/t.tx\" is not well-formed XML: *"},
        FailureCase{
            "XmlOtherRoot",
            {{"t.tx", "<map><object/></map>"}},
            R"("template":"t.tx")",
            ParseStatus::NotAMap,
            InObject +
                "\"{dir}/t.tx\" is not a Tiled object template: its root element is <map>, not <template>"},
        FailureCase{"XmlLongRootName",
                    {{"t.tx", "<" + std::string(5000, 'm') + "/>"}},
                    R"("template":"t.tx")",
                    ParseStatus::NotAMap,
                    InObject + "\"{dir}/t.tx\" is not a Tiled object template: its root element is <" +
                        std::string(40, 'm') + "...>, not <template>"},
        FailureCase{"XmlNoObject",
                    {{"t.tx", "<template><tileset firstgid=\"1\" source=\"a.tsx\"/></template>"}},
                    R"("template":"t.tx")",
                    ParseStatus::NotAMap,
                    InObject + "\"{dir}/t.tx\" is not a Tiled object template: it has no <object>"},
        FailureCase{"XmlFieldOfTheWrongType",
                    {{"t.tx", "<template><object width=\"wide\"/></template>"}},
                    R"("template":"t.tx")",
                    ParseStatus::NotAMap,
                    InXmlTemplate + "\"width\" must be a number, not \"wide\""},
        FailureCase{"XmlVisibleNotZeroOrOne",
                    {{"t.tx", "<template><object visible=\"yes\"/></template>"}},
                    R"("template":"t.tx")",
                    ParseStatus::NotAMap,
                    InXmlTemplate + "\"visible\" must be true or false, not \"yes\""},
        FailureCase{"XmlPropertyOfTheWrongType",
                    {{"t.tx", "<template><object><properties><property name=\"N\" type=\"float\" "
                              "value=\"1,5\"/></properties></object></template>"}},
                    R"("template":"t.tx")",
                    ParseStatus::NotAMap,
                    "property \"N\" in " + InXmlTemplate +
                        "a property of type \"float\" needs a number as its value, not \"1,5\""},
        FailureCase{"XmlNamesItself",
                    {{"t.tx", "<template><object template=\"t.tx\"/></template>"}},
                    R"("template":"t.tx")",
                    ParseStatus::NotAMap,
                    InXmlTemplate +
                        "its object is an instance of the template \"t.tx\"; a template cannot be based on a "
                        "template"},
        FailureCase{"XmlTilesetWithoutFirstgid",
                    {{"t.tx", "<template><tileset source=\"rocks.tsj\"/><object gid=\"1\"/></template>"}},
                    R"("template":"t.tx")",
                    ParseStatus::NotAMap,
                    InXmlTemplate + "has no \"firstgid\""}),
    [](const auto& info) { return std::string(info.param.name); });

// XML a hostile file may hold: entities are never expanded, nesting and size cost nothing extra, and
// every cut of a template gives an answer.

struct HostileXmlCase
{
    const char* name;
    // Made when the case runs: a text built with the table would be built, megabytes of it, in
    // every test process of the program.
    std::function<std::string()> text;
    // Built when the case runs for the same reason as text; the HugeAttribute case expects an 8
    // MiB name.
    std::function<std::string()> expectedName; // of the object when the map reads
};

void PrintTo(const HostileXmlCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class HostileXmlTemplate : public ::testing::TestWithParam<HostileXmlCase>
{
};

// Nests depth empty <a> elements inside the object, closing them all in reverse order, so the
// depth costs nothing in the object's fields.
std::string nested(int depth)
{
    std::string text = "<template><object name=\"deep\">";
    for (int i = 0; i < depth; ++i)
    {
        text += "<a>";
    }
    for (int i = 0; i < depth; ++i)
    {
        text += "</a>";
    }
    return text + "</object></template>";
}

// Each entity lol1 to lol9 refers ten times to the one before, so &lol9; would expand to 10^9
// copies of "lol"; the test expects the name to hold the literal "&lol9;" instead.
std::string laughs()
{
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE template [\n <!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i)
    {
        text += " <!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
        {
            text += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
        }
        text += "\">\n";
    }
    return text + "]>\n<template><object name=\"&lol9;\"/></template>";
}

TEST_P(HostileXmlTemplate, IsReadWithoutExpandingOrCrashing)
{
    const HostileXmlCase& testCase = GetParam();
    ScratchFolder folder;
    folder.write("t.tx", testCase.text());
    auto map =
        parseMap(folder.write("level.tmj", test::mapJson(test::objectLayerJson(R"("template":"t.tx")"))));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const Object* object = onlyObject(*map);
    ASSERT_NE(object, nullptr);
    // An entity reference left unexpanded comes back as its own text, e.g. "&lol9;".
    EXPECT_EQ(object->getName(), testCase.expectedName());
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, HostileXmlTemplate,
    ::testing::Values(HostileXmlCase{"EntityExpansion", laughs,
                                     []
                                     {
                                         return std::string("&lol9;");
                                     }},
                      HostileXmlCase{
                          "ExternalEntity",
                          []
                          {
                              return std::string(
                                  "<!DOCTYPE template [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
                                  "<template><object name=\"&secret;\"/></template>");
                          },
                          []
                          {
                              return std::string("&secret;");
                          }},
                      HostileXmlCase{"DeepNesting", [] { return nested(200000); },
                                     []
                                     {
                                         return std::string("deep");
                                     }},
                      HostileXmlCase{"HugeAttribute",
                                     [] {
                                         // 8 << 20 is 8 MiB of 'n' in one attribute value.
                                         return "<template><object name=\"" + std::string(8 << 20, 'n') +
                                                "\"/></template>";
                                     },
                                     []
                                     {
                                         return std::string(8 << 20, 'n');
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Feeds every strict prefix of the XML Chair template, from 0 bytes up, to the same map; each cut
// that fails must say so with the map's path first, name t.tx and leave no layers.
TEST(HostileXmlTemplateCut, EveryCutIsAnsweredWithAMessage)
{
    ScratchFolder folder;
    const std::string text = templateText(Chair, TemplateFormat::Xml);
    const std::string path =
        folder.write("level.tmj", test::mapJson(test::objectLayerJson(R"("template":"t.tx")")));
    for (std::size_t length = 0; length < text.size(); ++length)
    {
        folder.write("t.tx", text.substr(0, length));
        auto map = parseMap(path);
        if (map->getStatus() != ParseStatus::OK)
        {
            // rfind with start 0 matches only at the front, so this tests that the message starts
            // with the quoted map path.
            EXPECT_EQ(map->getStatusMessage().rfind("\"" + path + "\": ", 0), 0u) << map->getStatusMessage();
            EXPECT_NE(map->getStatusMessage().find("t.tx"), std::string::npos) << map->getStatusMessage();
            EXPECT_TRUE(map->getLayers().empty());
        }
        // HasFailure stays true once any check has failed, so the loop stops at the first bad cut
        // and reports its length.
        if (::testing::Test::HasFailure())
        {
            FAIL() << "cut after " << length << " bytes";
        }
    }
}

} // namespace
} // namespace kestrel::tiled
