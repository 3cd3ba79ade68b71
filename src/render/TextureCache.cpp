#include "render/TextureCache.h"

#include "objects/ScopedErrSilence.h"

#include <SFML/Graphics/Image.hpp>
#include <system_error>

namespace kestrel
{

TextureCache& TextureCache::getInstance()
{
    static TextureCache instance;
    return instance;
}

std::shared_ptr<const sf::Texture> TextureCache::load(const std::string& path)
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
            return cached->second.texture;
        }
    }

    ScopedErrSilence silence;
    sf::Image image;
    auto texture = std::make_shared<sf::Texture>();
    if (!image.loadFromFile(path) || !texture->loadFromImage(image))
    {
        m_entries.erase(path);
        return nullptr;
    }
    if (!error)
    {
        m_entries[path] = Entry{modified, fileSize, texture};
    }
    return texture;
}

void TextureCache::clear()
{
    m_entries.clear();
}

} // namespace kestrel
