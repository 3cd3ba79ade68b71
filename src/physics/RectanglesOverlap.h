#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/System/Vector2.hpp>

namespace kestrel
{

// Separating-axis test of two rotated rectangles. Each shape is tested as the rectangle of its
// size centred on its own local (0, 0), under its full transform: shapes at the same angle are
// tested as drawn relative to each other, shapes at different angles are not. Touching counts
// as overlapping; the order of the arguments does not matter.
bool rectanglesOverlap(const sf::RectangleShape& a, const sf::RectangleShape& b);

// The same test for rectangles given by their size and transform alone: all the test reads of a
// shape, so a copy of a shape's transform tests exactly as the shape does.
bool rectanglesOverlap(const sf::Transform& aTransform, sf::Vector2f aSize, const sf::Transform& bTransform,
                       sf::Vector2f bSize);

// Whether two axis-aligned boxes overlap by more than touching: the distance between their centres
// is less than their half sizes together, along both axes.
bool boundingBoxesOverlap(const sf::FloatRect& a, const sf::FloatRect& b);

} // namespace kestrel
