#include "gui/detail/ImageCache.h"

#include "image/PngReader.h"

#include <SFML/Graphics/Image.hpp>
#include <system_error>

namespace kestrel::gui
{

ImageCache& ImageCache::getInstance()
{
    static ImageCache instance;
    return instance;
}

std::shared_ptr<SharedImage> ImageCache::load(const std::string& path)
{
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    const std::uintmax_t fileSize = error ? 0 : std::filesystem::file_size(path, error);
    if (error)
    {
        // Gone or unreadable: nothing of it is kept, and reading it below fails as it should.
        m_entries.erase(path);
    }
    else
    {
        const auto cached = m_entries.find(path);
        if (cached != m_entries.end() && cached->second.modified == modified &&
            cached->second.fileSize == fileSize)
        {
            return cached->second.image;
        }
    }

    std::shared_ptr<SharedImage> image;
    image::PngReader png;
    if (png.open(path) && png.hasWholeChunks())
    {
        // Its pixels go straight from the file into the texture on first use.
        image = std::make_shared<SharedImage>(path, png.getSize());
    }
    else
    {
        auto pixels = std::make_unique<sf::Image>();
        if (!pixels->loadFromFile(path))
        {
            m_entries.erase(path);
            return nullptr;
        }
        image = std::make_shared<SharedImage>(std::move(pixels));
    }
    if (!error)
    {
        m_entries[path] = Entry{modified, fileSize, image};
    }
    return image;
}

void ImageCache::clear()
{
    m_entries.clear();
}

} // namespace kestrel::gui
