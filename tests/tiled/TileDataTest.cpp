/*
 * Tests how the map reader decodes a tile layer's "data" field. Inputs come either from fixture
 * files or from the encoding helpers, which turn gids into little-endian bytes, optionally
 * compress them and encode them as base64. The test support then wraps them into a tile layer and
 * a map. Parameterized suites run each case over every format or compression. The refusal suite
 * checks the status, checks that the message is prefixed with the layer name, and checks that a
 * refused map keeps no layers or tilesets. The last tests cover a missing size, an oversized layer
 * and streams that inflate far beyond their layer.
 */
#include "TileDataEncoding.h"
#include "TiledTestSupport.h"
#include "tiled/MapParser.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include <zstd.h>

namespace kestrel::tiled
{
namespace
{

using test::fixtureGids;
using test::parseText;
using namespace test::encoding;

// An empty compression string stands for uncompressed base64.
std::string base64LayerFields(const std::string& compression, const std::string& encoded)
{
    return R"("encoding":"base64","compression":")" + compression + R"(","data":")" + encoded + "\"";
}

std::vector<std::uint32_t> sequence(std::size_t count)
{
    // For example, i = 22 is not a multiple of 7, so it takes 22 % 97 = 22; it is a multiple of
    // 11, so the gid becomes 22 | 0x80000000.
    std::vector<std::uint32_t> gids(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Mixed small ids, empty cells and flip bits, as a real layer has.
        gids[i] = i % 7 == 0 ? 0u : static_cast<std::uint32_t>(i % 97) | (i % 11 == 0 ? 0x80000000u : 0u);
    }
    return gids;
}

// The empty entry makes each compression test also run on uncompressed data.
const char* const Compressions[] = {"", "zlib", "gzip", "zstd"};

// Every tile data format Tiled writes, as Tiled lays it out (tools/make_tiled_fixtures.py).
class TileDataFixture : public ::testing::TestWithParam<const char*>
{
};

TEST_P(TileDataFixture, DecodesToTheSameTileIds)
{
    // The fixture files are named data_<format>.tmj, and every one must decode to the same 6 x 4
    // layer, fixtureGids.
    auto map = parseMap(test::fixture(std::string("data_") + GetParam() + ".tmj"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    ASSERT_EQ(map->getLayers().size(), 1u);
    EXPECT_EQ(map->getLayers()[0].getSize(), (Vector2i{6, 4}));
    EXPECT_EQ(map->getLayers()[0].getData(), fixtureGids());
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, TileDataFixture,
                         ::testing::Values("array", "base64_plain", "base64_zlib", "base64_gzip",
                                           "base64_zstd"));

class TileDataCompression : public ::testing::TestWithParam<const char*>
{
};

TEST_P(TileDataCompression, DecodesALevelSizedLayer)
{
    // 60 x 160 = 9600 gids, or 38400 bytes before compression.
    std::vector<std::uint32_t> gids = sequence(60 * 160);
    std::string fields = base64LayerFields(GetParam(), base64(compress(littleEndianBytes(gids), GetParam())));
    auto map = parseText(test::mapJson(test::tileLayerJson(fields, 60, 160)));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    EXPECT_EQ(map->getLayers()[0].getData(), gids);
}

TEST_P(TileDataCompression, DecodesALargeLayerOfExactlyItsSize)
{
    // Beyond the allowance for small layers: the layer's own size is the limit.
    std::vector<std::uint32_t> gids(512 * 512, 0);
    // Nonzero ids at both ends reveal a lost or shifted byte anywhere in the 262144 gids (1048576
    // bytes).
    gids.front() = 1;
    gids.back() = 2;
    std::string fields = base64LayerFields(GetParam(), base64(compress(littleEndianBytes(gids), GetParam())));
    auto map = parseText(test::mapJson(test::tileLayerJson(fields, 512, 512)));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    EXPECT_EQ(map->getLayers()[0].getData(), gids);
}

TEST_P(TileDataCompression, KeepsDataLongerOrShorterThanTheLayerAsStored)
{
    // Tiled refuses such layers; the reader hands them over as they are and the level loader bounds
    // its reads by the data it gets.
    for (std::size_t count : {std::size_t(2), std::size_t(10000)})
    {
        // SCOPED_TRACE adds the count to any failure below. Two gids are fewer than the 3 x 2
        // layer's 6 cells. 10000 gids are 40000 bytes, which stays under the 65540-byte cap seen
        // in the last test.
        SCOPED_TRACE(count);
        std::vector<std::uint32_t> gids = sequence(count);
        std::string fields =
            base64LayerFields(GetParam(), base64(compress(littleEndianBytes(gids), GetParam())));
        auto map = parseText(test::mapJson(test::tileLayerJson(fields, 3, 2)));
        ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
        // The stated size is kept even when the data disagrees with it.
        EXPECT_EQ(map->getLayers()[0].getSize(), (Vector2i{3, 2}));
        EXPECT_EQ(map->getLayers()[0].getData(), gids);
    }
}

TEST_P(TileDataCompression, RefusesBytesThatAreNotWholeTileIds)
{
    // Nine bytes are two whole ids plus one stray byte, so the length is not a multiple of four.
    std::string fields = base64LayerFields(GetParam(), base64(compress(std::string(9, '\1'), GetParam())));
    auto map = parseText(test::mapJson(test::tileLayerJson(fields)));
    EXPECT_EQ(map->getStatus(), ParseStatus::CorruptData);
    EXPECT_NE(map->getStatusMessage().find("9 bytes"), std::string::npos) << map->getStatusMessage();
}

// Test names come from the compression name, with "none" standing in for the empty one because a
// test name cannot be empty.
INSTANTIATE_TEST_SUITE_P(EveryCompression, TileDataCompression, ::testing::ValuesIn(Compressions),
                         [](const auto& info)
                         { return *info.param ? std::string(info.param) : std::string("none"); });

TEST(TileData, ReadsAnArrayWithTheLargestTileId)
{
    // 4294967295 is the largest uint32, and 2147483648 has only the top bit set, so the reader
    // must keep the full unsigned 32-bit range.
    auto map = parseText(test::mapJson(test::tileLayerJson(R"("data":[0,1,4294967295,2147483648,7,0])")));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    EXPECT_EQ(map->getLayers()[0].getData(),
              (std::vector<std::uint32_t>{0, 1, 4294967295u, 2147483648u, 7, 0}));
}

TEST(TileData, AcceptsBase64WithLineBreaksAndWithoutPadding)
{
    // Five gids are 20 bytes, which encode to 28 characters with one '=' of padding.
    std::string encoded = base64(littleEndianBytes({1, 2, 3, 4, 5}));
    ASSERT_EQ(encoded.back(), '=');
    // The C++ text "\\n " puts a backslash, an n and a space into the JSON, which the JSON string
    // turns into a newline and a space inside the base64.
    std::string broken = encoded.substr(0, 8) + "\\n " + encoded.substr(8); // an escaped line break in JSON
    // Cuts at the first '=', dropping only the padding.
    std::string unpadded = encoded.substr(0, encoded.find('='));
    for (const std::string& text : {broken, unpadded})
    {
        auto map = parseText(test::mapJson(test::tileLayerJson(base64LayerFields("", text))));
        ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
        EXPECT_EQ(map->getLayers()[0].getData(), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
    }
}

TEST(TileData, DecodesAZstdStreamWithoutAContentSize)
{
    std::vector<std::uint32_t> gids = sequence(6);
    std::string frame = zstdStream(littleEndianBytes(gids));
    // Confirms that the frame really lacks a content size, so the reader's path for unknown sizes
    // is the one being tested.
    ASSERT_EQ(ZSTD_getFrameContentSize(frame.data(), frame.size()), ZSTD_CONTENTSIZE_UNKNOWN);
    auto map = parseText(test::mapJson(test::tileLayerJson(base64LayerFields("zstd", base64(frame)))));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    EXPECT_EQ(map->getLayers()[0].getData(), gids);
}

TEST(TileData, AcceptsAnEmptyLayerWithoutData)
{
    // Passes raw layer JSON so that there is no "data" field at all; with a 0 x 0 size the layer
    // is accepted with empty data.
    auto map = parseText(test::mapJson(R"({"type":"tilelayer","name":"Empty","width":0,"height":0})"));
    ASSERT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
    EXPECT_TRUE(map->getLayers()[0].getData().empty());
}

// messagePart is searched for anywhere in the message, so each case names only the part it must
// contain.
struct BadData
{
    const char* name;
    std::string fields;
    ParseStatus status;
    const char* messagePart;
};

void PrintTo(const BadData& bad, std::ostream* os)
{
    *os << bad.name << ": " << bad.fields;
}

class TileDataRefused : public ::testing::TestWithParam<BadData>
{
};

TEST_P(TileDataRefused, WithItsStatusAndAMessageNamingTheLayer)
{
    auto map = parseText(test::mapJson(test::tileLayerJson(GetParam().fields)));
    EXPECT_EQ(map->getStatus(), GetParam().status) << map->getStatusMessage();
    const std::string& message = map->getStatusMessage();
    // rfind from position 0 matches only at the start, so this checks that the message begins with
    // the source and layer names.
    EXPECT_EQ(message.rfind("\"memory.tmj\": layer \"Ground\": ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().messagePart), std::string::npos) << message;
    // A refused map keeps no partial content, neither layers nor tilesets.
    EXPECT_TRUE(map->getLayers().empty());
    EXPECT_TRUE(map->getTilesets().empty());
}

std::string truncated(const std::string& bytes)
{
    // Keeps the first half of a valid stream, cutting it short.
    return bytes.substr(0, bytes.size() / 2);
}

// Six ids, 24 bytes, used raw or compressed by the cases below.
const std::string SixIds = littleEndianBytes({1, 2, 3, 4, 5, 6});

// A malformed structure, such as data that is a number or an encoding that is not a string, gives
// NotAMap. Bad contents give CorruptData, and an unknown encoding or compression gives
// Unsupported. Element numbers count from zero: in NegativeId the -1 sits at index 1.
// Base64CutShort has five characters, and a lone trailing character carries only six bits, not a
// full byte. GzipMarkedZlib checks that a gzip stream labelled zlib is refused.
INSTANTIATE_TEST_SUITE_P(
    BadTileData, TileDataRefused,
    ::testing::Values(
        BadData{"NegativeId", R"("data":[1,-1,0,0,0,0])", ParseStatus::CorruptData,
                "element 1 is not a tile id"},
        BadData{"FractionalId", R"("data":[1,2,3.5,0,0,0])", ParseStatus::CorruptData, "element 2"},
        BadData{"IdAbove32Bits", R"("data":[4294967296,0,0,0,0,0])", ParseStatus::CorruptData, "element 0"},
        BadData{"StringId", R"("data":[0,0,0,0,0,"7"])", ParseStatus::CorruptData, "element 5"},
        BadData{"NestedArray", R"("data":[0,[1,2],0,0,0,0])", ParseStatus::CorruptData, "element 1"},
        BadData{"NullId", R"("data":[null,0,0,0,0,0])", ParseStatus::CorruptData, "element 0"},
        BadData{"NoData", R"("encoding":"base64")", ParseStatus::CorruptData, "has no \"data\""},
        BadData{"DataIsANumber", R"("data":5)", ParseStatus::NotAMap, "\"data\" must be an array"},
        BadData{"Base64WithABadCharacter", base64LayerFields("", "AQAA*AAA"), ParseStatus::CorruptData,
                "not valid base64"},
        BadData{"Base64CutShort", base64LayerFields("", "AQAAA"), ParseStatus::CorruptData,
                "not valid base64"},
        BadData{"Base64WithPaddingInside", base64LayerFields("", "AQ==AAAA"), ParseStatus::CorruptData,
                "not valid base64"},
        BadData{"NotZlib", base64LayerFields("zlib", base64(SixIds)), ParseStatus::CorruptData,
                "not a valid zlib stream"},
        BadData{"TruncatedZlib", base64LayerFields("zlib", base64(truncated(deflate(SixIds, false)))),
                ParseStatus::CorruptData, "truncated zlib"},
        BadData{"GzipMarkedZlib", base64LayerFields("zlib", base64(deflate(SixIds, true))),
                ParseStatus::CorruptData, "zlib"},
        BadData{"NotGzip", base64LayerFields("gzip", base64(SixIds)), ParseStatus::CorruptData,
                "not a valid gzip stream"},
        BadData{"TruncatedGzip", base64LayerFields("gzip", base64(truncated(deflate(SixIds, true)))),
                ParseStatus::CorruptData, "truncated gzip"},
        BadData{"NotZstd", base64LayerFields("zstd", base64(SixIds)), ParseStatus::CorruptData,
                "not a valid zstd stream"},
        BadData{"TruncatedZstd", base64LayerFields("zstd", base64(truncated(zstd(SixIds)))),
                ParseStatus::CorruptData, "zstd"},
        BadData{"EmptyZstd", base64LayerFields("zstd", ""), ParseStatus::CorruptData, "empty zstd"},
        BadData{"UnknownCompression", base64LayerFields("lzma", base64(SixIds)), ParseStatus::Unsupported,
                "compression \"lzma\""},
        BadData{"CsvString", R"("encoding":"csv","data":"1,2,3,4,5,6")", ParseStatus::Unsupported,
                "encoding \"csv\""},
        BadData{"StringWithoutEncoding", R"("data":"AQAAAA==")", ParseStatus::Unsupported, "encoding \"\""},
        BadData{"EncodingNotAString", R"("encoding":64,"data":[1,2,3,4,5,6])", ParseStatus::NotAMap,
                "\"encoding\" must be a string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TileData, RefusesATileLayerWithoutASize)
{
    // The layer has a height but no width, and that is refused as NotAMap.
    auto map = parseText(test::mapJson(R"({"type":"tilelayer","name":"Ground","height":2,"data":[1,2]})"));
    EXPECT_EQ(map->getStatus(), ParseStatus::NotAMap);
    EXPECT_NE(map->getStatusMessage().find("layer \"Ground\": has no \"width\""), std::string::npos)
        << map->getStatusMessage();
}

TEST(TileData, RefusesALayerTooLargeToHold)
{
    // The cell count, 2147483647 squared, is far beyond the cap that the message names, so the
    // layer is refused as Unsupported.
    auto map = parseText(test::mapJson(test::tileLayerJson(R"("data":[])", 2147483647, 2147483647)));
    EXPECT_EQ(map->getStatus(), ParseStatus::Unsupported);
    EXPECT_NE(map->getStatusMessage().find("more than the 16777216"), std::string::npos)
        << map->getStatusMessage();
}

TEST(TileData, StopsAStreamThatDecompressesFarBeyondItsLayer)
{
    // 80 MB of zeros shrink to a few kilobytes; a 3 x 2 layer must not make the reader inflate them.
    std::string zeros(80u * 1024 * 1024, '\0');
    std::string zstdFields = base64LayerFields("zstd", base64(zstd(zeros)));
    // The zstd fields are built before this resize, so zstd compresses the full 80 MB while zlib
    // gets 1 MB. Both far exceed the 65540-byte cap for the default layer.
    zeros.resize(1024 * 1024);
    std::string zlibFields = base64LayerFields("zlib", base64(deflate(zeros, false)));
    for (const std::string& fields : {zstdFields, zlibFields})
    {
        auto map = parseText(test::mapJson(test::tileLayerJson(fields)));
        EXPECT_EQ(map->getStatus(), ParseStatus::CorruptData);
        EXPECT_NE(map->getStatusMessage().find("decompresses to more than 65540 bytes"), std::string::npos)
            << map->getStatusMessage();
    }
}

} // namespace
} // namespace kestrel::tiled
