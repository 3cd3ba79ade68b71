#pragma once

#include "gui/detail/SharedImage.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::gui
{

// A texture value as a form writes it: "file.png" Part(l, t, w, h) Middle(l, t, w, h) Smooth.
struct TextureOptions
{
    std::string file; // empty for None
    bool hasPart = false;
    sf::IntRect part;        // the part of the image to use
    std::vector<int> middle; // 1, 2 or 4 numbers of the 9-slice centre, relative to the part
    bool smooth = true;
};

// An image a widget draws, stretched over a rectangle or as a 9-slice. The pixels are read when
// the form is loaded (no graphics context needed); the GPU texture is made on the first draw. Both
// are shared by every widget showing the same file, and kept by the image cache for the next load.
class Texture
{
public:
    Texture() = default;

    // False, leaving this texture empty, when the file cannot be read.
    bool load(const std::string& path, const TextureOptions& options);
    bool load(const std::string& path);
    void reset();

    bool isLoaded() const { return m_image != nullptr; }
    const std::string& getPath() const { return m_path; }
    // Size of the part of the image in use.
    sf::Vector2f getImageSize() const;
    bool isSmooth() const { return m_smooth; }

    // Whether the pixel under a point of a widget of the given size, over which the image is
    // stretched, is fully transparent.
    bool isTransparentAt(sf::Vector2f point, sf::Vector2f size) const;

    void draw(sf::RenderTarget& target, sf::RenderStates states, sf::FloatRect rect, sf::Color tint) const;

private:
    std::string m_path;
    std::shared_ptr<SharedImage> m_image;
    sf::IntRect m_part;
    sf::IntRect m_middle; // relative to m_part; empty when stretched whole
    bool m_smooth = true;
};

} // namespace kestrel::gui
