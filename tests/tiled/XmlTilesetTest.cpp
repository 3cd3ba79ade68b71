/*
 * Feeds the XML reader malformed, oversized and hostile texts, both as a .tsx tileset named by a
 * JSON map and as a .tmx map, and pins the status and the single message each produces. Each
 * HostileXmlCase builds its text and expected message through functions called only when the case
 * runs. The test writes the text into a ScratchFolder, parses the map and compares status and
 * message, after replacing FILE and DIR in the expected text with the quoted tileset path and the
 * folder. A failed parse must leave no tilesets or layers behind. Two more tests pin the tileset
 * size limit and a missing tileset file.
 */
#include "TiledTestSupport.h"
#include "tiled/MapParser.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace kestrel::tiled
{
namespace
{

using test::ScratchFolder;

// Builds count copies of text, reserving the whole length first so the strings of hundreds of
// thousands of tags below grow without reallocating.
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
    // The tileset is always named rocks, so an OK case can check that the reader got as far as the
    // name.
    return R"(<?xml version="1.0" encoding="UTF-8"?><tileset name="rocks" )" + attributes + ">" + content +
           "</tileset>";
}

std::string mapWith(const std::string& attributes, const std::string& content = "")
{
    // A 3 x 2 map of 32-pixel tiles with an XML declaration; attributes are added after the fixed
    // ones.
    return R"(<?xml version="1.0" encoding="UTF-8"?><map width="3" height="2" tilewidth="32" tileheight="32" )" +
           attributes + ">" + content + "</map>";
}

// A map of one tile layer, "Ground", 3 x 2 tiles unless attributes say otherwise.
std::string groundWith(const std::string& data, const std::string& attributes = R"(width="3" height="2")")
{
    // The layer has id 1 and the name Ground, which the layer messages below quote.
    return mapWith("", R"(<layer id="1" name="Ground" )" + attributes + ">" + data + "</layer>");
}

// Nine levels of ten entities each: expanded, the name would take 10^9 copies of "lol".
std::string billionLaughs(const std::string& root = "tileset")
{
    // lol0 is the text "lol", and each lolN is ten references to lolN-1, so lol9 stands for 10^9
    // copies; the doctype names the root element that follows.
    std::string doctype = "<!DOCTYPE " + root + R"( [<!ENTITY lol0 "lol">)";
    for (int level = 1; level <= 9; ++level)
    {
        doctype += "<!ENTITY lol" + std::to_string(level) + " \"" +
                   repeated("&lol" + std::to_string(level - 1) + ";", 10) + "\">";
    }
    return doctype + "]>" +
           (root == "map" ? mapWith("", R"(<objectgroup name="&lol9;"/>)") : R"(<tileset name="&lol9;"/>)");
}

struct HostileXmlCase
{
    // Also the test name, so only letters, digits and underscores.
    const char* name;
    // Both made when the case runs: texts built with the table would be built, megabytes of them, in
    // every test process of the program.
    std::function<std::string()> text;
    // The status parseMap must report for the whole map.
    ParseStatus status;
    // What follows the quoted map path in the message; FILE stands for the quoted tileset path. For
    // OK, the tileset name read, or for a map the name of its first layer.
    std::function<std::string()> expected;
    // The file the text goes to: a tileset that a JSON map names, or the map itself.
    const char* file = "rocks.tsx";
};

// Only the name is printed, since the texts reach hundreds of kilobytes.
void PrintTo(const HostileXmlCase& hostile, std::ostream* os)
{
    *os << hostile.name;
}

class HostileXmlTileset : public ::testing::TestWithParam<HostileXmlCase>
{
};

TEST_P(HostileXmlTileset, GivesOneMessageNamingTheFile)
{
    ScratchFolder folder;
    // Only the exact name level.tmx selects a map; any other value takes the tileset path, which
    // always writes rocks.tsx.
    const bool isMap = std::string(GetParam().file) == "level.tmx";
    std::unique_ptr<Map> map;
    if (isMap)
    {
        map = parseMap(folder.write("level.tmx", GetParam().text()));
    }
    else
    {
        folder.write("rocks.tsx", GetParam().text());
        // The JSON map holds no layers and names rocks.tsx with firstgid 1, so any failure comes
        // from the tileset.
        std::string tilesets = R"({"firstgid":1,"source":"rocks.tsx"})";
        map = parseMap(folder.write("level.tmj", test::mapJson("", tilesets)));
    }
    // ASSERT ends the test on a wrong status before layers or tilesets of the map are read.
    ASSERT_EQ(map->getStatus(), GetParam().status) << map->getStatusMessage();
    if (GetParam().status == ParseStatus::OK)
    {
        // A map case checks its first layer's name and a tileset case the tileset's name; the
        // entity cases expect the reference text unexpanded.
        EXPECT_EQ(isMap ? map->getLayers()[0].getName() : map->getTilesets()[0].getName(),
                  GetParam().expected());
        return;
    }
    std::string expected = GetParam().expected();
    // FILE stands for the tileset path in quotes; only the first FILE and the first DIR are
    // replaced, so an expected text naming either twice would keep the second as written.
    std::string file = "\"" + (folder.path() / "rocks.tsx").string() + "\"";
    if (std::size_t at = expected.find("FILE"); at != std::string::npos)
    {
        expected.replace(at, 4, file);
    }
    if (std::size_t at = expected.find("DIR"); at != std::string::npos)
    {
        // DIR is replaced unquoted because the expected text already quotes the whole path around
        // it, as in "DIR/gone.tsx".
        expected.replace(at, 3, folder.path().string());
    }
    // Every message starts with the quoted path of the map parsed, then the case's text, so a
    // tileset error reads as map path, then tileset, then its own quoted path.
    EXPECT_EQ(map->getStatusMessage(),
              "\"" + (folder.path() / (isMap ? "level.tmx" : "level.tmj")).string() + "\": " + expected);
    // A failed parse keeps nothing it read before the error.
    EXPECT_TRUE(map->getTilesets().empty());
    EXPECT_TRUE(map->getLayers().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileXmlTileset,
    ::testing::Values(
        HostileXmlCase{"Empty", [] { return std::string(""); }, ParseStatus::NotJson,
                       []
                       {
                           // Text that does not parse as XML gets the status NotJson; with nothing
                           // at all there is no root element, so the offset is 0.
                           return std::string("tileset \"rocks.tsx\": FILE is not well-formed XML: No "
                                              "document element found at offset 0");
                       }},
        HostileXmlCase{
            "UnclosedStartTag", [] { return std::string(R"(<tileset name="rocks")"); }, ParseStatus::NotJson,
            []
            {
                // The 21-character text ends inside the start tag, and the error falls at offset
                // 20, its last character.
                return std::string(
                    "tileset \"rocks.tsx\": FILE is not well-formed XML: Error parsing start element tag "
                    "at offset 20");
            }},
        HostileXmlCase{
            "Truncated", [] { return std::string(tilesetWith(R"(tilewidth="32")").substr(0, 70)); },
            ParseStatus::NotJson,
            []
            {
                // Cutting at 70 characters ends the text inside the tilewidth attribute, before
                // its value.
                return std::string(
                    "tileset \"rocks.tsx\": FILE is not well-formed XML: Error parsing element attribute "
                    "at offset 69");
            }},
        HostileXmlCase{"MismatchedEndTag", [] { return std::string("<tileset></tile>"); },
                       ParseStatus::NotJson,
                       []
                       {
                           // The offset points at the name in the end tag, past its "</".
                           return std::string("tileset \"rocks.tsx\": FILE is not well-formed XML: Start-end "
                                              "tags mismatch at offset 11");
                       }},
        HostileXmlCase{"JsonInATsx", [] { return std::string(R"({"type":"tileset","name":"rocks"})"); },
                       ParseStatus::NotJson,
                       []
                       {
                           // The .tsx name always selects XML; the reader scans the whole
                           // 33-character JSON text for an element and reports its end as the
                           // offset.
                           return std::string("tileset \"rocks.tsx\": FILE is not well-formed XML: No "
                                              "document element found at offset 33");
                       }},
        HostileXmlCase{
            "BinaryAfterAnAngleBracket", [] { return std::string(std::string("<t\x01\xff\0tileset", 11)); },
            ParseStatus::NotJson,
            []
            {
                // The length argument keeps the embedded zero byte, so all eleven bytes reach the
                // file.
                return std::string(
                    "tileset \"rocks.tsx\": FILE is not well-formed XML: Error parsing start element tag "
                    "at offset 3");
            }},
        HostileXmlCase{"AMap", [] { return std::string(R"(<?xml version="1.0"?><map version="1.8"/>)"); },
                       ParseStatus::NotAMap,
                       []
                       {
                           // A well-formed file with the wrong root element gets NotAMap, not a
                           // parse error.
                           return std::string("tileset \"rocks.tsx\": FILE is not a Tiled tileset: its root "
                                              "element is <map>, not <tileset>");
                       }},
        HostileXmlCase{"AHugeRootName", [] { return std::string("<" + std::string(100000, 'x') + "/>"); },
                       ParseStatus::NotAMap,
                       []
                       {
                           // The 100000-character root name is cut to its first 40 characters and
                           // "..." in the message.
                           return std::string(
                               "tileset \"rocks.tsx\": FILE is not a Tiled tileset: its root element is <" +
                               std::string(40, 'x') + "...>, not <tileset>");
                       }},
        HostileXmlCase{"DeepNesting",
                       [] {
                           return std::string(
                               tilesetWith("", repeated("<tile>", 100000) + repeated("</tile>", 100000)));
                       },
                       ParseStatus::OK,
                       []
                       {
                           // 100000 nested tile elements still parse, and the tileset reads as OK.
                           return std::string("rocks");
                       }},
        HostileXmlCase{"DeepNestingUnclosed",
                       [] { return std::string(tilesetWith("", repeated("<tile>", 100000))); },
                       ParseStatus::NotJson,
                       []
                       {
                           // The declaration and start tag take 61 bytes and the tags 600000, so
                           // the end tag starts at 600061 and its name at 600063.
                           return std::string("tileset \"rocks.tsx\": FILE is not well-formed XML: Start-end "
                                              "tags mismatch at offset 600063");
                       }},
        HostileXmlCase{"EntitiesAreNeverExpanded", [] { return std::string(billionLaughs()); },
                       ParseStatus::OK,
                       []
                       {
                           // The name comes back as the reference text itself, so no entity of the
                           // doctype is expanded.
                           return std::string("&lol9;");
                       }},
        HostileXmlCase{
            "ExternalEntitiesAreNeverRead",
            []
            {
                return std::string(
                    R"(<!DOCTYPE tileset [<!ENTITY secret SYSTEM "file:///etc/passwd">]><tileset name="&secret;"/>)");
            },
            ParseStatus::OK,
            []
            {
                // The external reference stays as text, so the file named after SYSTEM is never
                // opened.
                return std::string("&secret;");
            }},
        HostileXmlCase{"AHugeName",
                       [] { return std::string("<tileset name=\"" + std::string(1000000, 'n') + "\"/>"); },
                       ParseStatus::OK,
                       []
                       {
                           // A million-character name is kept whole: the 40-character cut applies
                           // to messages, not to values.
                           return std::string(std::string(1000000, 'n'));
                       }},
        HostileXmlCase{"AHugeNumber",
                       []
                       { return std::string(tilesetWith("tilewidth=\"" + std::string(100000, '9') + "\"")); },
                       ParseStatus::NotAMap,
                       []
                       {
                           // In the whole-number messages a value that reads as a number appears
                           // bare and anything else quoted; this 100000-digit value is quoted and
                           // cut to 40 digits and "...".
                           return std::string("tileset \"rocks.tsx\": \"tilewidth\" must be a whole number "
                                              "from 0 to 2147483647, not \"" +
                                              std::string(40, '9') + "...\"");
                       }},
        HostileXmlCase{
            "ACountBeyondInt", [] { return std::string(tilesetWith(R"(tilecount="4294967296")")); },
            ParseStatus::NotAMap,
            []
            {
                // 4294967296 is one past the largest unsigned 32-bit value, far past the int range
                // the message states, and fails rather than wrapping.
                return std::string(
                    "tileset \"rocks.tsx\": \"tilecount\" must be a whole number from 0 to 2147483647, "
                    "not 4294967296");
            }},
        HostileXmlCase{"ANegativeSize", [] { return std::string(tilesetWith(R"(tileheight="-32")")); },
                       ParseStatus::NotAMap,
                       []
                       {
                           // Sizes range from 0, so a negative height fails.
                           return std::string("tileset \"rocks.tsx\": \"tileheight\" must be a whole number "
                                              "from 0 to 2147483647, not -32");
                       }},
        HostileXmlCase{"AFractionalColumnCount", [] { return std::string(tilesetWith(R"(columns="2.5")")); },
                       ParseStatus::NotAMap,
                       []
                       {
                           // A fraction is refused for a whole-number attribute rather than cut to
                           // 2.
                           return std::string("tileset \"rocks.tsx\": \"columns\" must be a whole number "
                                              "from 0 to 2147483647, not 2.5");
                       }},
        HostileXmlCase{"AWordForAMargin", [] { return std::string(tilesetWith(R"(margin="one")")); },
                       ParseStatus::NotAMap,
                       []
                       {
                           // A word is quoted in the message, unlike the numbers above.
                           return std::string("tileset \"rocks.tsx\": \"margin\" must be a whole number from "
                                              "0 to 2147483647, not \"one\"");
                       }},
        HostileXmlCase{"AnOffsetBeyondInt",
                       [] { return std::string(tilesetWith("", R"(<tileoffset x="1" y="-2147483649"/>)")); },
                       ParseStatus::NotAMap,
                       []
                       {
                           // Offsets may be negative, so their range starts at -2147483648 and
                           // only one below it fails; the context counts the tileoffset element as
                           // #1 within the tileset.
                           return std::string(
                               "tile offset #1 in tileset \"rocks.tsx\": \"y\" must be a whole number from "
                               "-2147483648 to 2147483647, not "
                               "-2147483649");
                       }},
        HostileXmlCase{"ATileIdThatIsNoNumber",
                       [] { return std::string(tilesetWith("", R"(<tile id="first"/>)")); },
                       ParseStatus::NotAMap,
                       []
                       {
                           // Tiles are counted from 1 by position in the messages, not named by
                           // id.
                           return std::string(
                               "tile #1 in tileset \"rocks.tsx\": \"id\" must be a whole number from 0 to "
                               "2147483647, not \"first\"");
                       }},
        HostileXmlCase{"ATileImageOfNegativeSize",
                       []
                       {
                           return std::string(tilesetWith(
                               "",
                               R"(<tile id="0"/><tile id="1"><image source="a.png" width="-1"/></tile>)"));
                       },
                       ParseStatus::NotAMap,
                       []
                       {
                           // The second tile element is tile #2, and its image width is reported
                           // under the name imagewidth rather than the XML attribute width.
                           return std::string("tile #2 in tileset \"rocks.tsx\": \"imagewidth\" must be a "
                                              "whole number from 0 to 2147483647, "
                                              "not -1");
                       }},
        HostileXmlCase{
            "AnIntPropertyBeyondInt",
            []
            {
                return std::string(
                    tilesetWith("", R"(<properties><property name="Hits" type="int" value="3000000000"/>)"
                                    R"(</properties>)"));
            },
            ParseStatus::NotAMap,
            []
            {
                // When a tileset is read, an int property must fit an int, though
                // readXmlProperties alone keeps such a value as a number.
                return std::string(
                    "property \"Hits\" in tileset \"rocks.tsx\": a property of type \"int\" needs a whole "
                    "number that fits an int as its value, not "
                    "3000000000");
            }},
        HostileXmlCase{
            "AFloatPropertyBeyondFloat",
            []
            {
                return std::string(
                    tilesetWith("", R"(<tile id="0"><properties><property name="Speed" type="float" )"
                                    R"(value="1e300"/></properties></tile>)"));
            },
            ParseStatus::NotAMap,
            []
            {
                // 1e300 fits a double but not a float; the message prints the value as a number,
                // 1e+300, not as the text written.
                return std::string(
                    "property \"Speed\" in tile #1 in tileset \"rocks.tsx\": a property of type \"float\" "
                    "needs a number that fits a "
                    "float as its value, not 1e+300");
            }},
        HostileXmlCase{"ABoolPropertyThatIsNoBool",
                       []
                       {
                           return std::string(tilesetWith(
                               "",
                               R"(<properties><property name="On" type="bool" value="1"/></properties>)"));
                       },
                       ParseStatus::NotAMap,
                       []
                       {
                           // Only true and false count as bool values; here the refused value is
                           // quoted even though it is a digit.
                           return std::string("property \"On\" in tileset \"rocks.tsx\": a property of type "
                                              "\"bool\" needs true or false as "
                                              "its value, not \"1\"");
                       }},
        HostileXmlCase{
            "MapEmpty", [] { return std::string(""); }, ParseStatus::NotJson,
            [] { return std::string("is not well-formed XML: No document element found at offset 0"); },
            "level.tmx"},
        HostileXmlCase{
            "MapUnclosedStartTag", [] { return std::string(R"(<map width="3")"); }, ParseStatus::NotJson,
            []
            { return std::string("is not well-formed XML: Error parsing start element tag at offset 13"); },
            "level.tmx"},
        HostileXmlCase{"MapTruncated",
                       [] { return groundWith("<data encoding=\"csv\">1,2,3,4,5,6</data>").substr(0, 150); },
                       ParseStatus::NotJson,
                       [] {
                           // The map text cut to 150 characters ends inside the <data> start tag
                           // of the Ground layer.
                           return std::string(
                               "is not well-formed XML: Error parsing start element tag at offset 149");
                       },
                       "level.tmx"},
        HostileXmlCase{
            "MapMismatchedEndTag", [] { return std::string("<map></layer>"); }, ParseStatus::NotJson,
            [] { return std::string("is not well-formed XML: Start-end tags mismatch at offset 7"); },
            "level.tmx"},
        HostileXmlCase{
            "JsonInATmx", [] { return std::string(R"({"type":"map","width":3})"); }, ParseStatus::NotJson,
            [] { return std::string("is not well-formed XML: No document element found at offset 24"); },
            "level.tmx"},
        HostileXmlCase{
            "ATilesetForAMap", [] { return std::string(R"(<tileset name="rocks"/>)"); }, ParseStatus::NotAMap,
            [] { return std::string("is not a Tiled map: its root element is <tileset>, not <map>"); },
            "level.tmx"},
        HostileXmlCase{"MapAHugeRootName", [] { return std::string("<" + std::string(100000, 'x') + "/>"); },
                       ParseStatus::NotAMap,
                       []
                       {
                           // Map root names are cut to 40 characters and "..." as for tilesets.
                           return std::string("is not a Tiled map: its root element is <" +
                                              std::string(40, 'x') + "...>, not <map>");
                       },
                       "level.tmx"},
        HostileXmlCase{"MapDeepGroups",
                       [] { return mapWith("", repeated("<group>", 100000) + repeated("</group>", 100000)); },
                       ParseStatus::Unsupported,
                       [] {
                           // Groups nested 100000 deep are refused with Unsupported at a depth of
                           // 64: the message names each enclosing layer as "layer #1 in", 64
                           // times, before the layer that goes too deep.
                           return std::string(repeated("layer #1 in ", 64) +
                                              "layer #1: nests group layers more than 64 deep");
                       },
                       "level.tmx"},
        HostileXmlCase{"MapDeepNesting",
                       []
                       {
                           // Nested object elements inside one object group are not layers, so no
                           // group depth limit applies and the map reads as OK.
                           return mapWith("", R"(<objectgroup name="Things">)" +
                                                  repeated("<object>", 100000) +
                                                  repeated("</object>", 100000) + "</objectgroup>");
                       },
                       ParseStatus::OK, [] { return std::string("Things"); }, "level.tmx"},
        HostileXmlCase{
            "MapDeepNestingUnclosed", [] { return mapWith("", repeated("<group>", 100000)); },
            ParseStatus::NotJson,
            [] { return std::string("is not well-formed XML: Start-end tags mismatch at offset 700098"); },
            "level.tmx"},
        HostileXmlCase{"MapEntitiesAreNeverExpanded", [] { return billionLaughs("map"); }, ParseStatus::OK,
                       [] { return std::string("&lol9;"); }, "level.tmx"},
        HostileXmlCase{"MapExternalEntitiesAreNeverRead",
                       []
                       {
                           return std::string(
                                      R"(<!DOCTYPE map [<!ENTITY secret SYSTEM "file:///etc/passwd">]>)") +
                                  mapWith("", R"(<imagelayer name="&secret;"/>)");
                       },
                       ParseStatus::OK, [] { return std::string("&secret;"); }, "level.tmx"},
        HostileXmlCase{"MapAHugeNumber",
                       [] {
                           // The map's width is a 100000-digit number; height and tile sizes are
                           // valid.
                           return "<map width=\"" + std::string(100000, '9') +
                                  R"(" height="2" tilewidth="32" tileheight="32"/>)";
                       },
                       ParseStatus::NotAMap,
                       []
                       {
                           // The map's own attributes carry no context before their name.
                           return std::string(
                               "\"width\" must be a whole number from 0 to 2147483647, not \"" +
                               std::string(40, '9') + "...\"");
                       },
                       "level.tmx"},
        HostileXmlCase{
            "MapANegativeLayerSize",
            [] { return groundWith("<data encoding=\"csv\"/>", R"(width="3" height="-2")"); },
            ParseStatus::NotAMap,
            [] {
                // Layer attribute errors name the layer by its name, not by number.
                return std::string(
                    "layer \"Ground\": \"height\" must be a whole number from 0 to 2147483647, not -2");
            },
            "level.tmx"},
        HostileXmlCase{
            "MapALayerBeyondTheLimit",
            [] { return groundWith("<data encoding=\"csv\"/>", R"(width="5000" height="5000")"); },
            ParseStatus::Unsupported,
            [] {
                // 5000 x 5000 gives 25000000 tiles, over the 16777216 the message states, so the
                // product is what is limited, not either side.
                return std::string(
                    "layer \"Ground\": has 25000000 tiles, more than the 16777216 this reader accepts");
            },
            "level.tmx"},
        HostileXmlCase{"MapACsvCellThatIsNoTileId",
                       [] { return groundWith("<data encoding=\"csv\">1,2,-3,4,5,6</data>"); },
                       ParseStatus::CorruptData,
                       []
                       {
                           // Data elements count from 0: -3 is the third value, element 2, and
                           // lies outside 0 to 4294967295.
                           return std::string("layer \"Ground\": tile data element 2 is not a tile id (a "
                                              "whole number from 0 to 4294967295)");
                       },
                       "level.tmx"},
        HostileXmlCase{"MapACsvCellBeyondTileIds",
                       [] { return groundWith("<data encoding=\"csv\">1,2,3,4,5,4294967296</data>"); },
                       ParseStatus::CorruptData,
                       []
                       {
                           // 4294967296 is one past the largest tile id and is the sixth value,
                           // element 5.
                           return std::string("layer \"Ground\": tile data element 5 is not a tile id (a "
                                              "whole number from 0 to 4294967295)");
                       },
                       "level.tmx"},
        HostileXmlCase{"MapATileElementWithAWord",
                       [] { return groundWith("<data><tile gid=\"1\"/><tile gid=\"one\"/></data>"); },
                       ParseStatus::CorruptData,
                       []
                       {
                           // In tile element form the bad gid is the second tile, element 1.
                           return std::string("layer \"Ground\": tile data element 1 is not a tile id (a "
                                              "whole number from 0 to 4294967295)");
                       },
                       "level.tmx"},
        HostileXmlCase{
            "MapBase64ThatIsNot", [] { return groundWith("<data encoding=\"base64\">AAAA!AAA</data>"); },
            ParseStatus::CorruptData,
            []
            {
                // The "!" at position 4 is the first character outside base64; the layout parsed,
                // so the status is CorruptData.
                return std::string(
                    "layer \"Ground\": tile data is not valid base64 (unexpected character at position 4)");
            },
            "level.tmx"},
        HostileXmlCase{"MapAnUnknownEncoding", [] { return groundWith("<data encoding=\"hex\">00</data>"); },
                       ParseStatus::Unsupported,
                       []
                       {
                           // An unknown encoding is Unsupported rather than corrupt.
                           return std::string(
                               "layer \"Ground\": holds its tile data as a string with the encoding \"hex\"; "
                               "only csv, base64 and <tile> elements are read");
                       },
                       "level.tmx"},
        HostileXmlCase{
            "MapAnUnknownCompression",
            [] { return groundWith("<data encoding=\"base64\" compression=\"lzma\">AAAA</data>"); },
            ParseStatus::Unsupported,
            [] {
                // An unknown compression is likewise Unsupported, before any data is decoded.
                return std::string(
                    "layer \"Ground\": uses the compression \"lzma\"; only zlib, gzip and zstd are read");
            },
            "level.tmx"},
        HostileXmlCase{"MapOverlappingChunks",
                       []
                       {
                           // The first chunk covers x 0 and 1 of row 0 and the second x 1, so both
                           // hold the tile at 1,0 and chunk #2 is the one reported.
                           return groundWith(
                               R"(<data encoding="csv"><chunk x="0" y="0" width="2" height="1">1,2</chunk>)"
                               R"(<chunk x="1" y="0" width="1" height="1">3</chunk></data>)");
                       },
                       ParseStatus::CorruptData,
                       [] {
                           return std::string(
                               "chunk #2 in layer \"Ground\": overlaps chunk #1 (both hold the tile at 1,0)");
                       },
                       "level.tmx"},
        HostileXmlCase{"MapAChunkShorterThanItsSize",
                       [] {
                           // A 2 x 2 chunk needs 4 ids, and the single tile element without a gid
                           // counts as one.
                           return groundWith(
                               R"(<data><chunk x="0" y="0" width="2" height="2"><tile/></chunk></data>)");
                       },
                       ParseStatus::CorruptData,
                       []
                       {
                           return std::string("chunk #1 in layer \"Ground\": holds 1 tile ids where its size "
                                              "needs 4 (2 x 2 tiles at 0,0)");
                       },
                       "level.tmx"},
        HostileXmlCase{
            "MapAnObjectAtAWord",
            [] { return mapWith("", R"(<objectgroup name="O"><object id="3" x="left"/></objectgroup>)"); },
            ParseStatus::NotAMap,
            [] { return std::string("object #1 in layer \"O\": \"x\" must be a number, not \"left\""); },
            "level.tmx"},
        HostileXmlCase{
            "MapAVisibilityThatIsNoFlag",
            [] { return mapWith("", R"(<imagelayer name="Sky" visible="yes"/>)"); }, ParseStatus::NotAMap,
            [] { return std::string("layer \"Sky\": \"visible\" must be true or false, not \"yes\""); },
            "level.tmx"},
        HostileXmlCase{"MapATilesetWithoutFirstgid", [] { return mapWith("", R"(<tileset name="rocks"/>)"); },
                       ParseStatus::NotAMap, [] { return std::string("tileset #1: has no \"firstgid\""); },
                       "level.tmx"},
        HostileXmlCase{
            "MapAMissingTileset", [] { return mapWith("", R"(<tileset firstgid="1" source="gone.tsx"/>)"); },
            ParseStatus::FileNotFound,
            []
            { return std::string("tileset \"gone.tsx\": the tileset file \"DIR/gone.tsx\" was not found"); },
            "level.tmx"},
        HostileXmlCase{"MapAMissingTemplate",
                       [] {
                           // The template path is resolved against the map's folder, which DIR
                           // stands for, so the message names the full path.
                           return mapWith(
                               "",
                               R"(<objectgroup name="O"><object id="3" template="gone.tx"/></objectgroup>)");
                       },
                       ParseStatus::FileNotFound,
                       [] {
                           return std::string(
                               "object #1 in layer \"O\": the template file \"DIR/gone.tx\" was not found");
                       },
                       "level.tmx"},
        HostileXmlCase{
            "MapAnIntPropertyBeyondInt",
            [] {
                // A map-level property carries only its own name as context.
                return mapWith(
                    "", R"(<properties><property name="Hits" type="int" value="3000000000"/></properties>)");
            },
            ParseStatus::NotAMap,
            []
            {
                return std::string("property \"Hits\": a property of type \"int\" needs a whole number that "
                                   "fits an int as its value, not 3000000000");
            },
            "level.tmx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlTileset, OverSixteenMebibytesIsRefused)
{
    ScratchFolder folder;
    // 16 x 1024 x 1024 spaces plus the declaration and tags pass the 16777216 bytes the message
    // states by those extra bytes.
    folder.write("rocks.tsx", tilesetWith("", std::string(16 * 1024 * 1024, ' ')));
    auto map =
        parseMap(folder.write("level.tmj", test::mapJson("", R"({"firstgid":1,"source":"rocks.tsx"})")));
    EXPECT_EQ(map->getStatus(), ParseStatus::Unsupported);
    // The message names the map, then the tileset as the map wrote it, then the resolved tileset
    // path in quotes.
    EXPECT_EQ(map->getStatusMessage(), "\"" + (folder.path() / "level.tmj").string() +
                                           "\": tileset \"rocks.tsx\": \"" +
                                           (folder.path() / "rocks.tsx").string() +
                                           "\" is larger than 16777216 bytes, too large for an XML tileset");
}

TEST(XmlTileset, ThatIsMissingIsFileNotFoundLikeAJsonOne)
{
    ScratchFolder folder;
    // A missing .tsx must give the same FileNotFound as a missing JSON tileset.
    auto map =
        parseMap(folder.write("level.tmj", test::mapJson("", R"({"firstgid":1,"source":"gone.tsx"})")));
    EXPECT_EQ(map->getStatus(), ParseStatus::FileNotFound);
    EXPECT_EQ(map->getStatusMessage(), "\"" + (folder.path() / "level.tmj").string() +
                                           "\": tileset \"gone.tsx\": the tileset file \"" +
                                           (folder.path() / "gone.tsx").string() + "\" was not found");
    // The missing tileset is still listed among the source files, after the map, in the order they
    // were named.
    const std::vector<std::filesystem::path> files = {folder.path() / "level.tmj",
                                                      folder.path() / "gone.tsx"};
    EXPECT_EQ(map->getSourceFiles(), files);
}

} // namespace
} // namespace kestrel::tiled
