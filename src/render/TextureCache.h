#pragma once

#include "image/FileCache.h"
#include "render/OpacityMask.h"

#include <SFML/Graphics/Texture.hpp>
#include <cstddef>
#include <memory>
#include <string>

namespace kestrel
{

// The level's textures by file path, kept for the rest of the program: the hundred chairs of the
// two pools draw from one chair sheet, and a second match loads no image at all. A file whose
// modification time or size has changed since is read again. Main thread only.
class TextureCache
{
public:
    static TextureCache& getInstance();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the whole image in the file, or an empty pointer when the file cannot be read
    // or made into a texture. SFML's own message is kept off sf::err(): callers report in their
    // own words. A failure is not remembered, so the next call tries the file again.
    // Given opacity, also hands out which texels of the image are fully opaque.
    std::shared_ptr<const sf::Texture> load(const std::string& path,
                                            std::shared_ptr<const OpacityMask>* opacity = nullptr);

    // For tests only: forgets every texture (their users keep theirs).
    void clear();
    std::size_t size() const { return m_textures.size(); }

private:
    TextureCache() = default;

    // A texture and which of its texels are opaque; empty when the file could not be read.
    struct Loaded
    {
        std::shared_ptr<const sf::Texture> texture;
        std::shared_ptr<const OpacityMask> opacity;

        explicit operator bool() const { return texture != nullptr; }
    };

    static Loaded read(const std::string& path);

    image::FileCache<Loaded> m_textures;
};

} // namespace kestrel
