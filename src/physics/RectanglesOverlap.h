#pragma once

#include <SFML/Graphics/RectangleShape.hpp>

namespace kestrel
{

// Separating-axis test of two rotated rectangles. Each shape is tested as the rectangle of its
// size centred on its own local (0, 0), under its full transform: shapes at the same angle are
// tested as drawn relative to each other, shapes at different angles are not. Touching counts
// as overlapping; the order of the arguments does not matter.
bool rectanglesOverlap(const sf::RectangleShape& a, const sf::RectangleShape& b);

} // namespace kestrel
