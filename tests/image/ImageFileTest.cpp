// The image reader every picture and texture goes through: libpng for PNG files, SFML for the rest,
// and the same pixels and the same messages as SFML's reader alone.
#include "image/ImageFile.h"

#include "../gui/GuiTestSupport.h"
#include "image/PngReader.h"

#include <SFML/Graphics/Image.hpp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kestrel::image;
using kestrel::gui::test::fixture;
using kestrel::gui::test::OutputCapture;
using kestrel::test::ScratchFolder;

namespace
{

// The outcome of one load, with everything written to the error output during it, so that the two
// readers' messages can be compared as text.
struct Decoded
{
    bool loaded = false;
    sf::Image image;
    std::string messages;
};

Decoded readWithImageFile(const std::string& path)
{
    Decoded result;
    OutputCapture err;
    result.loaded = ImageFile::load(path, result.image);
    result.messages = err.text();
    return result;
}

Decoded readWithSfml(const std::string& path)
{
    Decoded result;
    OutputCapture err;
    result.loaded = result.image.loadFromFile(path);
    result.messages = err.text();
    return result;
}

// Compares sizes, then the raw RGBA buffers at four bytes per pixel; a 5 by 3 picture is 60 bytes.
// The ASSERT returns only from this helper, so the calling loop goes on.
void expectSamePixels(const sf::Image& actual, const sf::Image& expected, const std::string& path)
{
    ASSERT_EQ(actual.getSize(), expected.getSize()) << path;
    const std::size_t bytes = std::size_t{actual.getSize().x} * actual.getSize().y * 4;
    EXPECT_EQ(std::memcmp(actual.getPixelsPtr(), expected.getPixelsPtr(), bytes), 0) << path;
}

// Writes the first keptBytes bytes of source; a shorter source is copied whole.
std::string copyOf(const ScratchFolder& folder, const std::string& name, const std::string& source,
                   std::size_t keptBytes)
{
    std::ifstream in(source, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(std::min(bytes.size(), keptBytes));
    return folder.write(name, bytes);
}

} // namespace

// Every PNG in the assets folder must go through loadPng and give SFML's pixels. Requiring more
// than 30 fails the test when the folder yields few or no pictures.
TEST(ImageFileTest, EveryShippedPictureTakesLibpngAndMatchesSfmlPixelForPixel)
{
    std::size_t pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(WOBBLETON_ASSETS_DIR))
    {
        if (entry.path().extension() != ".png")
            continue;
        const std::string path = entry.path().string();
        sf::Image fast;
        EXPECT_TRUE(ImageFile::loadPng(path, fast)) << path;
        const Decoded reference = readWithSfml(path);
        ASSERT_TRUE(reference.loaded) << path;
        expectSamePixels(fast, reference.image, path);
        ++pictures;
    }
    EXPECT_GT(pictures, 30u);
}

// libpngDecodes says whether loadPng handles the file itself. ImageFile::load must still succeed
// without messages and match SFML every time, so the interlaced PNG and the BMP reach SFML
// silently.
TEST(ImageFileTest, EveryPixelFormatGivesSfmlsPixels)
{
    ScratchFolder folder;
    sf::Image plain;
    plain.create(5, 3, sf::Color(10, 200, 30, 128));
    const std::string withoutGamma = (folder.path() / "without_gamma.png").string();
    const std::string bitmap = (folder.path() / "plain.bmp").string();
    ASSERT_TRUE(plain.saveToFile(withoutGamma));
    ASSERT_TRUE(plain.saveToFile(bitmap));

    struct Case
    {
        std::string path;
        bool libpngDecodes;
    };
    const Case cases[] = {
        {fixture("images/formats/rgba.png"), true},
        {fixture("images/formats/gray.png"), true},
        {fixture("images/formats/gray2.png"), true},
        {fixture("images/formats/gray_alpha.png"), true},
        {fixture("images/formats/palette.png"), true},
        {fixture("images/formats/rgb_key.png"), true},
        {fixture("images/formats/gray16_key.png"), true},
        {withoutGamma, true},
        // Colours as SFML gives them: no gamma correction, 16-bit channels cut to their high byte.
        {fixture("images/formats/rgb16.png"), true},
        {fixture("images/formats/gamma1.png"), true},
        // Interlaced rows come whole only at the last pass: SFML reads these.
        {fixture("images/formats/interlaced.png"), false},
        {bitmap, false},
    };
    for (const auto& [path, libpngDecodes] : cases)
    {
        sf::Image fast;
        EXPECT_EQ(ImageFile::loadPng(path, fast), libpngDecodes) << path;
        const Decoded decoded = readWithImageFile(path);
        const Decoded reference = readWithSfml(path);
        ASSERT_TRUE(decoded.loaded) << path;
        ASSERT_TRUE(reference.loaded) << path;
        EXPECT_EQ(decoded.messages, "") << path;
        expectSamePixels(decoded.image, reference.image, path);
    }
}

// For broken inputs, and for a folder, loadPng must print nothing. ImageFile::load must succeed or
// fail exactly as SFML does and print the same messages.
TEST(ImageFileTest, BadFilesFailAsSfmlFailsWithItsMessageAndLibpngStaysSilent)
{
    ScratchFolder folder;
    const std::string picture = fixture("images/chair.png");
    std::ifstream in(picture, std::ios::binary);
    std::string damaged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Flips bits in the middle byte, damaging the data without changing the length.
    damaged[damaged.size() / 2] ^= 0x5a;

    const std::string cases[] = {
        (folder.path() / "missing.png").string(),
        folder.write("empty.png", ""),
        folder.write("text.png", "not a picture\n"),
        folder.write("signature_only.png", std::string("\x89PNG\r\n\x1a\n", 8)),
        copyOf(folder, "truncated.png", picture, 200),
        copyOf(folder, "no_end_marker.png", picture, damaged.size() - 12),
        folder.write("damaged.png", damaged),
        folder.path().string(),
    };
    for (const std::string& path : cases)
    {
        sf::Image fast;
        OutputCapture err;
        const bool libpngDecoded = ImageFile::loadPng(path, fast);
        EXPECT_EQ(err.text(), "") << path;
        const Decoded decoded = readWithImageFile(path);
        const Decoded reference = readWithSfml(path);
        EXPECT_EQ(decoded.loaded, reference.loaded) << path;
        EXPECT_EQ(decoded.messages, reference.messages) << path;
        // Whenever SFML refuses a file, libpng must not have decoded it either. Pixels are
        // compared only when ImageFile::load loaded too, since the two loaded flags were merely
        // expected to be equal.
        if (!reference.loaded)
        {
            EXPECT_FALSE(libpngDecoded) << path;
        }
        else if (decoded.loaded)
        {
            expectSamePixels(decoded.image, reference.image, path);
        }
    }
}

// loadPng declines the 16385 by 1 PNG, and ImageFile::load still returns the full size through
// SFML.
TEST(ImageFileTest, PictureWiderThanAnyTextureIsLeftToSfml)
{
    ScratchFolder folder;
    sf::Image wide;
    wide.create(16385, 1, sf::Color::Blue);
    const std::string path = (folder.path() / "wide.png").string();
    ASSERT_TRUE(wide.saveToFile(path));

    sf::Image fast;
    EXPECT_FALSE(ImageFile::loadPng(path, fast));
    const Decoded decoded = readWithImageFile(path);
    ASSERT_TRUE(decoded.loaded);
    EXPECT_EQ(decoded.image.getSize(), sf::Vector2u(16385, 1));
}

// The cut file keeps its header but loses half its bytes: open succeeds and the size is known, yet
// hasWholeChunks is false. A reader opens only once, and after one failed readRows even a one-row
// read fails. The whole file reads as 40 rows plus 24 more at byte offset 40 * 64 * 4 = 10240, and
// a 65th row fails.
TEST(PngReaderTest, ARowReadThatFailsEndsTheReading)
{
    ScratchFolder folder;
    sf::Image picture;
    picture.create(64, 64, sf::Color(10, 20, 30));
    // Puts fully transparent pixels on scattered rows, so the compared rows are not all alike.
    for (unsigned i = 0; i < 64; ++i)
        picture.setPixel(i, (i * 7) % 64, sf::Color(200, 100, 50, 0));
    const std::string whole = (folder.path() / "whole.png").string();
    ASSERT_TRUE(picture.saveToFile(whole));
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string cut = folder.write("cut.png", bytes.substr(0, bytes.size() / 2));

    PngReader unopened;
    EXPECT_FALSE(unopened.hasWholeChunks());
    EXPECT_FALSE(unopened.readRows(nullptr, 1));

    PngReader reader;
    ASSERT_TRUE(reader.open(cut));
    EXPECT_FALSE(reader.open(whole));
    EXPECT_FALSE(reader.hasWholeChunks());
    EXPECT_EQ(reader.getSize(), sf::Vector2u(64, 64));
    std::vector<sf::Uint8> rows(64 * 4 * 64);
    EXPECT_FALSE(reader.readRows(rows.data(), 64));
    EXPECT_FALSE(reader.readRows(rows.data(), 1));

    PngReader complete;
    ASSERT_TRUE(complete.open(whole));
    EXPECT_TRUE(complete.hasWholeChunks());
    EXPECT_TRUE(complete.readRows(rows.data(), 40));
    EXPECT_TRUE(complete.readRows(rows.data() + 40 * 64 * 4, 24));
    EXPECT_FALSE(complete.readRows(rows.data(), 1));
    EXPECT_EQ(std::memcmp(rows.data(), picture.getPixelsPtr(), rows.size()), 0);
}
