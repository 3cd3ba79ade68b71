#pragma once

#include <SFML/Graphics/Image.hpp>
#include <string>

namespace kestrel::gui
{

// Reads image files into pixels. PNG files go through libpng, which decodes a full-screen picture
// about four times faster than SFML's reader; any other file goes to sf::Image::loadFromFile, so a
// bad file fails with SFML's own message on sf::err(). Either way the pixels are the same.
class ImageFile
{
public:
    static bool load(const std::string& path, sf::Image& image);

    // libpng's half alone, silent: false for a file that is not a PNG, is broken, or is one that
    // libpng would colour differently from SFML (16 bits per channel, or a gamma other than sRGB's,
    // which libpng corrects and SFML ignores).
    static bool loadPng(const std::string& path, sf::Image& image);
};

} // namespace kestrel::gui
