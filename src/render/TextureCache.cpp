#include "render/TextureCache.h"

#include "core/ScopedErrSilence.h"
#include "image/ImageFile.h"

#include <SFML/Graphics/Image.hpp>
#include <system_error>

namespace kestrel
{

TextureCache& TextureCache::getInstance()
{
    static TextureCache instance;
    return instance;
}

std::shared_ptr<const sf::Texture> TextureCache::load(const std::string& path,
                                                      std::shared_ptr<const OpacityMask>* opacity)
{
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    const std::uintmax_t fileSize = error ? 0 : std::filesystem::file_size(path, error);
    if (error)
    {
        // Gone or unreadable: nothing of it is kept, and loading it below fails as it should.
        m_entries.erase(path);
    }
    else
    {
        const auto cached = m_entries.find(path);
        if (cached != m_entries.end() && cached->second.modified == modified &&
            cached->second.fileSize == fileSize)
        {
            if (opacity != nullptr)
            {
                *opacity = cached->second.opacity;
            }
            return cached->second.texture;
        }
    }

    ScopedErrSilence silence;
    sf::Image image;
    auto texture = std::make_shared<sf::Texture>();
    if (!image::ImageFile::load(path, image) || !texture->loadFromImage(image))
    {
        m_entries.erase(path);
        return nullptr;
    }
    // Kept beside the texture, as the pixels are gone once this returns.
    auto mask = std::make_shared<const OpacityMask>(image);
    if (opacity != nullptr)
    {
        *opacity = mask;
    }
    if (!error)
    {
        m_entries[path] = Entry{modified, fileSize, texture, mask};
    }
    return texture;
}

void TextureCache::clear()
{
    m_entries.clear();
}

} // namespace kestrel
