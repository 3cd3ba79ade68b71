/*
 * Turns a file path into a texture and an opacity mask through one instance for the whole program,
 * reading the file only when the file cache asks for it.
 */
#include "render/TextureCache.h"

#include "core/ScopedErrSilence.h"
#include "image/ImageFile.h"

#include <SFML/Graphics/Image.hpp>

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
    // The opacity pointer is written only on success, so after a failure the caller's pointer is
    // left as it was.
    const Loaded loaded = m_textures.load(path, [&path] { return read(path); });
    if (loaded && opacity != nullptr)
    {
        *opacity = loaded.opacity;
    }
    return loaded.texture;
}

TextureCache::Loaded TextureCache::read(const std::string& path)
{
    ScopedErrSilence silence;
    sf::Image image;
    auto texture = std::make_shared<sf::Texture>();
    if (!image::ImageFile::load(path, image) || !texture->loadFromImage(image))
    {
        // A failure of either the read or the upload gives an empty Loaded, whose bool is false.
        return {};
    }
    // Kept beside the texture, as the pixels are gone once this returns.
    return {texture, std::make_shared<const OpacityMask>(image)};
}

void TextureCache::clear()
{
    m_textures.clear();
}

} // namespace kestrel
