#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sf
{
class Image;
}

namespace kestrel
{

// Which texels of an image are fully opaque, kept after the image's pixels are let go: one bit a
// texel. Tells whether a cut of a texture covers what lies beneath it completely.
class OpacityMask
{
public:
    OpacityMask() = default;
    explicit OpacityMask(const sf::Image& image);

    // Every texel of the rectangle is fully opaque; false for an empty rectangle or one reaching
    // beyond the image. A negative width or height flips the cut, not the texels it holds.
    bool isOpaque(const sf::IntRect& rect) const;

    const sf::Vector2u& getSize() const { return m_size; }

private:
    sf::Vector2u m_size;
    // One bit a texel, set when it is opaque; every row starts a word of its own, so that a tile's
    // row is tested a word at a time (the level tests some 20,000 tiles on every load).
    std::size_t m_wordsPerRow = 0;
    std::vector<std::uint64_t> m_opaque;
};

} // namespace kestrel
