#include "gui/detail/SharedImage.h"

#include "image/PngReader.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace kestrel::gui
{
namespace
{

// Rows are streamed in bands of about this many bytes: small enough to stay in the cache and in
// memory the heap already holds, large enough that each upload is worth its call.
constexpr std::size_t BandBytes = 256 * 1024;

} // namespace

SharedImage::SharedImage(std::string pngPath, sf::Vector2u size) : m_size(size), m_pngPath(std::move(pngPath))
{
}

SharedImage::SharedImage(std::unique_ptr<sf::Image> pixels)
    : m_size(pixels->getSize())
    , m_pixels(std::move(pixels))
{
}

bool SharedImage::isTransparent(unsigned x, unsigned y)
{
    if (m_pixels)
    {
        return m_pixels->getPixel(x, y).a == 0;
    }
    // Asked before the first draw: the file is read for its transparent pixels alone, which needs no
    // graphics context.
    if (!m_texture && !m_transparencyKnown && !m_pngPath.empty())
    {
        streamPng(nullptr);
    }
    m_transparencyKnown = true;
    return !m_transparent.empty() && m_transparent[static_cast<std::size_t>(y) * m_size.x + x];
}

const sf::Texture* SharedImage::getTexture(bool smooth)
{
    makeTexture();
    if (!m_texture)
    {
        return nullptr;
    }
    // One texture serves both looks: switching its sampling costs far less than a second copy.
    m_texture->setSmooth(smooth);
    return m_texture.get();
}

void SharedImage::makeTexture()
{
    if (m_texture)
    {
        return;
    }
    if (!m_pngPath.empty())
    {
        auto texture = std::make_unique<sf::Texture>();
        if (texture->create(m_size.x, m_size.y) && streamPng(texture.get()))
        {
            m_texture = std::move(texture);
        }
        else
        {
            // A file that changed or broke since it was checked is read by SFML, which says why it fails.
            auto pixels = std::make_unique<sf::Image>();
            if (pixels->loadFromFile(m_pngPath) && pixels->getSize() == m_size)
            {
                m_pixels = std::move(pixels);
            }
        }
        // Tried once: a file that cannot be read is not read again at every frame.
        m_pngPath.clear();
    }
    if (m_pixels)
    {
        makeTextureFromPixels();
    }
}

bool SharedImage::streamPng(sf::Texture* texture)
{
    image::PngReader reader;
    if (!reader.open(m_pngPath) || reader.getSize() != m_size)
    {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(m_size.x) * 4;
    const unsigned bandRows = static_cast<unsigned>(std::max<std::size_t>(1, BandBytes / rowBytes));
    std::vector<sf::Uint8> band(rowBytes * std::min(bandRows, m_size.y));
    m_transparent.clear();
    for (unsigned y = 0; y < m_size.y; y += bandRows)
    {
        const unsigned rows = std::min(bandRows, m_size.y - y);
        if (!reader.readRows(band.data(), rows))
        {
            m_transparent.clear();
            return false;
        }
        if (texture != nullptr)
        {
            texture->update(band.data(), m_size.x, rows, 0, y);
        }
        markTransparent(band.data(), static_cast<std::size_t>(y) * m_size.x,
                        static_cast<std::size_t>(rows) * m_size.x);
    }
    return true;
}

void SharedImage::makeTextureFromPixels()
{
    auto made = std::make_unique<sf::Texture>();
    if (!made->loadFromImage(*m_pixels))
    {
        return;
    }
    m_texture = std::move(made);
    const std::size_t count = static_cast<std::size_t>(m_size.x) * m_size.y;
    m_transparent.clear();
    markTransparent(m_pixels->getPixelsPtr(), 0, count);
    m_pixels.reset();
}

void SharedImage::markTransparent(const sf::Uint8* rgba, std::size_t firstPixel, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        if (rgba[i * 4 + 3] != 0)
        {
            continue;
        }
        // The flags are only made for an image that has a transparent pixel at all.
        if (m_transparent.empty())
        {
            m_transparent.assign(static_cast<std::size_t>(m_size.x) * m_size.y, false);
        }
        m_transparent[firstPixel + i] = true;
    }
}

} // namespace kestrel::gui
