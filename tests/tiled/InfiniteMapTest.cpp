/*
 * Tests reading of infinite tile layers, whose tiles come in chunks that each carry their own
 * position and size. Parameterised runs combine every chunk layout with every tile data format and
 * expect the layer to cover the chunks' bounding box, with each id on its cell and 0 in the gaps.
 * A table of bad chunk lists pins the status and full message for overlaps, wrong id counts,
 * out-of-range coordinates, oversized boxes and malformed fields. Further tests cover group
 * layers, tens of thousands of tiny chunks, and the infinite copies of the game's level compared
 * cell by cell with the shipped one.
 */
#include "TileDataEncoding.h"
#include "TiledTestSupport.h"
#include "tiled/MapParser.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace kestrel::tiled
{
namespace
{

using test::parseText;
using namespace test::encoding;

// A tile data format: how the layer says it and how each chunk's ids are written.
struct Format
{
    const char* name;
    const char* compression; // null for JSON arrays
};

void PrintTo(const Format& format, std::ostream* os)
{
    *os << format.name;
}

// Base64's empty compression still writes the encoding field, with an empty compression value.
const Format Formats[] = {
    {"Array", nullptr}, {"Base64", ""}, {"Zlib", "zlib"}, {"Gzip", "gzip"}, {"Zstd", "zstd"}};

// Array layers need no fields. The others declare base64 and their compression, ending in a comma
// because infiniteMap places this text right before "chunks".
std::string layerFormatFields(const Format& format)
{
    if (format.compression == nullptr)
    {
        return "";
    }
    return R"("encoding":"base64","compression":")" + std::string(format.compression) + "\",";
}

std::string dataJson(const std::vector<std::uint32_t>& gids, const Format& format)
{
    if (format.compression != nullptr)
    {
        // Ids become little-endian bytes, are then compressed, then base64-encoded, the order the
        // reader must undo in reverse.
        return "\"" + base64(compress(littleEndianBytes(gids), format.compression)) + "\"";
    }
    std::string text = "[";
    for (std::size_t i = 0; i < gids.size(); ++i)
    {
        // Ids are written in decimal, so a flipped gid appears as a large number such as
        // 2147483649.
        text += (i > 0 ? "," : "") + std::to_string(gids[i]);
    }
    return text + "]";
}

struct Chunk
{
    // Coordinates and sizes are long long so rows can hold values outside int, such as 2147483648,
    // to reach the reader's range errors.
    long long x;
    long long y;
    long long width;
    long long height;
    std::vector<std::uint32_t> gids;
};

std::string chunkJson(const Chunk& chunk, const Format& format)
{
    return R"({"x":)" + std::to_string(chunk.x) + R"(,"y":)" + std::to_string(chunk.y) + R"(,"width":)" +
           std::to_string(chunk.width) + R"(,"height":)" + std::to_string(chunk.height) + R"(,"data":)" +
           dataJson(chunk.gids, format) + "}";
}

// An infinite map with one tile layer "Ground" holding the given chunks (the JSON array's contents).
std::string infiniteMap(const std::string& chunks, const std::string& layerFields = "")
{
    // mapJson's third argument adds "infinite":true to the map. layerFields sit right before
    // "chunks", so they must end in a comma.
    return test::mapJson(R"({"type":"tilelayer","name":"Ground","visible":true,"opacity":1,)" + layerFields +
                             R"("chunks":[)" + chunks + "]}",
                         "", R"("infinite":true,)");
}

std::string chunksJson(const std::vector<Chunk>& chunks, const Format& format)
{
    std::string text;
    for (const Chunk& chunk : chunks)
    {
        // Commas go only between chunks, so an empty list gives an empty array.
        text += (text.empty() ? "" : ",") + chunkJson(chunk, format);
    }
    return text;
}

// The high bit is set on gid 1, and the flip bits must come through the reader unchanged.
constexpr std::uint32_t FlippedOne = 0x80000001u;

// The expected layer: start is the box's top-left tile, size is its width and height, and data
// runs row by row over the box.
struct Layout
{
    const char* name;
    std::vector<Chunk> chunks;
    Vector2i start;
    Vector2i size;
    std::vector<std::uint32_t> data;
};

void PrintTo(const Layout& layout, std::ostream* os)
{
    *os << layout.name << " (" << layout.chunks.size() << " chunks)";
}

// In NegativeCoordinates, chunks at -2,-1 (2 x 1) and 0,0 (1 x 1) span x from -2 to 0 and y from
// -1 to 0. That gives start -2,-1 and size 3 x 2, with 7 in row 1, column 2. In AtTheIntLimits, x
// 2147483646 with width 2 ends on the last int, so the box still fits.
const Layout Layouts[] = {
    {"OneChunkAtTheOrigin", {{0, 0, 2, 2, {1, 2, 3, 4}}}, {0, 0}, {2, 2}, {1, 2, 3, 4}},
    {"NegativeCoordinates",
     {{-2, -1, 2, 1, {5, 6}}, {0, 0, 1, 1, {7}}},
     {-2, -1},
     {3, 2},
     {5, 6, 0, /**/ 0, 0, 7}},
    // Out of order, with a hole between: the hole reads as empty cells.
    {"GapsBetweenUnorderedChunksStayEmpty",
     {{3, 2, 1, 1, {9}}, {0, 0, 1, 1, {8}}},
     {0, 0},
     {4, 3},
     {8, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 0, 0, 0, 9}},
    {"SideBySideInARow",
     {{16, 0, 2, 2, {3, 4, 7, 8}}, {14, 0, 2, 2, {1, 2, 5, 6}}},
     {14, 0},
     {4, 2},
     {1, 2, 3, 4, 5, 6, 7, 8}},
    {"FlipBitsKept", {{0, -1, 2, 1, {FlippedOne, 0x40000002u}}}, {0, -1}, {2, 1}, {FlippedOne, 0x40000002u}},
    {"AtTheIntLimits",
     {{2147483646, -2147483648LL, 2, 1, {1, 2}}},
     {2147483646, -2147483647 - 1},
     {2, 1},
     {1, 2}},
    {"NoChunks", {}, {0, 0}, {0, 0}, {}},
};

// Each instance is one layout in one format, and every format must yield the same layer.
class InfiniteLayerRead : public ::testing::TestWithParam<std::tuple<Layout, Format>>
{
};

TEST_P(InfiniteLayerRead, CoversTheChunksBoundingBoxWithEveryTileOnItsCell)
{
    const auto& [layout, format] = GetParam();
    // Array rows give no layer fields, so their chunks carry JSON arrays of ids.
    auto map = parseText(infiniteMap(chunksJson(layout.chunks, format), layerFormatFields(format)));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const Layer& layer = map->getLayers().at(0);
    EXPECT_EQ(layer.getStart(), layout.start);
    EXPECT_EQ(layer.getSize(), layout.size);
    EXPECT_EQ(layer.getData(), layout.data);
}

INSTANTIATE_TEST_SUITE_P(Layouts, InfiniteLayerRead,
                         ::testing::Combine(::testing::ValuesIn(Layouts), ::testing::ValuesIn(Formats)),
                         [](const auto& info) {
                             // Names such as NegativeCoordinates_Zlib.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

struct BadChunks
{
    const char* name;
    std::string layerFields; // the fields of layer "Ground" before "chunks"
    std::string chunks;      // the contents of its "chunks" array, or the whole field when it is not one
    ParseStatus status;
    std::string message; // after "\"memory.tmj\": "
};

void PrintTo(const BadChunks& bad, std::ostream* os)
{
    *os << bad.name << ": " << bad.chunks.substr(0, 200);
}

// Picked by position in Formats (0 Array, 2 Zlib, 4 Zstd), so reordering Formats changes these.
const Format Array = Formats[0];
const Format Zlib = Formats[2];
const Format Zstd = Formats[4];

// Every id is 1, and idCount is independent of width x height, so a row can write too few or too
// many ids.
std::string oneChunk(long long x, long long y, long long width, long long height, std::size_t idCount,
                     const Format& format = Array)
{
    return chunkJson(Chunk{x, y, width, height, std::vector<std::uint32_t>(idCount, 1)}, format);
}

// A valid 1 x 1 chunk with one more field appended. When the name repeats one of the fixed fields,
// the later value is the one read, as XAFraction's message showing 0.5 bears out.
std::string field(const char* name, const std::string& value)
{
    return R"({"x":0,"y":0,"width":1,"height":1,"data":[1],)" + std::string("\"") + name + "\":" + value +
           "}";
}

// Message prefixes. Chunks are counted from 1 in file order.
const std::string ChunkOne = "chunk #1 in layer \"Ground\": ";
const std::string ChunkTwo = "chunk #2 in layer \"Ground\": ";
const std::string Ground = "layer \"Ground\": ";

// Overlapping: chunk 1 covers 0..1 x 0..1 and chunk 2 covers 1..2 x -1..0, so both hold 1,0.
// BoxOverTheCap: tiles 0 to 4096 make 4097 per side, and 4097 x 4097 exceeds 16777216 (4096 x
// 4096). SizeWhoseProductOverflows: 2147483647 squared is 4611686014132420609.
// ReachesBeyondTheLastInt: width 2 from 2147483647 needs tile 2147483648.
const BadChunks BadChunkCases[] = {
    {"Overlapping", "", oneChunk(0, 0, 2, 2, 4) + "," + oneChunk(1, -1, 2, 2, 4), ParseStatus::CorruptData,
     ChunkTwo + "overlaps chunk #1 (both hold the tile at 1,0)"},
    {"OnTheSameCell", "",
     oneChunk(5, 5, 1, 1, 1) + "," + oneChunk(0, 0, 1, 1, 1) + "," + oneChunk(5, 5, 1, 1, 1),
     ParseStatus::CorruptData, "chunk #3 in layer \"Ground\": overlaps chunk #1 (both hold the tile at 5,5)"},
    {"DataShorterThanTheChunk", "", oneChunk(0, 0, 2, 2, 3), ParseStatus::CorruptData,
     ChunkOne + "holds 3 tile ids where its size needs 4 (2 x 2 tiles at 0,0)"},
    {"DataLongerThanTheChunk", "", oneChunk(-3, 0, 2, 2, 5), ParseStatus::CorruptData,
     ChunkOne + "holds 5 tile ids where its size needs 4 (2 x 2 tiles at -3,0)"},
    {"CompressedDataShorterThanTheChunk", layerFormatFields(Zlib), oneChunk(0, 0, 16, 16, 255, Zlib),
     ParseStatus::CorruptData,
     ChunkOne + "holds 255 tile ids where its size needs 256 (16 x 16 tiles at 0,0)"},
    // The largest chunk the reader takes, written as one zstd id: refused without inflating its size.
    {"HugeChunkWithOneId", layerFormatFields(Zstd), oneChunk(0, 0, 4096, 4096, 1, Zstd),
     ParseStatus::CorruptData,
     ChunkOne + "holds 1 tile ids where its size needs 16777216 (4096 x 4096 tiles at 0,0)"},
    {"BoxOverTheCap", "", oneChunk(0, 0, 1, 1, 1) + "," + oneChunk(4096, 4096, 1, 1, 1),
     ParseStatus::Unsupported,
     Ground +
         "its chunks cover 4097 x 4097 tiles from 0,0, more than the 16777216 tiles this reader accepts"},
    {"BoxAcrossTheWholeIntRange", "",
     oneChunk(-2147483648LL, 0, 1, 1, 1) + "," + oneChunk(2147483647, 0, 1, 1, 1), ParseStatus::Unsupported,
     Ground + "its chunks cover 4294967296 x 1 tiles from -2147483648,0, more than the 16777216 tiles this "
              "reader accepts"},
    {"SizeWhoseProductOverflows", "", oneChunk(0, 0, 2147483647, 2147483647, 1), ParseStatus::Unsupported,
     ChunkOne + "has 4611686014132420609 tiles, more than the 16777216 this reader accepts"},
    {"ReachesBeyondTheLastInt", "", oneChunk(2147483647, 0, 2, 1, 2), ParseStatus::Unsupported,
     ChunkOne + "reaches beyond tile 2147483647 (2 x 1 tiles at 2147483647,0)"},
    {"NegativeWidth", "", oneChunk(0, 0, -16, 16, 0), ParseStatus::NotAMap,
     ChunkOne + "\"width\" must be a whole number from 1 to 2147483647, not -16"},
    {"ZeroHeight", "", oneChunk(0, 0, 16, 0, 0), ParseStatus::NotAMap,
     ChunkOne + "\"height\" must be a whole number from 1 to 2147483647, not 0"},
    {"XBeyondInt", "", oneChunk(2147483648LL, 0, 1, 1, 1), ParseStatus::NotAMap,
     ChunkOne + "\"x\" must be a whole number from -2147483648 to 2147483647, not 2147483648"},
    {"YBelowInt", "", oneChunk(0, -2147483649LL, 1, 1, 1), ParseStatus::NotAMap,
     ChunkOne + "\"y\" must be a whole number from -2147483648 to 2147483647, not -2147483649"},
    {"XAFraction", "", field("x", "0.5"), ParseStatus::NotAMap,
     ChunkOne + "\"x\" must be a whole number from -2147483648 to 2147483647, not 0.5"},
    {"WidthAString", "", field("width", "\"16\""), ParseStatus::NotAMap,
     ChunkOne + "\"width\" must be a whole number from 1 to 2147483647, not \"16\""},
    {"NoX", "", R"({"y":0,"width":1,"height":1,"data":[1]})", ParseStatus::NotAMap,
     ChunkOne + "has no \"x\""},
    {"NoHeight", "", oneChunk(0, 0, 1, 1, 1) + R"(,{"x":1,"y":0,"width":1,"data":[1]})", ParseStatus::NotAMap,
     ChunkTwo + "has no \"height\""},
    {"NoData", "", R"({"x":0,"y":0,"width":1,"height":1})", ParseStatus::CorruptData,
     ChunkOne + "has no \"data\""},
    {"DataANumber", "", field("data", "7"), ParseStatus::NotAMap,
     ChunkOne + "\"data\" must be an array of tile ids or a base64 string, not 7"},
    {"IdNotATileId", "", R"({"x":0,"y":0,"width":2,"height":1,"data":[1,-1]})", ParseStatus::CorruptData,
     ChunkOne + "tile data element 1 is not a tile id (a whole number from 0 to 4294967295)"},
    {"BrokenZlib", layerFormatFields(Zlib), R"({"x":0,"y":0,"width":1,"height":1,"data":"AQAAAA=="})",
     ParseStatus::CorruptData, ChunkOne + "tile data is not a valid zlib stream (incorrect header check)"},
    {"CsvString", R"("encoding":"csv",)", R"({"x":0,"y":0,"width":1,"height":1,"data":"1"})",
     ParseStatus::Unsupported,
     ChunkOne +
         "holds its tile data as a string with the encoding \"csv\"; only JSON arrays and base64 are read"},
    {"ChunkNotAnObject", "", "5", ParseStatus::NotAMap, ChunkOne + "must be a JSON object, not 5"},
    {"StartxNotANumber", R"("startx":"0",)", oneChunk(0, 0, 1, 1, 1), ParseStatus::NotAMap,
     Ground + "\"startx\" must be a whole number from -2147483648 to 2147483647, not \"0\""},
    {"DataBesideChunks", R"("data":[1],)", oneChunk(0, 0, 1, 1, 1), ParseStatus::NotAMap,
     Ground + "has both \"data\" and \"chunks\""},
};

class InfiniteLayerRefused : public ::testing::TestWithParam<BadChunks>
{
};

TEST_P(InfiniteLayerRefused, WithItsStatusAndAMessageNamingTheLayerAndChunk)
{
    // Each row's layer fields and chunks go into the same one-layer infinite map.
    auto map = parseText(infiniteMap(GetParam().chunks, GetParam().layerFields));
    EXPECT_EQ(map->getStatus(), GetParam().status) << map->getStatusMessage();
    // The whole message is compared, including the quoted path at its start.
    EXPECT_EQ(map->getStatusMessage(), "\"memory.tmj\": " + GetParam().message);
    // A refused layer leaves the map with no layers at all.
    EXPECT_TRUE(map->getLayers().empty());
}

INSTANTIATE_TEST_SUITE_P(BadChunks, InfiniteLayerRefused, ::testing::ValuesIn(BadChunkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InfiniteMap, RefusesChunksThatAreNotAnArray)
{
    // The map is not marked infinite, yet its chunks field is still checked. The message names the
    // JSON type found.
    auto map = parseText(test::mapJson(R"({"type":"tilelayer","name":"Ground","chunks":{"x":0}})"));
    EXPECT_EQ(map->getStatus(), ParseStatus::NotAMap);
    EXPECT_EQ(map->getStatusMessage(),
              "\"memory.tmj\": layer \"Ground\": \"chunks\" must be an array, not an object");
}

TEST(InfiniteMap, ReadsAMapMarkedInfiniteWhoseLayersHoldPlainData)
{
    // The infinite flag does not demand chunks: a layer with data is read like a finite one,
    // starting at 0,0.
    auto map =
        parseText(test::mapJson(test::tileLayerJson(R"("data":[1,2,3,4,5,6])"), "", R"("infinite":true,)"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    EXPECT_EQ(map->getLayers()[0].getStart(), (Vector2i{0, 0}));
    EXPECT_EQ(map->getLayers()[0].getData(), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(InfiniteMap, ReadsChunksInAGroupLayer)
{
    // No infinite flag here either: the chunk inside the group's layer is read all the same, at
    // its own negative position.
    auto map = parseText(
        test::mapJson(R"({"type":"group","name":"Outer","layers":[{"type":"tilelayer",)"
                      R"("name":"Inner","chunks":[{"x":-1,"y":3,"width":1,"height":1,"data":[4]}]}]})"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const Layer& inner = map->getLayers()[0].getLayers().at(0);
    EXPECT_EQ(inner.getStart(), (Vector2i{-1, 3}));
    EXPECT_EQ(inner.getData(), std::vector<std::uint32_t>{4});
}

// Every 1 x 1 chunk of a square, written last row first: the reader's work and memory follow the
// chunks the file holds, not a count per chunk.
std::string tinyChunks(int side, bool allOnOneCell)
{
    // About 48 bytes of text per chunk. Reserving up front avoids regrowing the string across
    // 65536 chunks.
    std::string text;
    text.reserve(static_cast<std::size_t>(side) * side * 48);
    // Written from the last cell back to the first, so the reader must place each chunk by its
    // coordinates. Chunk i holds the id i + 1.
    for (int i = side * side - 1; i >= 0; --i)
    {
        // With allOnOneCell every chunk sits at 0,0, so the second chunk read already overlaps the
        // first.
        const int x = allOnOneCell ? 0 : i % side;
        const int y = allOnOneCell ? 0 : i / side;
        text += R"({"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
                R"(,"width":1,"height":1,"data":[)" + std::to_string(i + 1) + "]},";
    }
    // Drops the comma after the last chunk.
    text.pop_back();
    return text;
}

TEST(InfiniteMap, ReadsSixtyFiveThousandTinyChunks)
{
    // 256 x 256 gives 65536 one-tile chunks.
    constexpr int Side = 256;
    auto map = parseText(infiniteMap(tinyChunks(Side, false)));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    const Layer& layer = map->getLayers()[0];
    EXPECT_EQ(layer.getSize(), (Vector2i{Side, Side}));
    const std::vector<std::uint32_t>& data = layer.getData();
    ASSERT_EQ(data.size(), std::size_t(Side) * Side);
    for (std::size_t i = 0; i < data.size(); ++i)
    {
        // Row-major cell i must hold i + 1, because the chunk at x = i % 256, y = i / 256 carried
        // that id.
        ASSERT_EQ(data[i], i + 1) << "cell " << i;
    }
}

TEST(InfiniteMap, RefusesSixtyFiveThousandTinyChunksOnOneCellAtTheFirstOverlap)
{
    auto map = parseText(infiniteMap(tinyChunks(256, true)));
    EXPECT_EQ(map->getStatus(), ParseStatus::CorruptData);
    EXPECT_EQ(map->getStatusMessage(),
              "\"memory.tmj\": chunk #2 in layer \"Ground\": overlaps chunk #1 (both hold the tile at 0,0)");
}

// The infinite copies of the game's level (tools/make_infinite_level.py) hold the same tiles on the
// same cells, and everything else unchanged.
class InfiniteGameLevel : public ::testing::TestWithParam<const char*>
{
};

TEST_P(InfiniteGameLevel, HoldsTheShippedLevelsTilesOnTheSameCells)
{
    // The finite level shipped with the game is the reference, and each fixture is its infinite
    // copy in one data format.
    const std::filesystem::path shipped =
        std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj";
    auto finite = parseMap(shipped);
    auto infinite = parseMap(test::fixture(std::string("infinite_level_") + GetParam() + ".tmj"));
    ASSERT_EQ(finite->getStatus(), ParseStatus::OK) << finite->getStatusMessage();
    ASSERT_EQ(infinite->getStatus(), ParseStatus::OK) << infinite->getStatusMessage();
    // Layers are matched by index, so the copies must keep the shipped layer order.
    ASSERT_EQ(finite->getLayers().size(), infinite->getLayers().size());
    EXPECT_EQ(finite->getTileSize(), infinite->getTileSize());
    EXPECT_EQ(finite->getTilesets().size(), infinite->getTilesets().size());
    for (std::size_t i = 0; i < finite->getLayers().size(); ++i)
    {
        const Layer& want = finite->getLayers()[i];
        const Layer& got = infinite->getLayers()[i];
        SCOPED_TRACE("layer " + want.getName());
        EXPECT_EQ(got.getName(), want.getName());
        EXPECT_EQ(got.getObjects().size(), want.getObjects().size());
        // Only tile layers are compared cell by cell; the others are checked above by name and
        // object count.
        if (want.getType() != LayerType::TileLayer)
        {
            continue;
        }
        // Only chunks holding a tile are stored: the box starts at the first such chunk.
        EXPECT_EQ(got.getStart().x % 16, 0);
        EXPECT_EQ(got.getStart().y % 16, 0);
        std::size_t tiles = 0;
        for (int y = 0; y < got.getSize().y; ++y)
        {
            for (int x = 0; x < got.getSize().x; ++x)
            {
                const int mapX = got.getStart().x + x;
                const int mapY = got.getStart().y + y;
                // Cells of the infinite box beyond the shipped map's width or height must be
                // empty. Inside it, each cell must match the shipped one.
                const bool inShipped = mapX < want.getSize().x && mapY < want.getSize().y;
                const std::uint32_t expected =
                    inShipped ? want.getData()[static_cast<std::size_t>(mapY * want.getSize().x + mapX)] : 0;
                ASSERT_EQ(got.getData()[static_cast<std::size_t>(y * got.getSize().x + x)], expected)
                    << "cell " << mapX << "," << mapY;
                tiles += expected != 0 ? 1 : 0;
            }
        }
        std::size_t shippedTiles = 0;
        for (std::uint32_t gid : want.getData())
        {
            shippedTiles += gid != 0 ? 1 : 0;
        }
        // Equal counts of non-empty cells show that no shipped tile lies outside the infinite
        // layer's box.
        EXPECT_EQ(tiles, shippedTiles);
    }
}

// Each fixture name is the part between infinite_level_ and .tmj, and it doubles as the test name.
INSTANTIATE_TEST_SUITE_P(Formats, InfiniteGameLevel,
                         ::testing::Values("array", "base64_plain", "base64_zlib", "base64_gzip",
                                           "base64_zstd"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace kestrel::tiled
