/*
 * The process-wide image cache: load gives the file cache read as the way to fill a path. read
 * keeps a PNG whose chunks all check out undecoded, and decodes any other file with SFML.
 */
#include "gui/detail/ImageCache.h"

#include "image/PngReader.h"

#include <SFML/Graphics/Image.hpp>

namespace kestrel::gui
{

ImageCache& ImageCache::getInstance()
{
    static ImageCache instance;
    return instance;
}

std::shared_ptr<SharedImage> ImageCache::load(const std::string& path)
{
    return m_images.load(path, [&path] { return read(path); });
}

std::shared_ptr<SharedImage> ImageCache::read(const std::string& path)
{
    image::PngReader png;
    // A PNG that opens but fails the chunk check is not refused; it falls through to SFML's
    // decoder.
    if (png.open(path) && png.hasWholeChunks())
    {
        // Its pixels go straight from the file into the texture on first use.
        return std::make_shared<SharedImage>(path, png.getSize());
    }
    auto pixels = std::make_unique<sf::Image>();
    if (!pixels->loadFromFile(path))
    {
        return nullptr;
    }
    return std::make_shared<SharedImage>(std::move(pixels));
}

void ImageCache::clear()
{
    m_images.clear();
}

} // namespace kestrel::gui
