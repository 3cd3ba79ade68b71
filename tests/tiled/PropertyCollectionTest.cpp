/*
 * Checks that PropertyCollection hands out properties sorted by name in byte order, keeps one
 * entry per name with the last duplicate winning, and finds names only by exact, case-sensitive
 * match. Tests build collections either directly from Property values or by parsing an object
 * layer through the shared test support. They read the results back through iteration, get(),
 * size(), hasProperty() and getProperty().
 */
#include "tiled/PropertyCollection.h"

#include "TiledTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::tiled
{
namespace
{

// Collects names in iteration order, so comparing the result with a list checks both the sort
// order and the removal of duplicates at once.
std::vector<std::string> namesOf(const PropertyCollection& properties)
{
    std::vector<std::string> names;
    for (const Property& property : properties)
    {
        names.push_back(property.getName());
    }
    return names;
}

TEST(PropertyCollection, HandsPropertiesOutSortedByNameInByteOrder)
{
    PropertyCollection properties({Property("b", PropertyType::Int, 1), Property("B", PropertyType::Int, 2),
                                   Property("a", PropertyType::Int, 3), Property("_", PropertyType::Int, 4),
                                   Property("Ab", PropertyType::Int, 5),
                                   Property("A", PropertyType::Int, 6)});
    // Byte order puts uppercase letters before '_' and '_' before lowercase letters, as in ASCII;
    // "A" precedes "Ab" because it is a prefix of it.
    EXPECT_EQ(namesOf(properties), (std::vector<std::string>{"A", "Ab", "B", "_", "a", "b"}));
    EXPECT_EQ(properties.get().size(), 6u);
}

TEST(PropertyCollection, KeepsTheLastOfSeveralWithTheSameName)
{
    PropertyCollection properties({Property("Speed", PropertyType::Int, 1),
                                   Property("Armor", PropertyType::Int, 2),
                                   Property("Speed", PropertyType::Int, 3),
                                   Property("Speed", PropertyType::String, std::string("fast"))});
    // The three "Speed" entries collapse into one, leaving only Speed and Armor.
    ASSERT_EQ(properties.size(), 2u);
    const Property* speed = properties.getProperty("Speed");
    ASSERT_NE(speed, nullptr);
    // The last Speed also changes the type from Int to String, so the whole property is replaced,
    // not just its value.
    EXPECT_EQ(speed->getType(), PropertyType::String);
    EXPECT_EQ(*speed->getValueIf<std::string>(), "fast");
}

TEST(PropertyCollection, FindsByExactName)
{
    PropertyCollection properties({Property("Texture", PropertyType::String, std::string("a.png")),
                                   Property("FrameRate", PropertyType::Int, 12)});
    EXPECT_TRUE(properties.hasProperty("Texture"));
    EXPECT_FALSE(properties.hasProperty("texture"));
    EXPECT_FALSE(properties.hasProperty("Textur"));
    EXPECT_EQ(properties.getProperty("Missing"), nullptr);
    EXPECT_EQ(*properties.getProperty("FrameRate")->getValueIf<int>(), 12);
}

TEST(PropertyCollection, StartsEmpty)
{
    PropertyCollection properties;
    EXPECT_TRUE(properties.empty());
    EXPECT_EQ(properties.getProperty(""), nullptr);
    // On an empty collection begin equals end, so a range-for loop over it runs zero times.
    EXPECT_EQ(properties.begin(), properties.end());
}

TEST(PropertyCollection, KeepsTheLastDuplicateFromAFile)
{
    auto map = test::parseText(test::mapJson(test::objectLayerJson(R"("name":"Coin","properties":[
        {"name":"FrameRate","type":"int","value":10},
        {"name":"NumFrames","type":"int","value":8},
        {"name":"FrameRate","type":"int","value":24},
        {"name":"ChairFrame","type":"int","value":0}])")));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const PropertyCollection& properties = map->getLayers()[0].getObjects()[0].getProperties();
    // FrameRate appears once in the sorted names, though the file lists it twice, and it holds 24,
    // the later value.
    EXPECT_EQ(namesOf(properties), (std::vector<std::string>{"ChairFrame", "FrameRate", "NumFrames"}));
    EXPECT_EQ(*properties.getProperty("FrameRate")->getValueIf<int>(), 24);
}

} // namespace
} // namespace kestrel::tiled
