// The image cache behind every form's pictures, and the shared image it hands out.
#include "gui/detail/ImageCache.h"

#include "GuiTestSupport.h"
#include "gui/detail/SharedImage.h"
#include "image/PngReader.h"

#include <SFML/Graphics/Image.hpp>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace kestrel::gui;
using kestrel::gui::test::fixture;
using kestrel::gui::test::OutputCapture;
using kestrel::test::ScratchFolder;

namespace
{

// A 4 x 2 picture: the left half opaque red, the right half fully transparent green.
sf::Image halfTransparent()
{
    sf::Image image;
    // create fills all eight pixels with opaque red, and the loop then overwrites columns 2 and 3
    // with alpha 0, so reading each row left to right gives opaque, opaque, transparent,
    // transparent.
    image.create(4, 2, sf::Color::Red);
    for (unsigned y = 0; y < 2; ++y)
    {
        for (unsigned x = 2; x < 4; ++x)
        {
            // The green colour is kept only to show that alpha alone decides transparency.
            image.setPixel(x, y, sf::Color(0, 255, 0, 0));
        }
    }
    return image;
}

std::string save(const ScratchFolder& folder, const std::string& name, const sf::Image& image)
{
    // The returned string is exactly what the tests later pass to the cache and search for in
    // captured output.
    const std::string path = (folder.path() / name).generic_string();
    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions returning
    // void; a failed save is recorded but the path is still returned.
    EXPECT_TRUE(image.saveToFile(path));
    return path;
}

class ImageCacheTest : public ::testing::Test
{
protected:
    // The cache is one instance shared by every test in the process, so it is cleared before each
    // test to make counts such as size() == 1 start from empty.
    void SetUp() override { ImageCache::getInstance().clear(); }
    // Cleared again afterwards so no entry outlives this test's scratch folder.
    void TearDown() override { ImageCache::getInstance().clear(); }

    ScratchFolder folder;
};

TEST_F(ImageCacheTest, OnePathGivesOneSharedImageUntilTheFileChanges)
{
    ImageCache& cache = ImageCache::getInstance();
    const std::string path = save(folder, "card.png", halfTransparent());
    // The first load reads the file; the second must return the same pointer rather than a fresh
    // copy.
    const auto first = cache.load(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.load(path), first);
    EXPECT_EQ(first->getSize(), sf::Vector2u(4, 2));
    EXPECT_EQ(cache.size(), 1u);

    // Redrawn while the program runs: a newer file of another size is read again.
    const auto written = std::filesystem::last_write_time(path);
    sf::Image larger;
    larger.create(8, 8, sf::Color::Blue);
    save(folder, "card.png", larger);
    // Pushes the write time two seconds past the first save, so the change is visible even where
    // file timestamps are coarse or both saves land in the same tick.
    std::filesystem::last_write_time(path, written + std::chrono::seconds(2));
    const auto redrawn = cache.load(path);
    ASSERT_NE(redrawn, nullptr);
    EXPECT_NE(redrawn, first);
    EXPECT_EQ(redrawn->getSize(), sf::Vector2u(8, 8));
    // The old holder keeps its 4 x 2 pixels, so a reload makes a new object instead of changing
    // the one already handed out.
    EXPECT_EQ(first->getSize(), sf::Vector2u(4, 2));

    // Forgetting the images leaves their holders with theirs.
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    // Pixel (0, 0) of the blue 8 x 8 image is opaque, so the held image still answers after the
    // cache lets go of it.
    EXPECT_FALSE(redrawn->isTransparent(0, 0));
    // With the entry gone, the next load builds yet another object.
    EXPECT_NE(cache.load(path), redrawn);
}

TEST_F(ImageCacheTest, AFileThatCannotBeReadIsReportedEveryTimeAndNotRemembered)
{
    ImageCache& cache = ImageCache::getInstance();
    const std::string missing = (folder.path() / "later.png").generic_string();
    const std::string garbled = folder.write("garbled.png", "not a picture");

    // Collects what is written from here on, so the loads below are the only source of the text
    // checked next.
    OutputCapture err;
    EXPECT_EQ(cache.load(missing), nullptr);
    EXPECT_EQ(cache.load(garbled), nullptr);
    EXPECT_EQ(cache.load(garbled), nullptr);
    // SFML's own reason, once per attempt, as before there was a cache.
    const std::string text = err.text();
    EXPECT_NE(text.find(missing), std::string::npos) << text;
    std::size_t garbledReports = 0;
    // Restarts the search one character past each hit, counting every report; two loads of the
    // garbled file must give two reports, so failures are not remembered.
    for (std::size_t at = text.find(garbled); at != std::string::npos; at = text.find(garbled, at + 1))
    {
        ++garbledReports;
    }
    EXPECT_EQ(garbledReports, 2u) << text;
    // Neither failed path left an entry behind.
    EXPECT_EQ(cache.size(), 0u);

    save(folder, "later.png", halfTransparent());
    // The path that was missing before now loads, which could not happen if the earlier miss had
    // been stored.
    const auto image = cache.load(missing);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getSize(), sf::Vector2u(4, 2));

    // A file that disappears is not served from memory either.
    std::filesystem::remove(missing);
    // Removing the file makes the load fail and drops the entry, so the cache checks the file
    // before serving what it holds.
    EXPECT_EQ(cache.load(missing), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

TEST(SharedImage, KnowsItsTransparentPixelsBeforeAndAfterItsPixelsGoToTheGpu)
{
    KESTREL_REQUIRE_DISPLAY();
    // The SharedImage takes ownership of already decoded pixels through the unique_ptr.
    SharedImage image(std::make_unique<sf::Image>(halfTransparent()));
    auto transparentColumns = [&image]
    {
        std::string columns;
        for (unsigned y = 0; y < 2; ++y)
        {
            for (unsigned x = 0; x < 4; ++x)
            {
                // Row by row, 't' for transparent and 'o' for opaque, so the 4 x 2 picture gives
                // eight characters, row 0 then row 1.
                columns += image.isTransparent(x, y) ? 't' : 'o';
            }
        }
        return columns;
    };
    EXPECT_EQ(transparentColumns(), "oottoott");

    // false asks for unsmoothed sampling; transparency must still be answerable once the pixels
    // have been uploaded.
    const sf::Texture* sharp = image.getTexture(false);
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(transparentColumns(), "oottoott");
    EXPECT_EQ(image.getSize(), sf::Vector2u(4, 2));
}

TEST(SharedImage, OneTextureHoldsThePixelsAndTakesTheSamplingAsked)
{
    KESTREL_REQUIRE_DISPLAY();
    const sf::Image pixels = halfTransparent();
    SharedImage image(std::make_unique<sf::Image>(pixels));

    // true asks for smoothed sampling.
    const sf::Texture* smooth = image.getTexture(true);
    ASSERT_NE(smooth, nullptr);
    EXPECT_TRUE(smooth->isSmooth());
    // Asked again after the decoded pixels were let go, for the other sampling.
    const sf::Texture* sharp = image.getTexture(false);
    // The same texture object comes back with its sampling switched, rather than a second texture
    // per sampling.
    EXPECT_EQ(sharp, smooth);
    EXPECT_FALSE(sharp->isSmooth());

    // The texture is read back and compared with the separate copy kept in pixels, since the
    // SharedImage owns its own.
    const sf::Image copy = sharp->copyToImage();
    ASSERT_EQ(copy.getSize(), pixels.getSize());
    for (unsigned y = 0; y < 2; ++y)
    {
        for (unsigned x = 0; x < 4; ++x)
        {
            EXPECT_EQ(copy.getPixel(x, y), pixels.getPixel(x, y)) << x << "," << y;
        }
    }
}

} // namespace

TEST(SharedImage, APngStreamsIntoItsTextureWithSfmlsPixelsAndKnowsItsTransparentPixelsEitherSide)
{
    KESTREL_REQUIRE_DISPLAY();
    ScratchFolder folder;
    // Taller than one band of streamed rows, with a last band that is not full.
    sf::Image tall;
    tall.create(300, 1001);
    for (unsigned y = 0; y < 1001; ++y)
    {
        for (unsigned x = 0; x < 300; ++x)
        {
            // Alpha is 0 wherever x + y is a multiple of 7, for example (0, 0) and (3, 4); the
            // colour channels wrap at 256 so every row and column differs.
            tall.setPixel(x, y, sf::Color(x % 256, y % 256, (x * y) % 256, (x + y) % 7 == 0 ? 0 : 255));
        }
    }
    // A generated tall image, two format fixtures and one real asset, each checked against SFML's
    // own decoding.
    const std::string paths[] = {save(folder, "tall.png", tall), fixture("images/formats/palette.png"),
                                 fixture("images/formats/rgb_key.png"),
                                 std::string(WOBBLETON_ASSETS_DIR) + "/gui/menu_chair1.png"};
    for (const std::string& path : paths)
    {
        sf::Image reference;
        ASSERT_TRUE(reference.loadFromFile(path)) << path;
        kestrel::image::PngReader png;
        // The file is checked as a PNG with whole chunks before the SharedImage is built from only
        // its path and size, with no pixels yet.
        ASSERT_TRUE(png.open(path) && png.hasWholeChunks()) << path;
        SharedImage image(path, png.getSize());
        const sf::Vector2u size = reference.getSize();
        ASSERT_EQ(image.getSize(), size) << path;

        auto transparencyMatches = [&]
        {
            for (unsigned y = 0; y < size.y; ++y)
            {
                for (unsigned x = 0; x < size.x; ++x)
                {
                    // The reference counts a pixel as transparent only when its alpha is exactly
                    // 0.
                    if (image.isTransparent(x, y) != (reference.getPixel(x, y).a == 0))
                        return false;
                }
            }
            return true;
        };
        EXPECT_TRUE(transparencyMatches()) << path << ", before the texture";
        const sf::Texture* texture = image.getTexture(false);
        ASSERT_NE(texture, nullptr) << path;
        const sf::Image uploaded = texture->copyToImage();
        ASSERT_EQ(uploaded.getSize(), size) << path;
        EXPECT_EQ(
            std::memcmp(uploaded.getPixelsPtr(), reference.getPixelsPtr(), std::size_t{size.x} * size.y * 4),
            0)
            << path;
        EXPECT_TRUE(transparencyMatches()) << path << ", after the texture";
    }
}

TEST(SharedImage, AFileBrokenAfterItsCheckIsLeftToSfmlWhichSaysWhyOnce)
{
    KESTREL_REQUIRE_DISPLAY();
    ScratchFolder folder;
    const std::string path = save(folder, "card.png", halfTransparent());
    kestrel::image::PngReader png;
    ASSERT_TRUE(png.open(path) && png.hasWholeChunks());
    SharedImage image(path, png.getSize());
    // The file is broken only after the check, so the failure happens when the texture is first
    // wanted.
    folder.write("card.png", "not a picture any more");

    OutputCapture err;
    EXPECT_EQ(image.getTexture(true), nullptr);
    EXPECT_EQ(image.getTexture(true), nullptr);
    // With no pixels to read, pixel (2, 0), transparent in the saved picture, reports as not
    // transparent.
    EXPECT_FALSE(image.isTransparent(2, 0));
    const std::string text = err.text();
    EXPECT_NE(text.find("Failed to load image"), std::string::npos) << text;
    // find and rfind agreeing means the message appears once, although the texture was asked for
    // twice.
    EXPECT_EQ(text.find("Failed to load image"), text.rfind("Failed to load image")) << text;
}
