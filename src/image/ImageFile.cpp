#include "image/ImageFile.h"

#include "image/PngReader.h"

namespace kestrel::image
{

bool ImageFile::load(const std::string& path, sf::Image& image)
{
    return loadPng(path, image) || image.loadFromFile(path);
}

bool ImageFile::loadPng(const std::string& path, sf::Image& image)
{
    PngReader reader;
    if (!reader.open(path) || !reader.hasWholeChunks())
        return false;

    // Decoded straight into the image: a second full-size buffer would cost a copy and, on these
    // machines, a page fault per 4 KiB it touches. sf::Image has no writable pixel pointer, but its
    // pixels are a plain vector that create() has just sized.
    const sf::Vector2u size = reader.getSize();
    image.create(size.x, size.y);
    if (!reader.readRows(const_cast<sf::Uint8*>(image.getPixelsPtr()), size.y))
    {
        image = sf::Image();
        return false;
    }
    return true;
}

} // namespace kestrel::image
