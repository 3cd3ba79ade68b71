#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <memory>
#include <vector>

namespace kestrel::gui
{

// One image file as every widget showing it shares it: its size, which of its pixels are fully
// transparent (for widgets that ignore the mouse there), and the GPU texture made from it on the
// first draw. Once the texture holds the pixels, the decoded copy is let go: kept, it would double
// the memory of every picture.
class SharedImage
{
public:
    explicit SharedImage(std::unique_ptr<sf::Image> pixels);

    sf::Vector2u getSize() const { return m_size; }
    // Whether the pixel at (x, y), inside the image, is fully transparent.
    bool isTransparent(unsigned x, unsigned y) const;
    // The texture to draw with, set to smoothed or unsmoothed sampling, made on first use (which
    // needs a graphics context); null when it cannot be made. The setting holds until the next call.
    const sf::Texture* getTexture(bool smooth);

private:
    void releasePixels();

    sf::Vector2u m_size;
    // Until a texture is made.
    std::unique_ptr<sf::Image> m_pixels;
    // After that: one flag per pixel, row by row; empty when no pixel is transparent.
    std::vector<bool> m_transparent;
    std::unique_ptr<sf::Texture> m_texture;
};

} // namespace kestrel::gui
