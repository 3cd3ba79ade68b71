#pragma once

#include <SFML/Graphics/Image.hpp>
#include <string>

namespace kestrel::image
{

// Reads image files into pixels. PNG files go through libpng (PngReader), which decodes a full-screen
// picture about four times faster than SFML's reader; any other file, and a PNG that libpng cannot
// read as SFML would, goes to sf::Image::loadFromFile, so the pixels are SFML's and a bad file fails
// with SFML's own message on sf::err().
class ImageFile
{
public:
    static bool load(const std::string& path, sf::Image& image);

    // libpng's half alone, silent, and safe on any thread: false for a file it leaves to SFML.
    static bool loadPng(const std::string& path, sf::Image& image);
};

} // namespace kestrel::image
