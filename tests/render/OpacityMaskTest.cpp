#include "render/OpacityMask.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>
#include <vector>

using kestrel::OpacityMask;

TEST(OpacityMask, TellsWhetherEveryTexelOfACutIsFullyOpaque)
{
    // 8 x 4, opaque but for one texel of alpha 254 at (5, 1) and a clear one at (7, 3).
    sf::Image image;
    image.create(8, 4, sf::Color(10, 20, 30, 255));
    image.setPixel(5, 1, sf::Color(10, 20, 30, 254));
    image.setPixel(7, 3, sf::Color::Transparent);
    const OpacityMask mask(image);
    EXPECT_EQ(mask.getSize(), sf::Vector2u(8, 4));

    struct Case
    {
        sf::IntRect rect;
        bool opaque;
    };
    const std::vector<Case> cases = {
        {{0, 0, 4, 4}, true},   // the left half
        {{4, 0, 4, 4}, false},  // the right half, with both
        {{0, 0, 5, 2}, true},   // ends just before (5, 1)
        {{5, 1, 1, 1}, false},  // alpha 254 is not opaque
        {{6, 0, 2, 3}, true},   // ends just above (7, 3)
        {{4, 0, -4, 4}, true},  // the left half, flipped
        {{8, 0, -3, 2}, false}, // flipped over (5, 1)
        {{0, 0, 0, 4}, false},  // empty
        {{6, 0, 4, 2}, false},  // beyond the right edge
        {{-1, 0, 2, 2}, false}, // beyond the left edge
        {{0, 2, 2, 3}, false},  // beyond the bottom
    };
    for (const Case& testCase : cases)
    {
        EXPECT_EQ(mask.isOpaque(testCase.rect), testCase.opaque)
            << testCase.rect.left << ", " << testCase.rect.top << ", " << testCase.rect.width << " x "
            << testCase.rect.height;
    }
}

TEST(OpacityMask, CutsAcrossTheWordsOfAWideRow)
{
    // 130 x 2, opaque but for the texels at (64, 0), (127, 1) and (129, 1).
    sf::Image image;
    image.create(130, 2, sf::Color::White);
    image.setPixel(64, 0, sf::Color::Transparent);
    image.setPixel(127, 1, sf::Color::Transparent);
    image.setPixel(129, 1, sf::Color::Transparent);
    const OpacityMask mask(image);

    struct Case
    {
        sf::IntRect rect;
        bool opaque;
    };
    const std::vector<Case> cases = {
        {{0, 0, 64, 2}, true},   // one whole word
        {{32, 0, 32, 2}, true},  // ends just before (64, 0)
        {{60, 0, 8, 1}, false},  // over (64, 0), across two words
        {{60, 1, 8, 1}, true},   // the same on the clear row
        {{65, 0, 63, 2}, false}, // up to (127, 1)
        {{65, 0, 62, 2}, true},  // ends just before it
        {{128, 0, 2, 1}, true},  // the last word's two texels, row 0
        {{128, 1, 2, 1}, false}, // row 1 holds (129, 1)
        {{0, 0, 130, 1}, false}, // the whole first row
        {{66, 0, 64, 1}, true},  // a word's worth, not aligned
    };
    for (const Case& testCase : cases)
    {
        EXPECT_EQ(mask.isOpaque(testCase.rect), testCase.opaque)
            << testCase.rect.left << ", " << testCase.rect.top << ", " << testCase.rect.width << " x "
            << testCase.rect.height;
    }
}

TEST(OpacityMask, AnEmptyMaskHasNoOpaqueCut)
{
    EXPECT_FALSE(OpacityMask().isOpaque(sf::IntRect(0, 0, 1, 1)));
}
