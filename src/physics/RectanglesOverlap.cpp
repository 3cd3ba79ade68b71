/*
 * Turns each rectangle into its four world corners and two edge axes, projects both rectangles'
 * corners onto all four axes, and treats a strict gap on any one axis as proof they are apart. The
 * bounding box test instead compares the distance between centres with the half sizes.
 */
#include "physics/RectanglesOverlap.h"

#include <SFML/Graphics/Transform.hpp>
#include <SFML/System/Vector2.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kestrel
{

namespace
{

struct TestRectangle
{
    std::array<sf::Vector2f, 2> axes;
    std::array<sf::Vector2f, 4> corners;
};

// The axes are the transformed edge vectors, not unit vectors; both rectangles' projections on one
// axis are scaled alike, so comparing them still works. For a 10 by 4 size, hw is 5 and hh is 2,
// and the corners run (-5,-2), (5,-2), (5,2), (-5,2) before the transform.
TestRectangle makeTestRectangle(const sf::Transform& transform, sf::Vector2f size)
{
    const float hw = size.x * 0.5f;
    const float hh = size.y * 0.5f;

    TestRectangle rectangle;
    rectangle.axes[0] = transform.transformPoint(hw, 0.f) - transform.transformPoint(-hw, 0.f);
    rectangle.axes[1] = transform.transformPoint(0.f, hh) - transform.transformPoint(0.f, -hh);
    rectangle.corners[0] = transform.transformPoint(-hw, -hh);
    rectangle.corners[1] = transform.transformPoint(hw, -hh);
    rectangle.corners[2] = transform.transformPoint(hw, hh);
    rectangle.corners[3] = transform.transformPoint(-hw, hh);
    return rectangle;
}

struct Projection
{
    // Infinite starting bounds let the first corner set both min and max.
    float min = std::numeric_limits<float>::infinity();
    float max = -std::numeric_limits<float>::infinity();
};

Projection project(const TestRectangle& rectangle, const sf::Vector2f& axis)
{
    Projection projection;
    for (const sf::Vector2f& corner : rectangle.corners)
    {
        const float distance = corner.x * axis.x + corner.y * axis.y;
        projection.min = std::min(projection.min, distance);
        projection.max = std::max(projection.max, distance);
    }
    return projection;
}

bool separates(const sf::Vector2f& axis, const TestRectangle& a, const TestRectangle& b)
{
    const Projection onA = project(a, axis);
    const Projection onB = project(b, axis);
    // Strict: projections that only touch do not separate.
    return onA.min > onB.max || onB.min > onA.max;
}

} // namespace

bool rectanglesOverlap(const sf::RectangleShape& a, const sf::RectangleShape& b)
{
    return rectanglesOverlap(a.getTransform(), a.getSize(), b.getTransform(), b.getSize());
}

bool rectanglesOverlap(const sf::Transform& aTransform, sf::Vector2f aSize, const sf::Transform& bTransform,
                       sf::Vector2f bSize)
{
    const TestRectangle testA = makeTestRectangle(aTransform, aSize);
    const TestRectangle testB = makeTestRectangle(bTransform, bSize);

    // Two axes per rectangle suffice, because a line separating two convex rectangles is parallel
    // to an edge of one of them.
    const std::array<sf::Vector2f, 4> axes = {testA.axes[0], testA.axes[1], testB.axes[0], testB.axes[1]};
    for (const sf::Vector2f& axis : axes)
    {
        if (separates(axis, testA, testB))
        {
            return false;
        }
    }
    return true;
}

bool boundingBoxesOverlap(const sf::FloatRect& a, const sf::FloatRect& b)
{
    // With a at left 0, width 10 and b at left 10, width 4, the centres are 5 and 12; 5 + 2 - 7 is
    // 0, not above 0, so boxes that only touch fail.
    const float centreAX = a.left + a.width / 2.f;
    const float centreAY = a.top + a.height / 2.f;
    const float centreBX = b.left + b.width / 2.f;
    const float centreBY = b.top + b.height / 2.f;
    // Boxes that only touch do not overlap.
    return (a.width / 2.f + b.width / 2.f) - std::abs(centreBX - centreAX) > 0.f &&
           (a.height / 2.f + b.height / 2.f) - std::abs(centreBY - centreAY) > 0.f;
}

} // namespace kestrel
