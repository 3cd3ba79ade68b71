#include "gui/ImageFile.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <png.h>
#include <string_view>
#include <vector>

namespace kestrel::gui
{
namespace
{

// No graphics card makes a texture wider or taller; a header claiming more is left to SFML's reader.
constexpr std::uint32_t MaxSide = 16384;
constexpr std::uintmax_t MaxFileBytes = 256u * 1024u * 1024u;

// gAMA values, in 1/100000, that libpng leaves alone as sRGB's own 1/2.2.
constexpr std::uint32_t LowestSrgbGamma = 45000;
constexpr std::uint32_t HighestSrgbGamma = 46000;

constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t readBigEndian(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Walks the chunks: whether libpng's pixels of this file are exactly SFML's. A file whose chunks do
// not run whole up to the end marker is left to SFML, which rejects some that libpng would patch up.
bool decodesAsSfmlDoes(const std::vector<unsigned char>& file)
{
    if (file.size() < Signature.size() || std::memcmp(file.data(), Signature.data(), Signature.size()) != 0)
        return false;

    std::size_t offset = Signature.size();
    bool headerSeen = false;
    bool pixelsSeen = false;
    while (file.size() - offset >= 12)
    {
        const std::uint32_t length = readBigEndian(&file[offset]);
        const std::string_view type(reinterpret_cast<const char*>(&file[offset + 4]), 4);
        const unsigned char* data = &file[offset + 8];
        if (length > file.size() - offset - 12)
            return false;

        if (type == "IHDR" && length >= 13)
        {
            const std::uint32_t width = readBigEndian(data);
            const std::uint32_t height = readBigEndian(data + 4);
            const unsigned bitDepth = data[8];
            if (width > MaxSide || height > MaxSide || bitDepth > 8)
                return false;
            headerSeen = true;
        }
        else if (type == "gAMA" && length == 4)
        {
            const std::uint32_t gamma = readBigEndian(data);
            if (gamma < LowestSrgbGamma || gamma > HighestSrgbGamma)
                return false;
        }
        else if (type == "IDAT")
        {
            pixelsSeen = true;
        }
        else if (type == "IEND")
        {
            return headerSeen && pixelsSeen;
        }
        offset += 12 + std::size_t{length};
    }
    return false;
}

std::vector<unsigned char> readFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > MaxFileBytes)
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::ifstream stream(path, std::ios::binary);
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return {};
    return bytes;
}

} // namespace

bool ImageFile::load(const std::string& path, sf::Image& image)
{
    return loadPng(path, image) || image.loadFromFile(path);
}

bool ImageFile::loadPng(const std::string& path, sf::Image& image)
{
    const std::vector<unsigned char> file = readFile(path);
    if (!decodesAsSfmlDoes(file))
        return false;

    // libpng's simplified reader reports errors in `message`; it never prints or aborts, and it frees
    // its own state when it fails or finishes.
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size()))
    {
        png_image_free(&png);
        return false;
    }

    // Decoded straight into the image: a second full-size buffer would cost a copy and, on these
    // machines, a page fault per 4 KiB it touches. sf::Image has no writable pixel pointer, but its
    // pixels are a plain vector that create() has just sized.
    png.format = PNG_FORMAT_RGBA;
    image.create(png.width, png.height);
    auto* pixels = const_cast<sf::Uint8*>(image.getPixelsPtr());
    if (!png_image_finish_read(&png, nullptr, pixels, 0, nullptr))
    {
        png_image_free(&png);
        image = sf::Image();
        return false;
    }
    return true;
}

} // namespace kestrel::gui
