/*
 * Builds tile layer data in the forms the map reader accepts, so tests can make inputs of any size
 * and compression without fixture files. Data flows through littleEndianBytes, then compress, then
 * base64. Gids become four bytes each, are optionally zlib, gzip or zstd compressed, and end as
 * base64 text for a layer's "data" field. deflate, zstd and zstdStream are also called directly,
 * to produce frames without a content size or to truncate valid streams.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>
#include <zstd.h>

// Tile data as Tiled writes it: little-endian gids, compressed, in base64.
namespace kestrel::tiled::test::encoding
{

// Writes the lowest byte first: gid 0x80000001 becomes bytes 01 00 00 80, so N gids always give 4N
// bytes.
inline std::string littleEndianBytes(const std::vector<std::uint32_t>& gids)
{
    std::string bytes;
    for (std::uint32_t gid : gids)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            bytes.push_back(static_cast<char>((gid >> shift) & 0xFF));
        }
    }
    return bytes;
}

inline std::string base64(const std::string& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    std::size_t i = 0;
    // Each full group of three bytes is packed into 24 bits and written out as four 6-bit indices,
    // highest bits first.
    for (; i + 2 < bytes.size(); i += 3)
    {
        std::uint32_t group = std::uint32_t(std::uint8_t(bytes[i])) << 16 |
                              std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 | std::uint8_t(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
        {
            text.push_back(alphabet[(group >> shift) & 63]);
        }
    }
    // A tail of one byte gives two characters plus "==", and a tail of two gives three characters
    // plus "=". For example, 20 bytes are six full groups plus two, so they encode to 28
    // characters ending in one '='.
    std::size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        std::uint32_t group = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (rest == 2)
        {
            group |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        }
        text.push_back(alphabet[(group >> 18) & 63]);
        text.push_back(alphabet[(group >> 12) & 63]);
        text.push_back(rest == 2 ? alphabet[(group >> 6) & 63] : '=');
        text.push_back('=');
    }
    return text;
}

inline std::string deflate(const std::string& bytes, bool gzip)
{
    z_stream stream{};
    // Window bits of 15 ask zlib for a zlib header; adding 16 asks for a gzip header and trailer
    // instead.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // The buffer is sized past deflateBound so the single Z_FINISH call below can write the whole
    // stream; resize then trims it to total_out.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::string zstd(const std::string& bytes)
{
    std::string out(ZSTD_compressBound(bytes.size()), '\0');
    // Compresses at level 3; ZSTD_compress returns the frame's length, which trims the buffer.
    out.resize(ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3));
    return out;
}

// As a streaming compressor writes it: no content size in the frame header.
inline std::string zstdStream(const std::string& bytes)
{
    ZSTD_CCtx* context = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, 3);
    std::string out(ZSTD_compressBound(bytes.size()) + 64, '\0');
    ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
    ZSTD_outBuffer buffer{out.data(), out.size(), 0};
    ZSTD_compressStream2(context, &buffer, &in, ZSTD_e_continue);
    // ZSTD_e_continue feeds the input, and ZSTD_e_end flushes and closes the frame; buffer.pos
    // then counts the bytes written, which the resize keeps.
    ZSTD_compressStream2(context, &buffer, &in, ZSTD_e_end);
    ZSTD_freeCCtx(context);
    out.resize(buffer.pos);
    return out;
}

inline std::string compress(const std::string& bytes, const std::string& compression)
{
    if (compression == "zlib")
    {
        return deflate(bytes, false);
    }
    if (compression == "gzip")
    {
        return deflate(bytes, true);
    }
    if (compression == "zstd")
    {
        return zstd(bytes);
    }
    // Any other name returns the bytes unchanged, which the tests use for uncompressed data.
    return bytes;
}

} // namespace kestrel::tiled::test::encoding
