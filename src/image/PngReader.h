#pragma once

#include <SFML/Config.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstddef>
#include <string>
#include <vector>

struct png_struct_def;
struct png_info_def;

namespace kestrel::image
{

// Reads a PNG file with libpng, a band of rows at a time, as 8-bit RGBA: the pixels SFML's own reader
// gives (no gamma correction, 16-bit channels cut to their high byte, transparency keys made alpha).
// Silent: an error in the file ends the read with false. Interlaced files are not read (their rows
// only come whole at the last pass).
class PngReader
{
public:
    PngReader() = default;
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Reads the file and its header; false when it is not a PNG this reader takes.
    bool open(const std::string& path);
    sf::Vector2u getSize() const { return m_size; }
    // The next `count` rows, 4 bytes a pixel, into `pixels`; false on an error in the data, and from
    // then on.
    bool readRows(sf::Uint8* pixels, unsigned count);

    // Whether the opened file's chunks run whole, each with its checksum right, up to the end marker.
    // SFML's reader fails a file that does not, and libpng would read its rows all the same.
    bool hasWholeChunks() const;

private:
    bool readHeader();
    static void readBytes(png_struct_def* png, unsigned char* out, std::size_t count);

    std::vector<unsigned char> m_file;
    std::size_t m_offset = 0;
    png_struct_def* m_png = nullptr;
    png_info_def* m_info = nullptr;
    sf::Vector2u m_size;
    unsigned m_rowsLeft = 0;
};

} // namespace kestrel::image
