#include "render/OpacityMask.h"

#include <SFML/Graphics/Image.hpp>
#include <cstddef>

namespace kestrel
{

OpacityMask::OpacityMask(const sf::Image& image)
    : m_size(image.getSize())
    , m_opaque(static_cast<std::size_t>(m_size.x) * m_size.y, false)
{
    const sf::Uint8* pixels = image.getPixelsPtr();
    for (std::size_t i = 0; i < m_opaque.size(); ++i)
    {
        m_opaque[i] = pixels[i * 4 + 3] == 255;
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
        const std::size_t row = static_cast<std::size_t>(y) * m_size.x;
        for (long long x = left; x < left + width; ++x)
        {
            if (!m_opaque[row + static_cast<std::size_t>(x)])
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace kestrel
