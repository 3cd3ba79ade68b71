#include "TiledTestSupport.h"
#include "tiled/MapParser.h"

#include <cctype>
#include <gtest/gtest.h>
#include <iomanip>
#include <ostream>
#include <string>

namespace kestrel::tiled
{
namespace
{

using test::ScratchFolder;

std::string repeated(const std::string& text, int count)
{
    std::string result;
    result.reserve(text.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        result += text;
    }
    return result;
}

std::string tilesetWith(const std::string& attributes, const std::string& content = "")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><tileset name="rocks" )" + attributes + ">" + content +
           "</tileset>";
}

// Nine levels of ten entities each: expanded, the name would take 10^9 copies of "lol".
std::string billionLaughs()
{
    std::string doctype = R"(<!DOCTYPE tileset [<!ENTITY lol0 "lol">)";
    for (int level = 1; level <= 9; ++level)
    {
        doctype += "<!ENTITY lol" + std::to_string(level) + " \"" +
                   repeated("&lol" + std::to_string(level - 1) + ";", 10) + "\">";
    }
    return doctype + R"(]><tileset name="&lol9;"/>)";
}

struct HostileXmlCase
{
    const char* name;
    std::string text;
    ParseStatus status;
    // What follows the quoted map path in the message; FILE stands for the quoted tileset path. For
    // OK, the tileset name read.
    std::string expected;
};

void PrintTo(const HostileXmlCase& hostile, std::ostream* os)
{
    constexpr std::size_t Shown = 80;
    *os << hostile.name << " (" << hostile.text.size() << " bytes): ";
    for (char c : hostile.text.substr(0, Shown))
    {
        if (std::isprint(static_cast<unsigned char>(c)))
        {
            *os << c;
        }
        else
        {
            *os << "\\x" << std::hex << std::setw(2) << std::setfill('0')
                << static_cast<int>(static_cast<unsigned char>(c)) << std::dec;
        }
    }
    *os << (hostile.text.size() > Shown ? "..." : "");
}

class HostileXmlTileset : public ::testing::TestWithParam<HostileXmlCase>
{
};

TEST_P(HostileXmlTileset, GivesOneMessageNamingTheFile)
{
    ScratchFolder folder;
    folder.write("rocks.tsx", GetParam().text);
    std::string tilesets = R"({"firstgid":1,"source":"rocks.tsx"})";
    auto map = parseMap(folder.write("level.tmj", test::mapJson("", tilesets)));
    ASSERT_EQ(map->getStatus(), GetParam().status) << map->getStatusMessage();
    if (GetParam().status == ParseStatus::OK)
    {
        EXPECT_EQ(map->getTilesets()[0].getName(), GetParam().expected);
        return;
    }
    std::string expected = GetParam().expected;
    std::string file = "\"" + (folder.path() / "rocks.tsx").string() + "\"";
    if (std::size_t at = expected.find("FILE"); at != std::string::npos)
    {
        expected.replace(at, 4, file);
    }
    EXPECT_EQ(map->getStatusMessage(), "\"" + (folder.path() / "level.tmj").string() + "\": " + expected);
    EXPECT_TRUE(map->getTilesets().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileXmlTileset,
    ::testing::Values(
        HostileXmlCase{
            "Empty", "", ParseStatus::NotJson,
            "tileset \"rocks.tsx\": FILE is not well-formed XML: No document element found at offset 0"},
        HostileXmlCase{"UnclosedStartTag", R"(<tileset name="rocks")", ParseStatus::NotJson,
                       "tileset \"rocks.tsx\": FILE is not well-formed XML: Error parsing start element tag "
                       "at offset 20"},
        HostileXmlCase{"Truncated", tilesetWith(R"(tilewidth="32")").substr(0, 70), ParseStatus::NotJson,
                       "tileset \"rocks.tsx\": FILE is not well-formed XML: Error parsing element attribute "
                       "at offset 69"},
        HostileXmlCase{
            "MismatchedEndTag", "<tileset></tile>", ParseStatus::NotJson,
            "tileset \"rocks.tsx\": FILE is not well-formed XML: Start-end tags mismatch at offset 11"},
        HostileXmlCase{
            "JsonInATsx", R"({"type":"tileset","name":"rocks"})", ParseStatus::NotJson,
            "tileset \"rocks.tsx\": FILE is not well-formed XML: No document element found at offset 33"},
        HostileXmlCase{"BinaryAfterAnAngleBracket", std::string("<t\x01\xff\0tileset", 11),
                       ParseStatus::NotJson,
                       "tileset \"rocks.tsx\": FILE is not well-formed XML: Error parsing start element tag "
                       "at offset 3"},
        HostileXmlCase{
            "AMap", R"(<?xml version="1.0"?><map version="1.8"/>)", ParseStatus::NotAMap,
            "tileset \"rocks.tsx\": FILE is not a Tiled tileset: its root element is <map>, not <tileset>"},
        HostileXmlCase{"AHugeRootName", "<" + std::string(100000, 'x') + "/>", ParseStatus::NotAMap,
                       "tileset \"rocks.tsx\": FILE is not a Tiled tileset: its root element is <" +
                           std::string(40, 'x') + "...>, not <tileset>"},
        HostileXmlCase{"DeepNesting",
                       tilesetWith("", repeated("<tile>", 100000) + repeated("</tile>", 100000)),
                       ParseStatus::OK, "rocks"},
        HostileXmlCase{
            "DeepNestingUnclosed", tilesetWith("", repeated("<tile>", 100000)), ParseStatus::NotJson,
            "tileset \"rocks.tsx\": FILE is not well-formed XML: Start-end tags mismatch at offset 600063"},
        HostileXmlCase{"EntitiesAreNeverExpanded", billionLaughs(), ParseStatus::OK, "&lol9;"},
        HostileXmlCase{
            "ExternalEntitiesAreNeverRead",
            R"(<!DOCTYPE tileset [<!ENTITY secret SYSTEM "file:///etc/passwd">]><tileset name="&secret;"/>)",
            ParseStatus::OK, "&secret;"},
        HostileXmlCase{"AHugeName", "<tileset name=\"" + std::string(1000000, 'n') + "\"/>", ParseStatus::OK,
                       std::string(1000000, 'n')},
        HostileXmlCase{
            "AHugeNumber", tilesetWith("tilewidth=\"" + std::string(100000, '9') + "\""),
            ParseStatus::NotAMap,
            "tileset \"rocks.tsx\": \"tilewidth\" must be a whole number from 0 to 2147483647, not \"" +
                std::string(40, '9') + "...\""},
        HostileXmlCase{"ACountBeyondInt", tilesetWith(R"(tilecount="4294967296")"), ParseStatus::NotAMap,
                       "tileset \"rocks.tsx\": \"tilecount\" must be a whole number from 0 to 2147483647, "
                       "not 4294967296"},
        HostileXmlCase{
            "ANegativeSize", tilesetWith(R"(tileheight="-32")"), ParseStatus::NotAMap,
            "tileset \"rocks.tsx\": \"tileheight\" must be a whole number from 0 to 2147483647, not -32"},
        HostileXmlCase{
            "AFractionalColumnCount", tilesetWith(R"(columns="2.5")"), ParseStatus::NotAMap,
            "tileset \"rocks.tsx\": \"columns\" must be a whole number from 0 to 2147483647, not 2.5"},
        HostileXmlCase{
            "AWordForAMargin", tilesetWith(R"(margin="one")"), ParseStatus::NotAMap,
            "tileset \"rocks.tsx\": \"margin\" must be a whole number from 0 to 2147483647, not \"one\""},
        HostileXmlCase{"AnOffsetBeyondInt", tilesetWith("", R"(<tileoffset x="1" y="-2147483649"/>)"),
                       ParseStatus::NotAMap,
                       "tile offset #1 in tileset \"rocks.tsx\": \"y\" must be a whole number from "
                       "-2147483648 to 2147483647, not "
                       "-2147483649"},
        HostileXmlCase{"ATileIdThatIsNoNumber", tilesetWith("", R"(<tile id="first"/>)"),
                       ParseStatus::NotAMap,
                       "tile #1 in tileset \"rocks.tsx\": \"id\" must be a whole number from 0 to "
                       "2147483647, not \"first\""},
        HostileXmlCase{
            "ATileImageOfNegativeSize",
            tilesetWith("", R"(<tile id="0"/><tile id="1"><image source="a.png" width="-1"/></tile>)"),
            ParseStatus::NotAMap,
            "tile #2 in tileset \"rocks.tsx\": \"imagewidth\" must be a whole number from 0 to 2147483647, "
            "not -1"},
        HostileXmlCase{"AnIntPropertyBeyondInt",
                       tilesetWith("", R"(<properties><property name="Hits" type="int" value="3000000000"/>)"
                                       R"(</properties>)"),
                       ParseStatus::NotAMap,
                       "property \"Hits\" in tileset \"rocks.tsx\": a property of type \"int\" needs a whole "
                       "number that fits an int as its value, not "
                       "3000000000"},
        HostileXmlCase{"AFloatPropertyBeyondFloat",
                       tilesetWith("", R"(<tile id="0"><properties><property name="Speed" type="float" )"
                                       R"(value="1e300"/></properties></tile>)"),
                       ParseStatus::NotAMap,
                       "property \"Speed\" in tile #1 in tileset \"rocks.tsx\": a property of type \"float\" "
                       "needs a number that fits a "
                       "float as its value, not 1e+300"},
        HostileXmlCase{
            "ABoolPropertyThatIsNoBool",
            tilesetWith("", R"(<properties><property name="On" type="bool" value="1"/></properties>)"),
            ParseStatus::NotAMap,
            "property \"On\" in tileset \"rocks.tsx\": a property of type \"bool\" needs true or false as "
            "its value, not \"1\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlTileset, OverSixteenMebibytesIsRefused)
{
    ScratchFolder folder;
    folder.write("rocks.tsx", tilesetWith("", std::string(16 * 1024 * 1024, ' ')));
    auto map =
        parseMap(folder.write("level.tmj", test::mapJson("", R"({"firstgid":1,"source":"rocks.tsx"})")));
    EXPECT_EQ(map->getStatus(), ParseStatus::Unsupported);
    EXPECT_EQ(map->getStatusMessage(), "\"" + (folder.path() / "level.tmj").string() +
                                           "\": tileset \"rocks.tsx\": \"" +
                                           (folder.path() / "rocks.tsx").string() +
                                           "\" is larger than 16777216 bytes, too large for an XML tileset");
}

TEST(XmlTileset, ThatIsMissingIsFileNotFoundLikeAJsonOne)
{
    ScratchFolder folder;
    auto map =
        parseMap(folder.write("level.tmj", test::mapJson("", R"({"firstgid":1,"source":"gone.tsx"})")));
    EXPECT_EQ(map->getStatus(), ParseStatus::FileNotFound);
    EXPECT_EQ(map->getStatusMessage(), "\"" + (folder.path() / "level.tmj").string() +
                                           "\": tileset \"gone.tsx\": the tileset file \"" +
                                           (folder.path() / "gone.tsx").string() + "\" was not found");
    const std::vector<std::filesystem::path> files = {folder.path() / "level.tmj",
                                                      folder.path() / "gone.tsx"};
    EXPECT_EQ(map->getSourceFiles(), files);
}

} // namespace
} // namespace kestrel::tiled
