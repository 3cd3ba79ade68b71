#pragma once

#include "gui/FrameRenderer.h"
#include "gui/Outline.h"
#include "gui/Texture.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

namespace kestrel::gui
{

// The plain shapes widgets are made of: filled rectangles, borders, rounded boxes.
class Shapes
{
public:
    static void fillRect(sf::RenderTarget& target, const sf::RenderStates& states, sf::FloatRect rect,
                         sf::Color color);

    // A box of the given size: background inside the borders, borders around it. With a corner
    // radius the box is rounded and the border takes the left thickness all round.
    static void drawBox(sf::RenderTarget& target, const sf::RenderStates& states, sf::Vector2f size,
                        const Outline& borders, float cornerRadius, sf::Color borderColor,
                        sf::Color backgroundColor);

    // A square-cornered box with the background texture, when there is one, stretched over the
    // background colour inside the borders. Returns the inside of the borders.
    static sf::FloatRect drawFrame(sf::RenderTarget& target, const sf::RenderStates& states,
                                   sf::Vector2f size, const Outline& borders, sf::Color borderColor,
                                   sf::Color backgroundColor, const Texture& backgroundTexture,
                                   float opacity);
    // The same box from a framed look; the background colour is given apart for looks that change
    // it on hover.
    static sf::FloatRect drawFrame(sf::RenderTarget& target, const sf::RenderStates& states,
                                   sf::Vector2f size, const FrameRenderer& look, const Color& backgroundColor,
                                   float opacity);
};

} // namespace kestrel::gui
