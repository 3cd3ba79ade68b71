/*
 * Tests a singleton texture cache keyed by file path. Loading a path twice returns one shared
 * texture, and clearing the cache does not spoil textures already handed out. A failed load prints
 * nothing and stores nothing, a file rewritten with a newer write time is read again, and a
 * removed file drops its entry. The fixture clears the cache around each test and writes images
 * into a temporary folder named after the test, so tests share neither entries nor files.
 */
#include "render/TextureCache.h"

#include "RenderTestSupport.h"
#include "support/OutputCapture.h"

#include <SFML/Graphics/Image.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using namespace kestrel;
using kestrel::test::OutputCapture;
using kestrel::test::renderData;

namespace
{

// Each test starts with an empty cache and a folder of its own for the images it writes.
class TextureCacheTest : public kestrel::test::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The cache is a singleton; without clearing, textures from earlier tests would stay and
        // the size() counts would be off.
        TextureCache::getInstance().clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder =
            std::filesystem::temp_directory_path() / ("kestrel_texture_cache_" + std::string(info->name()));
        // Removed first so files left by an earlier run cannot make a missing file exist.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        TextureCache::getInstance().clear();
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        DisplayTest::TearDown();
    }

    // Writes a picture of one colour and returns its path.
    std::string writeImage(const std::string& name, unsigned width, unsigned height, sf::Color color) const
    {
        sf::Image image;
        image.create(width, height, color);
        const std::string path = (folder / name).string();
        // EXPECT rather than ASSERT because gtest's fatal assertions can only be used in functions
        // returning void.
        EXPECT_TRUE(image.saveToFile(path));
        return path;
    }

    std::filesystem::path folder;
};

TEST_F(TextureCacheTest, OnePathGivesOneSharedTextureOfTheWholeImage)
{
    KESTREL_REQUIRE_DISPLAY();
    TextureCache& cache = TextureCache::getInstance();
    const auto first = cache.load(renderData("frames_32x256.png"));
    const auto second = cache.load(renderData("frames_32x256.png"));
    const auto other = cache.load(renderData("red_8x8.png"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    EXPECT_EQ(first->getSize(), sf::Vector2u(32, 256));
    EXPECT_EQ(other->copyToImage().getPixel(3, 3), sf::Color::Red);
    // Two entries: the repeated path added none.
    EXPECT_EQ(cache.size(), 2u);

    // Forgetting them leaves their users with working textures.
    cache.clear();
    EXPECT_EQ(first->getSize(), sf::Vector2u(32, 256));
    // A fresh load makes a new texture, showing that clear really dropped the old entry.
    EXPECT_NE(cache.load(renderData("frames_32x256.png")), first);
}

TEST_F(TextureCacheTest, AFailureIsSilentAndNotRemembered)
{
    KESTREL_REQUIRE_DISPLAY();
    TextureCache& cache = TextureCache::getInstance();
    const std::string path = (folder / "late.png").string();
    const std::string garbled = (folder / "garbled.png").string();
    {
        // A file that exists but holds text instead of a picture; the scope closes the stream so
        // the file is written before it is loaded.
        std::ofstream(garbled, std::ios::binary) << "not a picture";
    }

    OutputCapture err;
    EXPECT_EQ(cache.load(path), nullptr);
    EXPECT_EQ(cache.load(garbled), nullptr);
    // Neither the missing nor the undecodable file prints anything.
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(cache.size(), 0u);

    // The file appears later: the next load reads it.
    writeImage("late.png", 4, 2, sf::Color::Blue);
    const auto texture = cache.load(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getSize(), sf::Vector2u(4, 2));
}

TEST_F(TextureCacheTest, AChangedOrRemovedFileIsReadAgain)
{
    KESTREL_REQUIRE_DISPLAY();
    TextureCache& cache = TextureCache::getInstance();
    const std::string path = writeImage("art.png", 8, 8, sf::Color::Red);
    const auto before = cache.load(path);
    ASSERT_NE(before, nullptr);

    // Redrawn by an art tool while the game runs: a newer file of another size.
    const auto written = std::filesystem::last_write_time(path);
    writeImage("art.png", 16, 4, sf::Color::Green);
    // The write time is pushed two seconds past the first write so the change is seen even where
    // the file system's timestamp resolution would give both writes the same time.
    std::filesystem::last_write_time(path, written + std::chrono::seconds(2));
    const auto after = cache.load(path);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->getSize(), sf::Vector2u(16, 4));
    EXPECT_EQ(after->copyToImage().getPixel(0, 0), sf::Color::Green);
    // The earlier texture keeps its old 8 x 8 content after the reload.
    EXPECT_EQ(before->getSize(), sf::Vector2u(8, 8));

    std::filesystem::remove(path);
    // Loading a removed path gives null and drops the stale entry, leaving the cache empty.
    EXPECT_EQ(cache.load(path), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

} // namespace
