#pragma once

#include "render/OpacityMask.h"

#include <SFML/Graphics/Texture.hpp>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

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
    std::size_t size() const { return m_entries.size(); }

private:
    TextureCache() = default;

    struct Entry
    {
        std::filesystem::file_time_type modified;
        std::uintmax_t fileSize = 0;
        std::shared_ptr<const sf::Texture> texture;
        std::shared_ptr<const OpacityMask> opacity;
    };

    std::unordered_map<std::string, Entry> m_entries;
};

} // namespace kestrel
