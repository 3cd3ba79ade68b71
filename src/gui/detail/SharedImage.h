#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::gui
{

// One image file as every widget showing it shares it: its size, which of its pixels are fully
// transparent (for widgets that ignore the mouse there), and the GPU texture made from it on first
// use. A PNG is streamed from its file straight into the texture a band of rows at a time, so its
// pixels never sit whole in memory; an image given decoded is let go once the texture holds it.
class SharedImage
{
public:
    // A PNG whose header and chunks have been checked (PngReader): read on first use.
    SharedImage(std::string pngPath, sf::Vector2u size);
    // An image already decoded.
    explicit SharedImage(std::unique_ptr<sf::Image> pixels);

    sf::Vector2u getSize() const { return m_size; }
    // Whether the pixel at (x, y), inside the image, is fully transparent.
    bool isTransparent(unsigned x, unsigned y);
    // The texture to draw with, set to smoothed or unsmoothed sampling, made on first use (which
    // needs a graphics context); null when it cannot be made. The setting holds until the next call.
    const sf::Texture* getTexture(bool smooth);

private:
    void makeTexture();
    // Reads the PNG's rows into the texture, when given, and the transparent pixels.
    bool streamPng(sf::Texture* texture);
    void makeTextureFromPixels();
    void markTransparent(const sf::Uint8* rgba, std::size_t firstPixel, std::size_t count);

    sf::Vector2u m_size;
    // Until the texture is made: the file to stream, or the decoded pixels.
    std::string m_pngPath;
    std::unique_ptr<sf::Image> m_pixels;
    // After that: one flag per pixel, row by row; empty when no pixel is transparent.
    std::vector<bool> m_transparent;
    bool m_transparencyKnown = false;
    std::unique_ptr<sf::Texture> m_texture;
};

} // namespace kestrel::gui
