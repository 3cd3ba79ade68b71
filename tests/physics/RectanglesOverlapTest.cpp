/*
 * Tests rectanglesOverlap on pairs of sf::RectangleShape built from a Placement, running every
 * case in both argument orders. The cases treat each shape as its size centred on its position and
 * turned by its rotation, and count touching edges as overlap. Two further tests check the premise
 * of the trickier cases: the drawn rectangles or the bounding boxes do overlap where
 * rectanglesOverlap says the shapes do not.
 */
#include "physics/RectanglesOverlap.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using kestrel::rectanglesOverlap;

namespace
{

struct Placement
{
    sf::Vector2f position;
    float rotation = 0.f;
    // Cases give only what differs from an unrotated 32 x 64 shape with origin (0, 0).
    sf::Vector2f size{32.f, 64.f};
    sf::Vector2f origin{0.f, 0.f};
};

sf::RectangleShape makeShape(const Placement& placement)
{
    sf::RectangleShape shape(placement.size);
    shape.setOrigin(placement.origin);
    shape.setPosition(placement.position);
    shape.setRotation(placement.rotation);
    return shape;
}

struct OverlapCase
{
    std::string name;
    Placement a;
    Placement b;
    // Touching counts: in "shared edge" the test rectangles span x -16..16 and 16..48 and still
    // overlap.
    bool overlaps;
};

// Test rectangles are centred on each shape's own (0, 0): an unrotated 32 x 64 shape at the origin
// is tested as x -16..16, y -32..32.
const OverlapCase OverlapCases[] = {
    {"identical shapes", {{0.f, 0.f}}, {{0.f, 0.f}}, true},
    {"shared edge", {{0.f, 0.f}}, {{32.f, 0.f}}, true},
    {"one pixel apart", {{0.f, 0.f}}, {{33.f, 0.f}}, false},
    {"shared edge below", {{0.f, 0.f}}, {{0.f, 64.f}}, true},
    {"drawn rectangles overlap, turned test rectangle does not", {{0.f, 0.f}}, {{40.f, 64.f}, 180.f}, false},
    // A 32 x 32 square turned 45 degrees off the first one's bottom-right test corner (16, 32):
    // their bounding boxes overlap, but the square's cut-away corner leaves a gap along its own axis.
    {"corner cut away by a 45 degree turn", {{0.f, 0.f}}, {{31.f, 47.f}, 45.f, {32.f, 32.f}}, false},
    {"45 degree turn close enough to touch", {{0.f, 0.f}}, {{26.f, 42.f}, 45.f, {32.f, 32.f}}, true},
    {"zero size inside", {{0.f, 0.f}}, {{10.f, 10.f}, 0.f, {0.f, 0.f}}, true},
    {"zero size on the edge", {{0.f, 0.f}}, {{16.f, 32.f}, 0.f, {0.f, 0.f}}, true},
    {"zero size just outside", {{0.f, 0.f}}, {{16.5f, 0.f}, 0.f, {0.f, 0.f}}, false},
    {"zero size at the drawn corner outside the test rectangle",
     {{0.f, 0.f}},
     {{32.f, 64.f}, 0.f, {0.f, 0.f}},
     false},
    {"hanging chairs side by side",
     {{100.f, 0.f}, 180.f, {32.f, 64.f}, {16.f, 224.f}},
     {{132.f, 0.f}, 180.f, {32.f, 64.f}, {16.f, 224.f}},
     true},
    {"hanging chairs apart",
     {{100.f, 0.f}, 180.f, {32.f, 64.f}, {16.f, 224.f}},
     {{133.f, 0.f}, 180.f, {32.f, 64.f}, {16.f, 224.f}},
     false},
};

// Printers let gtest show a failing case in words instead of raw bytes.
void PrintTo(const Placement& placement, std::ostream* os)
{
    *os << placement.size.x << " x " << placement.size.y << " at (" << placement.position.x << ", "
        << placement.position.y << ") turned " << placement.rotation << " about (" << placement.origin.x
        << ", " << placement.origin.y << ")";
}

void PrintTo(const OverlapCase& c, std::ostream* os)
{
    *os << c.name << ": ";
    PrintTo(c.a, os);
    *os << (c.overlaps ? " overlaps " : " misses ");
    PrintTo(c.b, os);
}

class RectanglesOverlapTest : public ::testing::TestWithParam<OverlapCase>
{
};

TEST_P(RectanglesOverlapTest, GivesTheSameAnswerInEitherOrder)
{
    const OverlapCase& c = GetParam();
    const sf::RectangleShape a = makeShape(c.a);
    const sf::RectangleShape b = makeShape(c.b);
    EXPECT_EQ(rectanglesOverlap(a, b), c.overlaps);
    // The second call swaps the arguments, so an answer that depends on argument order fails here.
    EXPECT_EQ(rectanglesOverlap(b, a), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectanglesOverlapTest, ::testing::ValuesIn(OverlapCases),
                         [](const ::testing::TestParamInfo<OverlapCase>& info)
                         {
                             // gtest accepts only letters, digits and underscores in parameter
                             // names, so every other character of the case name becomes '_'.
                             std::string name;
                             for (char c : info.param.name)
                             {
                                 // The cast keeps isalnum defined for chars with negative values.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(RectanglesOverlap, DrawnRectanglesOfTheTurnedPairDoOverlap)
{
    // The premise of the turned case above: as drawn, the two shapes overlap.
    const sf::RectangleShape a = makeShape({{0.f, 0.f}});
    // Turned 180 degrees about origin (0, 0) at (40, 64), b is drawn over x 8..40, y 0..64, which
    // meets a's drawn 0..32, 0..64; its test rectangle, centred at (40, 64), is x 24..56, clear of
    // a's -16..16.
    const sf::RectangleShape b = makeShape({{40.f, 64.f}, 180.f});
    EXPECT_TRUE(a.getGlobalBounds().intersects(b.getGlobalBounds()));
    EXPECT_FALSE(rectanglesOverlap(a, b));
}

TEST(RectanglesOverlap, FortyFiveDegreeMissHasOverlappingBoundingBoxes)
{
    const sf::RectangleShape a = makeShape({{0.f, 0.f}, 0.f, {32.f, 64.f}, {16.f, 32.f}});
    // Centred at (31, 47), the turned square's bounding box reaches 16√2 ≈ 22.6 each way, x
    // 8.4..53.6 and y 24.4..69.6, which meets a's x -16..16, y -32..32.
    const sf::RectangleShape b = makeShape({{31.f, 47.f}, 45.f, {32.f, 32.f}, {16.f, 16.f}});
    // Origins at the centres make the drawn rectangles the test rectangles.
    EXPECT_TRUE(a.getGlobalBounds().intersects(b.getGlobalBounds()));
    // Along the square's diagonal axis the centres lie (31 + 47)/√2 ≈ 55.2 apart, but the half
    // extents add up to only 16 + (16 + 32)/√2 ≈ 49.9, leaving a gap; at (26, 42) the distance is
    // 68/√2 ≈ 48.1 and they touch.
    EXPECT_FALSE(rectanglesOverlap(makeShape({{0.f, 0.f}}), makeShape({{31.f, 47.f}, 45.f, {32.f, 32.f}})));
}

} // namespace
