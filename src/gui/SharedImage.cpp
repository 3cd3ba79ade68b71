/*
 * Holds one decoded image until its GPU texture exists, then trades the pixels for a per-pixel
 * transparency bitmap. isTransparent reads whichever of the two is currently held.
 */
#include "gui/SharedImage.h"

#include <cstddef>
#include <utility>

namespace kestrel::gui
{

SharedImage::SharedImage(std::unique_ptr<sf::Image> pixels)
    : m_size(pixels->getSize())
    , m_pixels(std::move(pixels))
{
}

bool SharedImage::isTransparent(unsigned x, unsigned y) const
{
    if (m_pixels)
    {
        return m_pixels->getPixel(x, y).a == 0;
    }
    return !m_transparent.empty() && m_transparent[static_cast<std::size_t>(y) * m_size.x + x];
}

const sf::Texture* SharedImage::getTexture(bool smooth)
{
    if (!m_texture)
    {
        if (!m_pixels)
        {
            return nullptr;
        }
        auto made = std::make_unique<sf::Texture>();
        if (!made->loadFromImage(*m_pixels))
        {
            // On failure the pixels are kept, so a later call can try again.
            return nullptr;
        }
        m_texture = std::move(made);
        releasePixels();
    }
    // One texture serves both looks: switching its sampling costs far less than a second copy.
    m_texture->setSmooth(smooth);
    return m_texture.get();
}

void SharedImage::releasePixels()
{
    if (!m_pixels)
    {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(m_size.x) * m_size.y;
    const sf::Uint8* rgba = m_pixels->getPixelsPtr();
    std::size_t first = 0;
    // Byte 3 of each RGBA pixel is alpha. If no pixel is transparent, the bitmap stays empty.
    // Otherwise, flags before the first transparent pixel keep false from assign.
    while (first < count && rgba[first * 4 + 3] != 0)
    {
        ++first;
    }
    if (first < count)
    {
        m_transparent.assign(count, false);
        for (std::size_t i = first; i < count; ++i)
        {
            m_transparent[i] = rgba[i * 4 + 3] == 0;
        }
    }
    m_pixels.reset();
}

} // namespace kestrel::gui
