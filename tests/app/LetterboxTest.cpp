/*
 * Tests letterboxView, which fits a 1920x1080 picture into a window of any size. The view keeps
 * the picture's centre and size, while its viewport (fractions of the window) shrinks one axis and
 * centres the picture so its aspect is kept. The tests turn the viewport back into window pixels
 * for comparison.
 */
#include "app/Letterbox.h"

#include <gtest/gtest.h>

using kestrel::letterboxView;

namespace
{

struct LetterboxCase
{
    sf::Vector2u window;
    // The picture's place in window pixels.
    sf::FloatRect expected;
};

} // namespace

TEST(Letterbox, TheWholePictureIsScaledUniformlyAndCentred)
{
    // The scale is the smaller of the two window-to-picture ratios. For 1280x1024 that is
    // 1280/1920 = 0.667, so the picture is 1280x720 with (1024-720)/2 = 152 above and below. For
    // 1366x768 it is 768/1080, giving a width of 1365.333 and a left margin of 0.333.
    const LetterboxCase cases[] = {
        {{1920, 1080}, {0, 0, 1920, 1080}},   {{2560, 1440}, {0, 0, 2560, 1440}},
        {{1280, 1024}, {0, 152, 1280, 720}},  {{1366, 768}, {0.333f, 0, 1365.333f, 768}},
        {{3000, 1080}, {540, 0, 1920, 1080}}, {{800, 800}, {0, 175, 800, 450}},
    };
    for (const LetterboxCase& item : cases)
    {
        const sf::View view = letterboxView({1920, 1080}, item.window);
        const sf::FloatRect viewport = view.getViewport();
        // Viewport fractions times the window size give pixels.
        const sf::FloatRect placed(viewport.left * item.window.x, viewport.top * item.window.y,
                                   viewport.width * item.window.x, viewport.height * item.window.y);
        const std::string size = std::to_string(item.window.x) + "x" + std::to_string(item.window.y);
        EXPECT_NEAR(placed.left, item.expected.left, 0.01f) << size;
        EXPECT_NEAR(placed.top, item.expected.top, 0.01f) << size;
        EXPECT_NEAR(placed.width, item.expected.width, 0.01f) << size;
        EXPECT_NEAR(placed.height, item.expected.height, 0.01f) << size;
        EXPECT_EQ(view.getCenter(), sf::Vector2f(960, 540)) << size;
        EXPECT_EQ(view.getSize(), sf::Vector2f(1920, 1080)) << size;
    }
}

TEST(Letterbox, AWindowWithoutAreaKeepsTheWholeViewport)
{
    // With either side zero there is no area to fit into, and the viewport is expected to stay the
    // whole window.
    for (const sf::Vector2u window : {sf::Vector2u(0, 0), sf::Vector2u(0, 768), sf::Vector2u(1366, 0)})
    {
        EXPECT_EQ(letterboxView({1920, 1080}, window).getViewport(), sf::FloatRect(0, 0, 1, 1));
    }
}
