/*
 * Measures and wraps text by adding up glyph advances and kerning from an sf::Font, with a tab
 * counted as four spaces. wrap tracks the width of the line being built and the position just
 * after its last space. A character that would overflow either moves the last word to a new line
 * or, when the line has no space, breaks inside the word. Line spacing for the default font is
 * cached per size, and fitSize searches sizes upward with it.
 */
#include "gui/detail/TextLayout.h"

#include "gui/DefaultFont.h"

#include <SFML/Graphics/Text.hpp>
#include <cmath>
#include <map>

namespace kestrel::gui
{

namespace
{

float advance(const sf::Font& font, sf::Uint32 previous, sf::Uint32 current, unsigned int size, bool bold)
{
    // A tab counts as four space advances, with no kerning.
    if (current == '\t')
    {
        return 4 * font.getGlyph(' ', size, bold).advance;
    }
    // At the start of a line, previous is 0 and pairs with nothing.
    return font.getKerning(previous, current, size) + font.getGlyph(current, size, bold).advance;
}

void trimTrailingSpaces(sf::String& line)
{
    // Spaces left at a wrap point would add width to a line that ends there, so they are removed.
    while (!line.isEmpty() && line[line.getSize() - 1] == ' ')
    {
        line.erase(line.getSize() - 1);
    }
}

} // namespace

float TextLayout::measureLine(const sf::String& line, const sf::Font& font, unsigned int size,
                              sf::Uint32 style)
{
    const bool bold = (style & sf::Text::Bold) != 0;
    float width = 0;
    sf::Uint32 previous = 0;
    for (sf::Uint32 c : line)
    {
        width += advance(font, previous, c, size, bold);
        previous = c;
    }
    return width;
}

std::vector<sf::String> TextLayout::wrap(const sf::String& text, const sf::Font& font, unsigned int size,
                                         sf::Uint32 style, float maxWidth)
{
    const bool bold = (style & sf::Text::Bold) != 0;
    std::vector<sf::String> lines;
    sf::String line;
    float width = 0;
    std::size_t breakAfter = 0; // length of line up to and including its last space
    auto last = [&line]()
    {
        return line.isEmpty() ? sf::Uint32(0) : line[line.getSize() - 1];
    };

    for (sf::Uint32 c : text)
    {
        if (c == '\n')
        {
            lines.push_back(line);
            line.clear();
            width = 0;
            breakAfter = 0;
            continue;
        }

        float step = advance(font, last(), c, size, bold);
        // Spaces never force a break; they hang at the line's end and are trimmed later. The
        // empty-line check lets a single character wider than maxWidth still take a line of its
        // own.
        if (c != ' ' && maxWidth > 0 && width + step > maxWidth && !line.isEmpty())
        {
            sf::String rest;
            if (breakAfter > 0)
            {
                // Carries the last word over: with line "hello wor", breakAfter 6 and c = 'l',
                // rest is "wor", the pushed line is "hello", and the new line becomes "worl".
                rest = line.substring(breakAfter);
                line.erase(breakAfter, line.getSize() - breakAfter);
            }
            trimTrailingSpaces(line);
            lines.push_back(line);
            line = rest;
            // The carried text's width is measured again, and step is recomputed because the
            // kerning now pairs c with a different previous character.
            width = measureLine(line, font, size, style);
            breakAfter = 0;
            step = advance(font, last(), c, size, bold);
        }

        line += c;
        width += step;
        if (c == ' ')
        {
            breakAfter = line.getSize();
        }
    }
    // The final line is always pushed, so empty text gives one empty line and a trailing line
    // break gives an empty last line.
    lines.push_back(line);
    return lines;
}

float TextLayout::lineSpacing(const sf::Font* font, unsigned int size)
{
    if (!font)
    {
        // With no font, the spacing is estimated as 1.17 times the size, rounded: size 20 gives
        // 23.
        return std::round(static_cast<float>(size) * 1.17f);
    }
    // Asking the font switches its face to that size, which is slow when widgets of different text
    // sizes ask in turn every frame. The default font lives as long as the program, so its answers
    // are kept.
    if (font != DefaultFont::get().get())
    {
        return font->getLineSpacing(size);
    }
    // The static cache is shared by every caller and is cleared if the default font's pointer
    // changes.
    static std::map<unsigned int, float> known;
    static const sf::Font* knownFont = nullptr;
    if (font != knownFont)
    {
        known.clear();
        knownFont = font;
    }
    const auto it = known.find(size);
    if (it != known.end())
    {
        return it->second;
    }
    const float spacing = font->getLineSpacing(size);
    known.emplace(size, spacing);
    return spacing;
}

float TextLayout::capitalHeight(const sf::Font& font, unsigned int size, sf::Uint32 style)
{
    // Glyph bounds are measured from the baseline with up as negative, so negating the top gives
    // the capital's height.
    return -font.getGlyph('H', size, (style & sf::Text::Bold) != 0).bounds.top;
}

unsigned int TextLayout::fitSize(const sf::Font* font, float height)
{
    unsigned int best = 1;
    // Tries sizes 1 to 499 upward and stops at the first whose spacing is too tall; it returns 1
    // even when nothing fits. With no font and height 24, size 20 gives 23, size 21 gives 25, so
    // the result is 20.
    for (unsigned int size = 1; size < 500; ++size)
    {
        if (lineSpacing(font, size) > height)
        {
            break;
        }
        best = size;
    }
    return best;
}

sf::Vector2f TextLayout::snapToPixel(const sf::Transform& transform, sf::Vector2f point)
{
    const float* m = transform.getMatrix();
    // Only a pure translation passes: m[0] and m[5] hold scale, m[1] and m[4] shear or rotation.
    if (m[0] != 1.f || m[1] != 0.f || m[4] != 0.f || m[5] != 1.f)
    {
        return point;
    }
    const sf::Vector2f placed = transform.transformPoint(point);
    // Shifts the point by the rounding error of its placed position: if x lands at 10.4, the point
    // moves by -0.4.
    return {point.x + std::round(placed.x) - placed.x, point.y + std::round(placed.y) - placed.y};
}

std::string TextLayout::toUtf8(const sf::String& text)
{
    // sf::String hands out UTF-8 as unsigned bytes, which are copied into a std::string one by
    // one.
    const std::basic_string<sf::Uint8> utf8 = text.toUtf8();
    return std::string(utf8.begin(), utf8.end());
}

} // namespace kestrel::gui
