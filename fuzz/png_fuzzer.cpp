// Feeds whole PNG files to the picture reader: its header and chunk check, its rows a band at a time,
// the whole-image read the textures use, and the transparency a picture reads without a texture.
// Half the inputs get their chunk checksums set right first, so that changed bytes reach libpng's
// decoding instead of stopping at the first wrong checksum.

#include "FuzzSupport.h"
#include "gui/detail/SharedImage.h"
#include "image/ImageFile.h"
#include "image/PngReader.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{

using namespace kestrel::gui;
using namespace kestrel::image;

// Pictures above this many pixels are only read in bands: a whole one would spend the run zeroing.
constexpr std::uint64_t MaxWholePixels = 1u << 22;

std::uint32_t readBigEndian(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

void mendChecksums(std::vector<std::uint8_t>& file)
{
    std::size_t offset = 8;
    while (file.size() >= offset + 12)
    {
        const std::uint32_t length = readBigEndian(&file[offset]);
        if (length > file.size() - offset - 12)
            return;
        const uLong checksum = crc32(crc32(0L, Z_NULL, 0), &file[offset + 4], static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i)
            file[offset + 8 + length + i] = static_cast<std::uint8_t>(checksum >> (24 - 8 * i));
        offset += 12 + std::size_t{length};
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kestrel::fuzz::silenceGameOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::vector<std::uint8_t> file(data + 1, data + size);
    if (data[0] & 1)
        mendChecksums(file);
    const std::string path = (kestrel::fuzz::scratchFolder() / "fuzzed.png").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

    PngReader reader;
    if (!reader.open(path))
        return 0;
    const bool whole = reader.hasWholeChunks();
    const sf::Vector2u pictureSize = reader.getSize();
    if (pictureSize.x == 0 || pictureSize.y == 0)
        std::abort();

    std::vector<sf::Uint8> band(std::size_t{pictureSize.x} * 4 * 3);
    for (unsigned row = 0; row < pictureSize.y; row += 3)
    {
        if (!reader.readRows(band.data(), std::min(3u, pictureSize.y - row)))
            break;
    }
    // Past the last row there is nothing more to read.
    if (reader.readRows(band.data(), 1))
        std::abort();

    if (whole)
    {
        SharedImage picture(path, pictureSize);
        (void)picture.isTransparent(pictureSize.x - 1, pictureSize.y - 1);
    }
    if (std::uint64_t{pictureSize.x} * pictureSize.y <= MaxWholePixels)
    {
        sf::Image image;
        if (ImageFile::loadPng(path, image) && image.getSize() != pictureSize)
            std::abort();
    }
    return 0;
}
