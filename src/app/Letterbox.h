#pragma once

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace kestrel
{

// A view that shows the whole logical picture (0, 0 to logicalSize) in a window of any size:
// scaled uniformly as large as it fits and centred, leaving bars where the aspects differ.
sf::View letterboxView(sf::Vector2f logicalSize, sf::Vector2u windowSize);

} // namespace kestrel
