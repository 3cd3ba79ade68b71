/*
 * Tests how parseMap resolves a tileset entry that names an external file through "source". The
 * file is found relative to the map, read as JSON or XML, and placed in the tileset list after the
 * inline one, with its image paths rebased to be relative to the map. parseWithTileset builds
 * every map the same way, so the external tileset is always the second entry, with firstgid 5.
 * Failure tests check the status and the message chain: the map path, then the source as written,
 * then the loader's text. They also check that a failing tileset file is still listed among the
 * map's source files.
 */
#include "TiledTestSupport.h"
#include "tiled/MapParser.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel::tiled
{
namespace
{

using test::ScratchFolder;

// Image width and height, margin and spacing, and tilecount and columns all hold different values,
// so a getter that reads the wrong field fails.
const std::string TilesetJson = R"({"type":"tileset","name":"rocks","image":"rocks.png","imagewidth":100,
    "imageheight":64,"tilewidth":32,"tileheight":32,"tilecount":6,"columns":3,"margin":1,"spacing":2,
    "properties":[{"name":"Hard","type":"bool","value":true}]})";

// Writes a map naming one external tileset at firstgid 5 and parses it.
std::unique_ptr<Map> parseWithTileset(const ScratchFolder& folder, const std::string& source)
{
    // The inline tileset covers gids 1 to 4, so the external one starts at 5. The source is pasted
    // in without escaping, so it must not contain a quote or backslash.
    std::string tilesets =
        R"({"firstgid":1,"name":"inline","tilecount":4},{"firstgid":5,"source":")" + source + "\"}";
    // mapJson's second argument is the contents of the map's tilesets array. level.tmj is written
    // into the same folder, so relative sources resolve against it.
    return parseMap(folder.write("level.tmj", test::mapJson("", tilesets)));
}

TEST(ExternalTileset, IsReadFromNextToTheMap)
{
    ScratchFolder folder;
    folder.write("rocks.tsj", TilesetJson);
    auto map = parseWithTileset(folder, "rocks.tsj");
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    // The inline tileset keeps its place before the external one.
    ASSERT_EQ(map->getTilesets().size(), 2u);
    EXPECT_EQ(map->getTilesets()[0].getName(), "inline");

    const Tileset& rocks = map->getTilesets()[1];
    EXPECT_EQ(rocks.getName(), "rocks");
    EXPECT_EQ(rocks.getFirstgid(), 5u);
    // getSource keeps the text as written in the map, not the path resolved in the folder.
    EXPECT_EQ(rocks.getSource(), std::filesystem::path("rocks.tsj"));
    EXPECT_EQ(rocks.getImage(), std::filesystem::path("rocks.png"));
    EXPECT_EQ(rocks.getImageSize(), (Vector2i{100, 64}));
    EXPECT_EQ(rocks.getTileSize(), (Vector2i{32, 32}));
    EXPECT_EQ(rocks.getTileCount(), 6);
    EXPECT_EQ(rocks.getColumns(), 3);
    EXPECT_EQ(rocks.getMargin(), 1);
    EXPECT_EQ(rocks.getSpacing(), 2);
    EXPECT_TRUE(rocks.getProperties().hasProperty("Hard"));
}

TEST(ExternalTileset, TakesTheFirstgidFromTheMap)
{
    ScratchFolder folder;
    // The tileset file's own firstgid of 99 must be ignored; only the map's entry decides where
    // its gids begin.
    folder.write("rocks.json", R"({"firstgid":99,"name":"rocks","tilecount":6})");
    auto map = parseWithTileset(folder, "rocks.json");
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    EXPECT_EQ(map->getTilesets()[1].getFirstgid(), 5u);
}

TEST(ExternalTileset, HandsItsImageOutRelativeToTheMap)
{
    // source is relative to the map, image is relative to the tileset file, and expected is
    // relative to the map.
    struct Case
    {
        const char* source;
        const char* image;
        const char* expected;
    };
    // Traces the join. For sets/rocks.tsj with ../art/rocks.png, the joined path
    // sets/../art/rocks.png normalizes to art/rocks.png. A path that climbs above the map's folder
    // keeps its leading ../, and an absolute image stays as written.
    const Case cases[] = {
        {"rocks.tsj", "art/rocks.png", "art/rocks.png"},
        {"sets/rocks.tsj", "rocks.png", "sets/rocks.png"},
        {"sets/rocks.tsj", "../art/rocks.png", "art/rocks.png"},
        {"sets/deep/rocks.tsj", "../../../shared/rocks.png", "../shared/rocks.png"},
        {"sets/rocks.tsj", "/abs/rocks.png", "/abs/rocks.png"},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.source + std::string(" + ") + testCase.image);
        // A new folder per case, so a tileset file from an earlier case is never read again.
        ScratchFolder folder;
        folder.write(testCase.source,
                     R"({"type":"tileset","name":"rocks","image":")" + std::string(testCase.image) + R"("})");
        auto map = parseWithTileset(folder, testCase.source);
        ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
        EXPECT_EQ(map->getTilesets()[1].getImage(), std::filesystem::path(testCase.expected));
    }
}

TEST(ExternalTileset, ThatIsMissingIsFileNotFound)
{
    ScratchFolder folder;
    auto map = parseWithTileset(folder, "sets/gone.tsj");
    // The message nests three parts: the map path, the tileset source as written, then the
    // loader's text with the path resolved against the map's folder.
    EXPECT_EQ(map->getStatus(), ParseStatus::FileNotFound);
    EXPECT_EQ(map->getStatusMessage(), "\"" + (folder.path() / "level.tmj").string() +
                                           "\": tileset \"sets/gone.tsj\": the tileset file \"" +
                                           (folder.path() / "sets/gone.tsj").string() + "\" was not found");
    // A failed parse leaves no tilesets at all, not even the inline one that was read without
    // trouble.
    EXPECT_TRUE(map->getTilesets().empty());
}

TEST(ExternalTileset, AndTheMapAreTheSourceFilesEvenWhenTheTilesetIsWrong)
{
    ScratchFolder folder;
    folder.write("rocks.tsj", TilesetJson);
    auto map = parseWithTileset(folder, "rocks.tsj");
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    // The map file comes first, then each external tileset in the order it was read.
    const std::vector<std::filesystem::path> expected = {folder.path() / "level.tmj",
                                                         folder.path() / "rocks.tsj"};
    EXPECT_EQ(map->getSourceFiles(), expected);

    // A watcher must also see the fix of the file that broke the map.
    folder.write("rocks.tsj", "{broken");
    // The reparse also rewrites level.tmj. Even with NotJson, the list must hold the same two
    // paths as after the good parse.
    map = parseWithTileset(folder, "rocks.tsj");
    ASSERT_EQ(map->getStatus(), ParseStatus::NotJson);
    EXPECT_EQ(map->getSourceFiles(), expected);
}

TEST(ExternalTileset, ThatIsAFolderIsFileNotFound)
{
    ScratchFolder folder;
    // A directory carrying a tileset's name exists on disk but is not a regular file. It is
    // reported as FileNotFound, with wording of its own.
    std::filesystem::create_directories(folder.path() / "sets.tsj");
    auto map = parseWithTileset(folder, "sets.tsj");
    EXPECT_EQ(map->getStatus(), ParseStatus::FileNotFound);
    EXPECT_NE(map->getStatusMessage().find("is not a regular file"), std::string::npos)
        << map->getStatusMessage();
}

// The same tileset as TilesetJson in Tiled's XML form. Attributes give the sizes, <image> carries
// the image size and <properties> holds the typed property.
const std::string TilesetXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="rocks" tilewidth="32" tileheight="32" spacing="2" margin="1"
         tilecount="6" columns="3">
 <properties>
  <property name="Hard" type="bool" value="true"/>
 </properties>
 <image source="rocks.png" width="100" height="64"/>
</tileset>
)";

TEST(ExternalTileset, InXmlReadsLikeTheSameTilesetInJson)
{
    ScratchFolder folder;
    folder.write("rocks.tsj", TilesetJson);
    folder.write("rocks.tsx", TilesetXml);
    auto fromJson = parseWithTileset(folder, "rocks.tsj");
    auto fromXml = parseWithTileset(folder, "rocks.tsx");
    ASSERT_EQ(fromXml->getStatus(), ParseStatus::OK) << fromXml->getStatusMessage();
    // Each getter of the XML result is compared with the JSON result, so both readers must agree
    // field by field.
    const Tileset& want = fromJson->getTilesets()[1];
    const Tileset& got = fromXml->getTilesets()[1];
    EXPECT_EQ(got.getName(), want.getName());
    EXPECT_EQ(got.getFirstgid(), 5u);
    // The source is again the map's text, now the .tsx name.
    EXPECT_EQ(got.getSource(), std::filesystem::path("rocks.tsx"));
    EXPECT_EQ(got.getImage(), want.getImage());
    EXPECT_EQ(got.getImageSize(), want.getImageSize());
    EXPECT_EQ(got.getTileSize(), want.getTileSize());
    EXPECT_EQ(got.getTileCount(), want.getTileCount());
    EXPECT_EQ(got.getColumns(), want.getColumns());
    EXPECT_EQ(got.getMargin(), want.getMargin());
    EXPECT_EQ(got.getSpacing(), want.getSpacing());
    ASSERT_NE(got.getProperties().getProperty("Hard"), nullptr);
    EXPECT_EQ(got.getProperties().getProperty("Hard")->getType(), PropertyType::Bool);
    const std::vector<std::filesystem::path> files = {folder.path() / "level.tmj",
                                                      folder.path() / "rocks.tsx"};
    // The XML tileset file is listed as a source file just like a JSON one.
    EXPECT_EQ(fromXml->getSourceFiles(), files);
}

TEST(ExternalTileset, InXmlIsFoundByItsNameOrItsContent)
{
    ScratchFolder folder;
    // The .json file must be recognised as XML by its content despite the leading newline and
    // spaces. ROCKS.TSX checks that the extension match ignores case.
    folder.write("rocks.json", "\n  " + TilesetXml);
    folder.write("ROCKS.TSX", TilesetXml);
    for (const char* source : {"rocks.json", "ROCKS.TSX"})
    {
        SCOPED_TRACE(source);
        auto map = parseWithTileset(folder, source);
        ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
        EXPECT_EQ(map->getTilesets()[1].getName(), "rocks");
    }
}

TEST(ExternalTileset, InXmlHandsItsImagesOutRelativeToTheMap)
{
    ScratchFolder folder;
    folder.write("sets/rocks.tsx", R"(<tileset name="rocks"><image source="../art/rocks.png"/>)"
                                   R"(<tile id="2"><image source="one.png"/></tile></tileset>)");
    auto map = parseWithTileset(folder, "sets/rocks.tsx");
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const Tileset& rocks = map->getTilesets()[1];
    EXPECT_EQ(rocks.getImage(), std::filesystem::path("art/rocks.png"));
    ASSERT_EQ(rocks.getTiles().size(), 1u);
    EXPECT_EQ(rocks.getTiles()[0].getImage(), std::filesystem::path("sets/one.png"));
}

TEST(ExternalTileset, ThatIsNotJsonIsNotJson)
{
    ScratchFolder folder;
    // The unquoted rocks makes the text invalid JSON, while the .tsj name still marks it as JSON.
    folder.write("rocks.tsj", "{\"name\": rocks}");
    auto map = parseWithTileset(folder, "rocks.tsj");
    EXPECT_EQ(map->getStatus(), ParseStatus::NotJson);
    // Searched with find, because the JSON library's parse error detail follows this prefix.
    EXPECT_NE(map->getStatusMessage().find("tileset \"rocks.tsj\": \"" +
                                           (folder.path() / "rocks.tsj").string() +
                                           "\" is not valid JSON: parse error"),
              std::string::npos)
        << map->getStatusMessage();
}

TEST(ExternalTileset, ThatIsAnotherKindOfFileIsNotAMap)
{
    ScratchFolder folder;
    // Both files are valid JSON but neither is a tileset, one being a whole map and the other an
    // array, so both must give NotAMap.
    folder.write("level2.tmj", test::mapJson(""));
    folder.write("list.json", "[1,2,3]");
    for (const char* source : {"level2.tmj", "list.json"})
    {
        SCOPED_TRACE(source);
        auto map = parseWithTileset(folder, source);
        EXPECT_EQ(map->getStatus(), ParseStatus::NotAMap);
        EXPECT_NE(map->getStatusMessage().find("is not a Tiled tileset"), std::string::npos)
            << map->getStatusMessage();
    }
}

TEST(ExternalTileset, WithAWrongFieldTypeNamesTheTileset)
{
    ScratchFolder folder;
    // A string where a number is due gives NotAMap. The message names the tileset by its source,
    // so the bad file can be found.
    folder.write("rocks.tsj", R"({"type":"tileset","name":"rocks","tilecount":"six"})");
    auto map = parseWithTileset(folder, "rocks.tsj");
    EXPECT_EQ(map->getStatus(), ParseStatus::NotAMap);
    EXPECT_NE(map->getStatusMessage().find("tileset \"rocks.tsj\": \"tilecount\" must be a whole number"),
              std::string::npos)
        << map->getStatusMessage();
}

TEST(ExternalTileset, SourceNotAStringIsNotAMap)
{
    // With a non-string source there is no file name to show, so the message names the tileset by
    // its position, #1, and quotes the offending value.
    auto map = test::parseText(test::mapJson("", R"({"firstgid":1,"source":42})"));
    EXPECT_EQ(map->getStatus(), ParseStatus::NotAMap);
    EXPECT_EQ(map->getStatusMessage(), "\"memory.tmj\": tileset #1: \"source\" must be a string, not 42");
}

} // namespace
} // namespace kestrel::tiled
