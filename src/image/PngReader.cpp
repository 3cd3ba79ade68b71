/*
 * Reads a whole PNG into memory, lets libpng decode it from that buffer through readBytes, and
 * sets libpng's transforms so every accepted file comes out as 8-bit RGBA rows. open() must come
 * first: it checks the signature, creates libpng's structures and reads the header. readRows()
 * then hands out rows in order until the header's height is used up. libpng errors jump back into
 * readHeader or readRows, which turn them into false. hasWholeChunks() walks the same buffer on
 * its own to check chunk lengths and checksums.
 */
#include "image/PngReader.h"

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <png.h>
#include <string_view>
#include <zlib.h>

namespace kestrel::image
{
namespace
{

// No graphics card makes a texture wider or taller; a header claiming more is left to SFML's reader.
constexpr std::uint32_t MaxSide = 16384;
// Files larger than this are not read into memory here and are left to SFML's reader.
constexpr std::uintmax_t MaxFileBytes = 256u * 1024u * 1024u;

constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);

std::vector<unsigned char> readFile(const std::string& path)
{
    std::error_code error;
    // A non-regular path, an empty file, one past the limit or a short read gives an empty buffer,
    // which then fails the signature check.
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

bool hasSignature(const std::vector<unsigned char>& file)
{
    return file.size() >= Signature.size() &&
           std::memcmp(file.data(), Signature.data(), Signature.size()) == 0;
}

// Most significant byte first, as PNG stores lengths and checksums: bytes 00 00 00 0D give 13.
std::uint32_t readBigEndian(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// libpng hands errors here; jumping back to the reader's setjmp keeps it from printing them.
[[noreturn]] void jumpOnError(png_structp png, png_const_charp)
{
    // Returns to the setjmp of the call in progress, readHeader or readRows, which then sees 1.
    png_longjmp(png, 1);
}

// Warnings are dropped so the reader stays silent.
void ignoreWarning(png_structp, png_const_charp) {}

} // namespace

PngReader::~PngReader()
{
    // The info struct is passed only if it was made, since open can fail between creating the two.
    if (m_png != nullptr)
        png_destroy_read_struct(&m_png, m_info != nullptr ? &m_info : nullptr, nullptr);
}

bool PngReader::open(const std::string& path)
{
    // One file per reader.
    if (m_png != nullptr)
        return false;
    m_file = readFile(path);
    // The signature is checked on the buffer before any libpng structure exists.
    if (!hasSignature(m_file))
        return false;
    m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, ignoreWarning);
    if (m_png == nullptr)
        return false;
    m_info = png_create_info_struct(m_png);
    if (m_info == nullptr)
        return false;
    // libpng pulls its input through readBytes from m_file, with this reader as its io pointer,
    // never from the disk.
    png_set_read_fn(m_png, this, &PngReader::readBytes);
    return readHeader();
}

// Only plain values live in here: libpng's errors jump back to the setjmp, past every frame between.
bool PngReader::readHeader()
{
    // Nonzero when jumpOnError jumps back from inside png_read_info or png_read_update_info.
    if (setjmp(png_jmpbuf(m_png)))
        return false;

    png_read_info(m_png, m_info);
    const png_uint_32 width = png_get_image_width(m_png, m_info);
    const png_uint_32 height = png_get_image_height(m_png, m_info);
    const int colorType = png_get_color_type(m_png, m_info);
    const int bitDepth = png_get_bit_depth(m_png, m_info);
    // Interlaced rows are only whole after the last pass, so such files are left to SFML.
    if (width > MaxSide || height > MaxSide || png_get_interlace_type(m_png, m_info) != PNG_INTERLACE_NONE)
        return false;

    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(m_png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(m_png);
    const bool keyedTransparency = png_get_valid(m_png, m_info, PNG_INFO_tRNS) != 0;
    if (keyedTransparency)
        png_set_tRNS_to_alpha(m_png);
    if (bitDepth == 16)
        png_set_strip_16(m_png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(m_png);
    // Only files with neither an alpha channel nor a transparency key get an opaque filler byte
    // after each RGB triple; the others take alpha from the file.
    if (!keyedTransparency && (colorType & PNG_COLOR_MASK_ALPHA) == 0)
        png_set_filler(m_png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(m_png, m_info);
    // Every transform above must end in four bytes a pixel: a 100-pixel-wide image must now give
    // 400 bytes a row, else the file is refused.
    if (png_get_rowbytes(m_png, m_info) != std::size_t{width} * 4)
        return false;

    m_size = sf::Vector2u(width, height);
    // readRows counts down from here.
    m_rowsLeft = height;
    return true;
}

bool PngReader::readRows(sf::Uint8* pixels, unsigned count)
{
    // Asking for more rows than remain, or reading before open created the libpng struct, fails; a
    // count of zero succeeds and reads nothing.
    if (m_png == nullptr || count > m_rowsLeft)
        return false;
    if (setjmp(png_jmpbuf(m_png)))
    {
        // libpng's state after an error is not fit for reading on.
        m_rowsLeft = 0;
        return false;
    }

    // Rows are packed with no padding: a 1920-pixel row is 7680 bytes.
    const std::size_t stride = std::size_t{m_size.x} * 4;
    for (unsigned row = 0; row < count; ++row)
        png_read_row(m_png, pixels + row * stride, nullptr);
    m_rowsLeft -= count;
    return true;
}

void PngReader::readBytes(png_struct_def* png, unsigned char* out, std::size_t count)
{
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    // Subtracting first keeps the check from overflowing; png_error goes through jumpOnError and
    // does not return, so the copy never runs past the buffer.
    if (count > reader->m_file.size() - reader->m_offset)
        png_error(png, "the file ends early");
    std::memcpy(out, reader->m_file.data() + reader->m_offset, count);
    reader->m_offset += count;
}

bool PngReader::hasWholeChunks() const
{
    if (!hasSignature(m_file))
        return false;
    std::size_t offset = Signature.size();
    // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte checksum, 12 bytes
    // beyond its data; fewer than 12 bytes left means no end marker was found.
    while (m_file.size() - offset >= 12)
    {
        const std::uint32_t length = readBigEndian(&m_file[offset]);
        if (length > m_file.size() - offset - 12)
            return false;
        const unsigned char* typeAndData = &m_file[offset + 4];
        // The checksum covers the type and the data but not the length: an IEND chunk of length 0
        // checks 4 bytes.
        const uLong checksum = crc32(crc32(0L, Z_NULL, 0), typeAndData, static_cast<uInt>(length + 4));
        if (checksum != readBigEndian(typeAndData + 4 + length))
            return false;
        // Anything after the end marker is not looked at.
        if (std::memcmp(typeAndData, "IEND", 4) == 0)
            return true;
        offset += 12 + std::size_t{length};
    }
    return false;
}

} // namespace kestrel::image
