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

    // Decompressed data larger than this is refused; it bounds what a tiny hostile stream can make
    // the reader allocate.
    static constexpr std::size_t kMaxDecodedBytes = std::size_t(64) * 1024 * 1024;

    // Decodes text into gids; expectedCount only sizes the buffers. On failure returns false and says
    // why in getError().
    bool decode(std::string_view text, Compression compression, std::size_t expectedCount,
                std::vector<std::uint32_t>& gids);

    const std::string& getError() const { return m_error; }

private:
    bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& bytes);
    bool inflateZlib(const std::vector<std::uint8_t>& input, bool gzip, std::size_t expectedBytes);
    bool decompressZstd(const std::vector<std::uint8_t>& input, std::size_t expectedBytes);
    // Makes room for more output; false when the limit is reached.
    bool growOutput(std::size_t produced);
    bool fail(std::string message);

    std::vector<std::uint8_t> m_encoded;
    std::vector<std::uint8_t> m_decompressed;
    std::string m_error;
};

} // namespace kestrel::tiled
