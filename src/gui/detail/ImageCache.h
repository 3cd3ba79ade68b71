#pragma once

#include "gui/detail/SharedImage.h"
#include "image/FileCache.h"

#include <cstddef>
#include <memory>
#include <string>

namespace kestrel::gui
{

// The images of every form by file path, read once and kept for the rest of the program, so that
// loading a form again (the menu on every visit) reads no picture. A PNG is only checked here (its
// header and chunks) and streams into its texture at the first draw; any other file is decoded
// here. A file whose modification time or size has changed since is read again. Main thread only.
class ImageCache
{
public:
    static ImageCache& getInstance();

    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The image in the file, or null when it cannot be read (SFML says why on sf::err()). A
    // failure is not remembered: the next call tries the file again.
    std::shared_ptr<SharedImage> load(const std::string& path);

    // For tests only: forgets every image (widgets keep the ones they show).
    void clear();
    std::size_t size() const { return m_images.size(); }

private:
    ImageCache() = default;

    static std::shared_ptr<SharedImage> read(const std::string& path);

    image::FileCache<std::shared_ptr<SharedImage>> m_images;
};

} // namespace kestrel::gui
