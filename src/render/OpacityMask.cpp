/*
 * Packs the alpha channel of an RGBA image into bits, one per texel, with each row padded to whole
 * 64-bit words, and tests a rectangle for full opacity with word-wide masks along each row.
 */
#include "render/OpacityMask.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cstddef>

namespace kestrel
{

// A 100 texel wide image needs (100 + 63) / 64 = 2 words a row, and bits 100 to 127 stay 0.
OpacityMask::OpacityMask(const sf::Image& image)
    : m_size(image.getSize())
    , m_wordsPerRow((static_cast<std::size_t>(m_size.x) + 63) / 64)
    , m_opaque(m_wordsPerRow * m_size.y, 0)
{
    const sf::Uint8* pixels = image.getPixelsPtr();
    for (std::size_t y = 0; y < m_size.y; ++y)
    {
        std::uint64_t* row = &m_opaque[y * m_wordsPerRow];
        for (std::size_t x = 0; x < m_size.x; ++x)
        {
            // Byte 3 of each four-byte pixel is alpha; only 255 counts as opaque.
            if (pixels[(y * m_size.x + x) * 4 + 3] == 255)
            {
                row[x / 64] |= std::uint64_t{1} << (x % 64);
            }
        }
    }
}

bool OpacityMask::isOpaque(const sf::IntRect& rect) const
{
    // A flipped cut (negative size) holds the texels between its edges all the same.
    const long long left = rect.width < 0 ? static_cast<long long>(rect.left) + rect.width : rect.left;
    const long long top = rect.height < 0 ? static_cast<long long>(rect.top) + rect.height : rect.top;
    const long long width = rect.width < 0 ? -static_cast<long long>(rect.width) : rect.width;
    const long long height = rect.height < 0 ? -static_cast<long long>(rect.height) : rect.height;
    if (width == 0 || height == 0 || left < 0 || top < 0 || left + width > m_size.x ||
        top + height > m_size.y)
    {
        return false;
    }
    for (long long y = top; y < top + height; ++y)
    {
        const std::uint64_t* row = &m_opaque[static_cast<std::size_t>(y) * m_wordsPerRow];
        for (long long x = left; x < left + width;)
        {
            const long long bit = x % 64;
            const long long count = std::min(64 - bit, left + width - x);
            // Covers count bits from bit onward: with x = 60 and a right edge of 70, count is 4
            // and the mask covers bits 60 to 63, then x moves on to 64. A whole word takes ~0,
            // since shifting by 64 is undefined.
            const std::uint64_t wanted = (count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1)
                                         << bit;
            if ((row[x / 64] & wanted) != wanted)
            {
                return false;
            }
            x += count;
        }
    }
    return true;
}

} // namespace kestrel
