/*
 * Feeds the map parser broken and adversarial input and checks only that every answer is well
 * formed: a Map that is either OK, or empty with a message starting with the quoted path. Fixture
 * files are cut at every length, and each non-space character in turn is replaced by several
 * others. Random text, very deep nesting, and tilesets that name the map itself or a device are
 * tried as well.
 */
#include "TiledTestSupport.h"
#include "tiled/MapParser.h"

#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>

namespace kestrel::tiled
{
namespace
{

std::string readFixture(const std::string& name)
{
    // Opened in binary mode so the text holds the file's exact bytes, line endings included.
    std::ifstream file(test::fixture(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What every answer must look like, whatever the input: a map, and either OK or an empty map with a
// message naming the file.
void expectWellFormedAnswer(const std::unique_ptr<Map>& map, const std::filesystem::path& path)
{
    ASSERT_NE(map, nullptr);
    if (map->getStatus() == ParseStatus::OK)
    {
        EXPECT_EQ(map->getStatusMessage(), "OK");
        return;
    }
    // The path is streamed because std::filesystem::path's operator<< writes it in double quotes,
    // the form the parser uses at the start of its messages.
    std::ostringstream quotedPath;
    quotedPath << path;
    // rfind from position 0 returns 0 only when the message starts with the quoted path followed
    // by ": ".
    EXPECT_EQ(map->getStatusMessage().rfind(quotedPath.str() + ": ", 0), 0u) << map->getStatusMessage();
    EXPECT_TRUE(map->getLayers().empty());
    EXPECT_TRUE(map->getTilesets().empty());
}

class MutatedFixture : public ::testing::TestWithParam<const char*>
{
};

TEST_P(MutatedFixture, EveryCutIsAnsweredWithoutACrash)
{
    std::string text = readFixture(GetParam());
    // External tilesets resolve next to this path, so the cut map still finds them.
    std::filesystem::path path = test::fixture(GetParam());
    // Lengths run from 0, the empty text, up to one byte short of the whole file, and each prefix
    // is parsed on its own.
    for (std::size_t length = 0; length < text.size(); ++length)
    {
        // A cut just before layout space reads the same as the cut after it.
        if (std::isspace(static_cast<unsigned char>(text[length])) && length > 0 &&
            std::isspace(static_cast<unsigned char>(text[length - 1])))
        {
            continue;
        }
        // Cutting a string_view avoids copying the text for every length.
        auto map = parseMapFromMemory(std::string_view(text).substr(0, length), path);
        expectWellFormedAnswer(map, path);
        // Checked after each parse, so the run stops at the first failing cut and reports its
        // length.
        if (::testing::Test::HasFailure())
        {
            FAIL() << "cut at " << length;
        }
    }
}

TEST_P(MutatedFixture, EveryChangedCharacterIsAnsweredWithoutACrash)
{
    const std::string original = readFixture(GetParam());
    std::filesystem::path path = test::fixture(GetParam());
    // Characters that turn numbers negative or larger, strings into other types, structure into other
    // structure, and base64 into other bytes. Layout spaces are left alone: changing them tells little.
    const char replacements[] = {'-', '"', '[', '9'};
    // One working copy. Each position is changed, tried with every replacement and then restored,
    // so at most one character ever differs from the fixture.
    std::string text = original;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (std::isspace(static_cast<unsigned char>(original[i])))
        {
            continue;
        }
        for (char replacement : replacements)
        {
            text[i] = replacement;
            auto map = parseMapFromMemory(text, path);
            expectWellFormedAnswer(map, path);
            if (::testing::Test::HasFailure())
            {
                FAIL() << "changed position " << i << " to " << replacement;
            }
        }
        text[i] = original[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MutatedFixture,
                         ::testing::Values("level.tmj", "data_base64_zlib.tmj", "data_base64_gzip.tmj",
                                           "data_base64_zstd.tmj", "data_base64_plain.tmj",
                                           "infinite_small.tmj"),
                         [](const auto& info)
                         {
                             std::string name = info.param;
                             // Test names are the fixture's name up to the first dot, e.g.
                             // data_base64_zlib.
                             return name.substr(0, name.find('.'));
                         });

TEST(HostileInput, DeeplyNestedJsonIsAnsweredWithoutOverflowingTheStack)
{
    // Every nesting below is 100000 levels deep. For the bare arrays and objects only a
    // well-formed answer is required, not a particular status.
    const std::size_t depth = 100000;
    std::string arrays = std::string(depth, '[') + std::string(depth, ']');
    expectWellFormedAnswer(test::parseText(arrays), "memory.tmj");

    std::string objects;
    for (std::size_t i = 0; i < depth; ++i)
    {
        objects += "{\"a\":";
    }
    objects += "1" + std::string(depth, '}');
    expectWellFormedAnswer(test::parseText(objects), "memory.tmj");

    // The same nested arrays given as a tile layer's data must be refused as CorruptData.
    std::string nestedData = test::mapJson(test::tileLayerJson("\"data\":" + arrays));
    auto map = test::parseText(nestedData);
    EXPECT_EQ(map->getStatus(), ParseStatus::CorruptData) << map->getStatusMessage();

    // A class property whose value is the deep object is accepted, and the map still parses OK.
    std::string nestedProperty = test::mapJson(test::objectLayerJson(
        R"("name":"Deep","properties":[{"name":"p","type":"class","value":)" + objects + "}]"));
    map = test::parseText(nestedProperty);
    EXPECT_EQ(map->getStatus(), ParseStatus::OK) << map->getStatusMessage();
}

TEST(HostileInput, RandomBytesAreAnsweredWithoutACrash)
{
    // A fixed seed makes every run try the same inputs, so a reported round can be reproduced.
    std::mt19937 random(20240611);
    const std::string alphabet = "{}[]\":,0123456789-.eE truefalsenul\\abcdefghijklmnopqrstuvwxyz";
    for (int round = 0; round < 2000; ++round)
    {
        std::string text(random() % 200, ' ');
        for (char& c : text)
        {
            // Even rounds use any byte value. Odd rounds draw from JSON-like characters, so more
            // of those texts get past the first token.
            c = round % 2 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        expectWellFormedAnswer(test::parseText(text), "memory.tmj");
        if (::testing::Test::HasFailure())
        {
            FAIL() << "round " << round;
        }
    }
}

TEST(HostileInput, AMapNamingItselfAsTilesetIsRefused)
{
    test::ScratchFolder folder;
    // A map whose tileset source is the map itself: the file is read as a tileset and refused as
    // not being one, so the reading ends there.
    std::filesystem::path path =
        folder.write("loop.tmj", test::mapJson("", R"({"firstgid":1,"source":"loop.tmj"})"));
    auto map = parseMap(path);
    EXPECT_EQ(map->getStatus(), ParseStatus::NotAMap);
    EXPECT_NE(map->getStatusMessage().find("is not a Tiled tileset"), std::string::npos)
        << map->getStatusMessage();
}

TEST(HostileInput, ATilesetNamingADeviceIsRefusedWithoutReadingIt)
{
    // /dev/zero exists but is not a regular file. It must be refused before reading, since reading
    // it never reaches the end of the file.
    auto map = test::parseText(test::mapJson("", R"({"firstgid":1,"source":"/dev/zero"})"));
    EXPECT_EQ(map->getStatus(), ParseStatus::FileNotFound);
    EXPECT_NE(map->getStatusMessage().find("is not a regular file"), std::string::npos)
        << map->getStatusMessage();
}

} // namespace
} // namespace kestrel::tiled
