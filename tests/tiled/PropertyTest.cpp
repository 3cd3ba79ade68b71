/*
 * Tests how the map reader turns object properties into typed Property values, and when it refuses
 * them. Each case wraps a property's JSON in a single object layer and parses the text. It then
 * either inspects the property named "p" or compares the refusal status and message. One
 * parameterized suite maps every Tiled type, untyped value and unknown type to its PropertyType
 * and to the C++ type held in its std::any. Another lists malformed properties with the exact
 * message naming the property, object and layer. The remaining tests cover the older name-to-value
 * form, getValueIf on a mismatched type and the names from toString.
 */
#include "TiledTestSupport.h"
#include "tiled/MapParser.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <variant>

namespace kestrel::tiled
{
namespace
{

using test::parseText;

// Reads one object property from a map and hands it back; fails the test if the map is refused.
const Property* readProperty(std::unique_ptr<Map>& holder, const std::string& propertyJson)
{
    // holder keeps the parsed Map alive because the returned pointer points into it, so callers
    // must keep holder in scope while they use the property.
    holder = parseText(
        test::mapJson(test::objectLayerJson(R"("name":"Thing","properties":[)" + propertyJson + "]")));
    EXPECT_EQ(holder->getStatus(), ParseStatus::OK) << holder->getStatusMessage();
    // On refusal, EXPECT_EQ has already marked the test failed; returning nullptr lets the caller
    // stop with ASSERT_NE instead of indexing into a refused map.
    if (holder->getStatus() != ParseStatus::OK)
    {
        return nullptr;
    }
    return holder->getLayers()[0].getObjects()[0].getProperties().getProperty("p");
}

using Value = std::variant<std::monostate, int, float, bool, std::string>;

// One row of the type table. name labels the test instance, json is the whole property object, and
// type and value are what the reader must produce; monostate in value means the std::any must be
// empty.
struct TypeCase
{
    const char* name;
    std::string json;
    PropertyType type;
    Value value;
};

// GoogleTest calls this overload to print a parameter in failure output, so a failure shows the
// case name and its JSON rather than raw bytes.
void PrintTo(const TypeCase& typeCase, std::ostream* os)
{
    *os << typeCase.name << ": " << typeCase.json;
}

class PropertyValue : public ::testing::TestWithParam<TypeCase>
{
};

TEST_P(PropertyValue, HoldsTheCxxTypeOfItsTiledType)
{
    std::unique_ptr<Map> map;
    const Property* property = readProperty(map, GetParam().json);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->getName(), "p");
    EXPECT_EQ(property->getType(), GetParam().type);

    // Dispatches on the alternative that the expected variant holds. Each branch first asserts
    // that the std::any holds exactly that C++ type, so the any_cast after it cannot throw
    // bad_any_cast.
    const Value& expected = GetParam().value;
    const std::any& value = property->getValue();
    if (std::holds_alternative<std::monostate>(expected))
    {
        EXPECT_FALSE(value.has_value());
    }
    else if (const int* number = std::get_if<int>(&expected))
    {
        ASSERT_EQ(value.type(), typeid(int));
        EXPECT_EQ(std::any_cast<int>(value), *number);
    }
    else if (const float* real = std::get_if<float>(&expected))
    {
        ASSERT_EQ(value.type(), typeid(float));
        // EXPECT_FLOAT_EQ compares within four ULPs rather than bit for bit.
        EXPECT_FLOAT_EQ(std::any_cast<float>(value), *real);
    }
    else if (const bool* flag = std::get_if<bool>(&expected))
    {
        ASSERT_EQ(value.type(), typeid(bool));
        EXPECT_EQ(std::any_cast<bool>(value), *flag);
    }
    else
    {
        ASSERT_EQ(value.type(), typeid(std::string));
        EXPECT_EQ(std::any_cast<std::string>(value), std::get<std::string>(expected));
    }
}

// Each row's name becomes its test's name through the closing lambda. The lowest int is written
// -2147483647 - 1 because the literal 2147483648 does not fit an int, so -2147483648 would not
// have type int. An int written 7.9 rounds to 8, and an int without a value reads 0. A float
// written 123 still holds a float, an object reference holds an int, and a class keeps no value.
// Untyped values take String, Int or Float from the JSON kind, or an empty String when absent; an
// unknown type gives Undefined and no value.
INSTANTIATE_TEST_SUITE_P(
    TiledTypes, PropertyValue,
    ::testing::Values(
        TypeCase{"Int", R"({"name":"p","type":"int","value":7})", PropertyType::Int, 7},
        TypeCase{"NegativeInt", R"({"name":"p","type":"int","value":-2147483648})", PropertyType::Int,
                 -2147483647 - 1},
        TypeCase{"IntWrittenWithAFractionRounds", R"({"name":"p","type":"int","value":7.9})",
                 PropertyType::Int, 8},
        TypeCase{"IntWithoutValue", R"({"name":"p","type":"int"})", PropertyType::Int, 0},
        TypeCase{"Float", R"({"name":"p","type":"float","value":2.5})", PropertyType::Float, 2.5f},
        TypeCase{"FloatWrittenAsAWholeNumber", R"({"name":"p","type":"float","value":123})",
                 PropertyType::Float, 123.f},
        TypeCase{"Bool", R"({"name":"p","type":"bool","value":true})", PropertyType::Bool, true},
        TypeCase{"String", R"({"name":"p","type":"string","value":"two\nlines"})", PropertyType::String,
                 std::string("two\nlines")},
        TypeCase{"File", R"({"name":"p","type":"file","value":"images/cloud.png"})", PropertyType::File,
                 std::string("images/cloud.png")},
        TypeCase{"Color", R"({"name":"p","type":"color","value":"#ff336699"})", PropertyType::Color,
                 std::string("#ff336699")},
        TypeCase{"UnsetColor", R"({"name":"p","type":"color","value":""})", PropertyType::Color,
                 std::string()},
        TypeCase{"ObjectReference", R"({"name":"p","type":"object","value":12})", PropertyType::Object, 12},
        TypeCase{"Class", R"({"name":"p","type":"class","propertytype":"Stats","value":{"hp":3}})",
                 PropertyType::Class, std::monostate()},
        TypeCase{"EnumAsString", R"({"name":"p","type":"string","propertytype":"Side","value":"Left"})",
                 PropertyType::String, std::string("Left")},
        TypeCase{"NoTypeWithText", R"({"name":"p","value":"hello"})", PropertyType::String,
                 std::string("hello")},
        TypeCase{"NoTypeWithAWholeNumber", R"({"name":"p","value":4})", PropertyType::Int, 4},
        TypeCase{"NoTypeWithAFraction", R"({"name":"p","value":0.5})", PropertyType::Float, 0.5f},
        TypeCase{"NoTypeNoValue", R"({"name":"p"})", PropertyType::String, std::string()},
        // Tiled 1.8 writes "qlonglong" when it re-saves an untyped whole number.
        TypeCase{"TiledsQlonglong", R"({"name":"p","type":"qlonglong","value":9})", PropertyType::Int, 9},
        TypeCase{"UnknownTypeWithAList", R"({"name":"p","type":"list","value":[1,2]})",
                 PropertyType::Undefined, std::monostate()}),
    [](const auto& info) { return std::string(info.param.name); });

// One refusal case: the property JSON and the message expected after the source prefix.
struct WrongCase
{
    const char* name;
    std::string json;
    std::string message;
};

void PrintTo(const WrongCase& wrongCase, std::ostream* os)
{
    *os << wrongCase.name << ": " << wrongCase.json;
}

class PropertyRefused : public ::testing::TestWithParam<WrongCase>
{
};

TEST_P(PropertyRefused, WithAMessageNamingThePropertyAndItsOwner)
{
    // The object is named Player1 so that the expected messages can name it; the messages show the
    // layer as "Objects".
    auto map = parseText(
        test::mapJson(test::objectLayerJson(R"("name":"Player1","properties":[)" + GetParam().json + "]")));
    // Every case in this suite is refused as NotAMap.
    EXPECT_EQ(map->getStatus(), ParseStatus::NotAMap);
    // The whole message must match: first the quoted source name memory.tmj, then the location,
    // then the reason.
    EXPECT_EQ(map->getStatusMessage(), "\"memory.tmj\": " + GetParam().message);
}

// Location prefix for the cases whose property has a readable name.
const std::string Where = R"(property "PlayerIdx" in object "Player1" in layer "Objects": )";

// Where the name is not a string or the entry is not an object, the message falls back to
// "property #1", the entry's position counted from one. For IntTooLarge, 3000000000 exceeds the
// int maximum of 2147483647. For FloatTooLarge, 1e300 exceeds the largest float (about 3.4e38),
// and the message echoes it as 1e+300.
INSTANTIATE_TEST_SUITE_P(
    WrongValues, PropertyRefused,
    ::testing::Values(
        WrongCase{"IntAsString", R"({"name":"PlayerIdx","type":"int","value":"1"})",
                  Where + "a property of type \"int\" needs a number as its value, not \"1\""},
        WrongCase{"IntTooLarge", R"({"name":"PlayerIdx","type":"int","value":3000000000})",
                  Where +
                      "a property of type \"int\" needs a whole number that fits an int as its value, not "
                      "3000000000"},
        WrongCase{"FloatAsBool", R"({"name":"PlayerIdx","type":"float","value":true})",
                  Where + "a property of type \"float\" needs a number as its value, not true"},
        WrongCase{
            "FloatTooLarge", R"({"name":"PlayerIdx","type":"float","value":1e300})",
            Where + "a property of type \"float\" needs a number that fits a float as its value, not 1e+300"},
        WrongCase{"BoolAsNumber", R"({"name":"PlayerIdx","type":"bool","value":1})",
                  Where + "a property of type \"bool\" needs true or false as its value, not 1"},
        WrongCase{"StringAsNumber", R"({"name":"PlayerIdx","type":"string","value":5})",
                  Where + "a property of type \"string\" needs a string as its value, not 5"},
        WrongCase{"FileAsNull", R"({"name":"PlayerIdx","type":"file","value":null})",
                  Where + "a property of type \"file\" needs a string as its value, not null"},
        WrongCase{"ClassAsArray", R"({"name":"PlayerIdx","type":"class","value":[]})",
                  Where + "a property of type \"class\" needs an object as its value, not an array"},
        WrongCase{"NameNotAString", R"({"name":5,"type":"int","value":1})",
                  R"(property #1 in object "Player1" in layer "Objects": "name" must be a string, not 5)"},
        WrongCase{"TypeNotAString", R"({"name":"PlayerIdx","type":1,"value":1})",
                  Where + "\"type\" must be a string, not 1"},
        WrongCase{
            "PropertyNotAnObject", R"("PlayerIdx")",
            R"(property #1 in object "Player1" in layer "Objects": must be a JSON object, not "PlayerIdx")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Property, RefusesPropertiesThatAreNeitherListNorObject)
{
    // The value "none" is a string, so it is neither the array form nor the object form read by
    // the next two tests.
    auto map = parseText(test::mapJson(test::objectLayerJson(R"("name":"Player1","properties":"none")")));
    EXPECT_EQ(map->getStatus(), ParseStatus::NotAMap);
    EXPECT_EQ(map->getStatusMessage(),
              "\"memory.tmj\": object \"Player1\" in layer \"Objects\": \"properties\" must "
              "be an array, not \"none\"");
}

TEST(Property, ReadsTheNameToValueFormOfOldFiles)
{
    // Tiled before 1.2: a name -> value object, with the types beside it.
    auto map = parseText(test::mapJson(test::objectLayerJson(
        R"("name":"Spawner","properties":{"spawncount":5,"spawntype":"maggot","rate":2,"fast":true},
           "propertytypes":{"spawncount":"int","spawntype":"string","rate":"float","fast":"bool"})")));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const PropertyCollection& properties = map->getLayers()[0].getObjects()[0].getProperties();
    ASSERT_EQ(properties.size(), 4u);
    EXPECT_EQ(*properties.getProperty("spawncount")->getValueIf<int>(), 5);
    EXPECT_EQ(*properties.getProperty("spawntype")->getValueIf<std::string>(), "maggot");
    // propertytypes makes rate a float even though its JSON value 2 is whole, so getValueIf<float>
    // finds it.
    EXPECT_EQ(*properties.getProperty("rate")->getValueIf<float>(), 2.f);
    EXPECT_TRUE(*properties.getProperty("fast")->getValueIf<bool>());
}

TEST(Property, ReadsTheOldFormWithoutTypesFromTheValues)
{
    auto map =
        parseText(test::mapJson(test::objectLayerJson(R"("name":"Old","properties":{"a":1,"b":"x"})")));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const PropertyCollection& properties = map->getLayers()[0].getObjects()[0].getProperties();
    // Without propertytypes, the type follows the value's JSON kind: 1 gives Int and "x" gives
    // String.
    EXPECT_EQ(properties.getProperty("a")->getType(), PropertyType::Int);
    EXPECT_EQ(properties.getProperty("b")->getType(), PropertyType::String);
}

TEST(Property, GetValueIfNeverThrowsOnTheWrongType)
{
    Property property("Speed", PropertyType::Int, 4);
    ASSERT_NE(property.getValueIf<int>(), nullptr);
    EXPECT_EQ(*property.getValueIf<int>(), 4);
    // getValueIf returns a null pointer rather than throwing when the held type differs, so a
    // caller can test the result in an if.
    EXPECT_EQ(property.getValueIf<float>(), nullptr);
    EXPECT_EQ(property.getValueIf<std::string>(), nullptr);
}

TEST(Property, NamesEveryTiledType)
{
    EXPECT_STREQ(toString(PropertyType::Int), "int");
    EXPECT_STREQ(toString(PropertyType::Float), "float");
    EXPECT_STREQ(toString(PropertyType::Bool), "bool");
    EXPECT_STREQ(toString(PropertyType::String), "string");
    EXPECT_STREQ(toString(PropertyType::Color), "color");
    EXPECT_STREQ(toString(PropertyType::File), "file");
    EXPECT_STREQ(toString(PropertyType::Object), "object");
    EXPECT_STREQ(toString(PropertyType::Class), "class");
    EXPECT_STREQ(toString(PropertyType::Undefined), "");
}

} // namespace
} // namespace kestrel::tiled
