#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::tiled
{

// Turns a tile layer's base64 "data" string, optionally compressed, into global tile ids (four bytes
// each, little-endian). Keeps its scratch buffers between layers.
class TileDataDecoder
{
public:
    enum class Compression
    {
        None,
        Zlib,
        Gzip,
        Zstd,
    };

    // However long a layer claims to be, no stream may decompress to more than this.
    static constexpr std::size_t MaxDecodedBytes = std::size_t(64) * 1024 * 1024;
    // A stream may also decompress to no more than its layer needs, or this, whichever is more: a
    // tiny hostile stream then costs no more memory than an honest layer of the same size.
    static constexpr std::size_t SmallLayerAllowance = std::size_t(64) * 1024;

    // Decodes text into gids; expectedCount (the layer's width x height) sizes the buffers and bounds
    // the decompressed size. On failure returns false and says why in getError().
    bool decode(std::string_view text, Compression compression, std::size_t expectedCount,
                std::vector<std::uint32_t>& gids);

    const std::string& getError() const { return m_error; }

private:
    bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& bytes);
    bool inflateZlib(const std::vector<std::uint8_t>& input, bool gzip, std::size_t expectedBytes);
    bool decompressZstd(const std::vector<std::uint8_t>& input, std::size_t expectedBytes);
    // The output buffer's first size.
    std::size_t initialOutputSize(std::size_t inputBytes, std::size_t expectedBytes) const;
    // Makes room for more output; false when the limit is reached.
    bool growOutput(std::size_t produced);
    bool failTooLarge();
    bool fail(std::string message);

    std::vector<std::uint8_t> m_encoded;
    std::vector<std::uint8_t> m_decompressed;
    std::size_t m_outputLimit = 0;
    std::string m_error;
};

} // namespace kestrel::tiled
