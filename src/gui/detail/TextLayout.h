#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/System/String.hpp>
#include <string>
#include <vector>

namespace kestrel::gui
{

// Measuring and wrapping text the way sf::Text lays it out. Measuring reads glyphs, which needs a
// graphics context; line spacing does not.
class TextLayout
{
public:
    static float measureLine(const sf::String& line, const sf::Font& font, unsigned int size,
                             sf::Uint32 style);

    // Splits at line breaks and wraps at spaces (or inside a word too long for a line) so that no
    // line is wider than maxWidth; maxWidth <= 0 splits at line breaks only.
    static std::vector<sf::String> wrap(const sf::String& text, const sf::Font& font, unsigned int size,
                                        sf::Uint32 style, float maxWidth);

    static float lineSpacing(const sf::Font* font, unsigned int size);

    // Height of a capital letter: with the baseline, what centring a line of text looks right by.
    static float capitalHeight(const sf::Font& font, unsigned int size, sf::Uint32 style);

    // The largest character size whose lines fit in the given height.
    static unsigned int fitSize(const sf::Font* font, float height);

    // Moves a point so that, drawn through the transform, it lands on a whole pixel; text drawn
    // there stays crisp. Rotated or scaled transforms leave the point as it is.
    static sf::Vector2f snapToPixel(const sf::Transform& transform, sf::Vector2f point);

    // The text as the UTF-8 that widgets hand out.
    static std::string toUtf8(const sf::String& text);
};

} // namespace kestrel::gui
