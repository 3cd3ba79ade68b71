/*
 * Builds the view that fits the game's logical picture into the window.
 */
#include "app/Letterbox.h"

#include <algorithm>

namespace kestrel
{

sf::View letterboxView(sf::Vector2f logicalSize, sf::Vector2u windowSize)
{
    sf::View view(sf::FloatRect(0.f, 0.f, logicalSize.x, logicalSize.y));
    if (windowSize.x == 0 || windowSize.y == 0 || logicalSize.x <= 0.f || logicalSize.y <= 0.f)
        return view;

    const sf::Vector2f window(static_cast<float>(windowSize.x), static_cast<float>(windowSize.y));
    const float scale = std::min(window.x / logicalSize.x, window.y / logicalSize.y);
    const float width = logicalSize.x * scale / window.x;
    const float height = logicalSize.y * scale / window.y;
    // Example: a 1920 by 1080 picture in a 1000 by 1000 window gives scale 0.52, width 1.0 and
    // height 0.5625, so the viewport is (0, 0.21875, 1, 0.5625), with bars above and below.
    view.setViewport(sf::FloatRect((1.f - width) / 2.f, (1.f - height) / 2.f, width, height));
    return view;
}

} // namespace kestrel
