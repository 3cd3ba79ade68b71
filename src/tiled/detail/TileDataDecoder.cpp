/*
 * Turns a tile layer's base64 text into 32-bit tile ids. decodeBase64 fills m_encoded; inflateZlib
 * or decompressZstd may then expand it into m_decompressed; decode reads each 4 bytes as a
 * little-endian id. decode sets m_outputLimit from the expected tile count before any
 * decompression, and initialOutputSize, growOutput and failTooLarge all read it, so output never
 * grows past it. Each failure stores its message through fail and returns false, and the byte
 * buffers are members reused by the next decode.
 */
#include "tiled/detail/TileDataDecoder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <zlib.h>
#include <zstd.h>

namespace kestrel::tiled
{

namespace
{

// Marker values are above 63, so they never clash with a base64 digit.
constexpr std::uint8_t Invalid = 0xFF;
constexpr std::uint8_t Skip = 0xFE;
// One tile id's worth of bytes; decode explains why it is needed.
constexpr std::size_t Slack = 4;

std::array<std::uint8_t, 256> makeBase64Table()
{
    std::array<std::uint8_t, 256> table{};
    table.fill(Invalid);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Each character of the standard alphabet maps to its 6-bit value; every other byte stays
    // Invalid.
    for (std::uint8_t i = 0; i < 64; ++i)
    {
        table[static_cast<unsigned char>(alphabet[i])] = i;
    }
    // Line breaks and spaces appear in hand-edited or TMX-derived data; they carry nothing.
    table[static_cast<unsigned char>(' ')] = Skip;
    table[static_cast<unsigned char>('\n')] = Skip;
    table[static_cast<unsigned char>('\r')] = Skip;
    table[static_cast<unsigned char>('\t')] = Skip;
    return table;
}

// The byte count of expectedCount tile ids, clamped to the absolute limit.
std::size_t expectedByteCount(std::size_t expectedCount)
{
    // Clamping before multiplying keeps a huge count from overflowing; for example, 100 ids give
    // 400 bytes.
    return std::min(expectedCount, TileDataDecoder::MaxDecodedBytes / 4) * 4;
}

struct ZstdContextDeleter
{
    // Lets unique_ptr free the zstd context on every return path.
    void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

} // namespace

bool TileDataDecoder::fail(std::string message)
{
    m_error = std::move(message);
    return false;
}

bool TileDataDecoder::decode(std::string_view text, Compression compression, std::size_t expectedCount,
                             std::vector<std::uint32_t>& gids)
{
    m_error.clear();
    // gids is emptied first, so it is empty whenever decode fails before the final fill.
    gids.clear();
    if (!decodeBase64(text, m_encoded))
    {
        return false;
    }

    // Example: 100 ids expect 400 bytes. With no larger allowance the limit below is 404, so a
    // 400-byte stream ends before the buffer fills.
    std::size_t expectedBytes = expectedByteCount(expectedCount);
    // The slack lets a stream of exactly the expected size end inside the first buffer.
    m_outputLimit = std::min(std::max(expectedBytes, SmallLayerAllowance), MaxDecodedBytes) + Slack;
    // Any other compression value uses the decoded base64 bytes as they are.
    const std::vector<std::uint8_t>* bytes = &m_encoded;
    if (compression == Compression::Zlib || compression == Compression::Gzip)
    {
        if (!inflateZlib(m_encoded, compression == Compression::Gzip, expectedBytes))
        {
            return false;
        }
        bytes = &m_decompressed;
    }
    else if (compression == Compression::Zstd)
    {
        if (!decompressZstd(m_encoded, expectedBytes))
        {
            return false;
        }
        bytes = &m_decompressed;
    }

    // For example, a 10-byte result would leave 2 bytes over, so it is refused rather than cut
    // short.
    if (bytes->size() % 4 != 0)
    {
        return fail("decoded tile data is " + std::to_string(bytes->size()) +
                    " bytes long, which is not a whole number of 4-byte tile ids");
    }
    gids.resize(bytes->size() / 4);
    const std::uint8_t* in = bytes->data();
    for (std::size_t i = 0; i < gids.size(); ++i, in += 4)
    {
        // Little-endian: the bytes 01 00 00 80 give 0x80000001.
        gids[i] = std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16 |
                  std::uint32_t(in[3]) << 24;
    }
    return true;
}

bool TileDataDecoder::decodeBase64(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    static const std::array<std::uint8_t, 256> Table = makeBase64Table();

    bytes.clear();
    // Four symbols make three bytes; the extra 3 covers a short last group.
    bytes.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t padding = 0;
    std::size_t symbols = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '=')
        {
            ++padding;
            continue;
        }
        std::uint8_t value = Table[c];
        if (value == Skip)
        {
            continue;
        }
        // Any symbol that comes after an '=' is refused.
        if (value == Invalid || padding > 0)
        {
            return fail("tile data is not valid base64 (unexpected character at position " +
                        std::to_string(i) + ")");
        }
        ++symbols;
        // Only the bits still waiting to be emitted matter; older bits shift past the top and drop
        // away.
        bits = (bits << 6) | value;
        bitCount += 6;
        if (bitCount >= 8)
        {
            bitCount -= 8;
            // Example: "QQ==" gives Q=16 twice, which is 12 bits, and emits (16<<6|16)>>4 = 65;
            // the remaining 4 bits are discarded.
            bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    // A lone sixth of a byte cannot come from any input, and padding may only fill the last group.
    if (symbols % 4 == 1 || padding > 2 || (padding > 0 && (symbols + padding) % 4 != 0))
    {
        // Unpadded input such as "QQ" passes; when padding is present, symbols plus padding must
        // be a multiple of four.
        return fail("tile data is not valid base64 (truncated)");
    }
    return true;
}

std::size_t TileDataDecoder::initialOutputSize(std::size_t inputBytes, std::size_t expectedBytes) const
{
    // Room for what the layer needs, but no more than a generous guess from the input: a size written
    // in the file is only believed as far as the data backs it, and the buffer grows as data comes.
    constexpr std::size_t ExpectedRatio = 64;
    // Example: 100 input bytes give a guess of 6400.
    std::size_t guess = std::max<std::size_t>(inputBytes * ExpectedRatio, 4096);
    // So with a 400-byte expectation and 100 input bytes, the buffer starts at 404 bytes if the
    // limit allows.
    return std::min({expectedBytes + Slack, guess, m_outputLimit});
}

bool TileDataDecoder::growOutput(std::size_t produced)
{
    // Only a buffer that has already reached the limit cannot grow.
    if (produced >= m_outputLimit)
    {
        return false;
    }
    // Growth doubles the buffer, capped at the limit. With a limit of 1004, a full 404-byte buffer
    // grows to 808, then to 1004, and then growth fails.
    std::size_t size = std::max<std::size_t>(m_decompressed.size() * 2, 4096);
    m_decompressed.resize(std::min(size, m_outputLimit));
    return true;
}

bool TileDataDecoder::failTooLarge()
{
    return fail("tile data decompresses to more than " + std::to_string(m_outputLimit) +
                " bytes, far more than the layer holds");
}

bool TileDataDecoder::inflateZlib(const std::vector<std::uint8_t>& input, bool gzip,
                                  std::size_t expectedBytes)
{
    const char* format = gzip ? "gzip" : "zlib";
    z_stream stream{};
    // 15 is the largest window; adding 16 asks for the gzip wrapper instead of the zlib one.
    if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK)
    {
        return fail(std::string("could not start ") + format + " decompression");
    }
    m_decompressed.resize(initialOutputSize(input.size(), expectedBytes));
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::size_t produced = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END)
    {
        // The buffer grows only when the previous call filled it completely.
        if (produced == m_decompressed.size() && !growOutput(produced))
        {
            inflateEnd(&stream);
            return failTooLarge();
        }
        stream.next_out = m_decompressed.data() + produced;
        stream.avail_out = static_cast<uInt>(m_decompressed.size() - produced);
        result = inflate(&stream, Z_NO_FLUSH);
        // inflate lowers avail_out as it writes, so the produced count comes from the room left.
        produced = m_decompressed.size() - stream.avail_out;
        // Z_BUF_ERROR with input remaining only means the output was full, and the loop grows it;
        // with no input left, the stream ended early.
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
        {
            inflateEnd(&stream);
            return fail(std::string("tile data is a truncated ") + format + " stream");
        }
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
        {
            std::string reason = stream.msg != nullptr ? stream.msg : "error " + std::to_string(result);
            inflateEnd(&stream);
            return fail(std::string("tile data is not a valid ") + format + " stream (" + reason + ")");
        }
    }
    inflateEnd(&stream);
    m_decompressed.resize(produced);
    return true;
}

bool TileDataDecoder::decompressZstd(const std::vector<std::uint8_t>& input, std::size_t expectedBytes)
{
    std::unique_ptr<ZSTD_DCtx, ZstdContextDeleter> context(ZSTD_createDCtx());
    if (!context)
    {
        return fail("could not start zstd decompression");
    }
    m_decompressed.resize(initialOutputSize(input.size(), expectedBytes));
    ZSTD_inBuffer in{input.data(), input.size(), 0};
    std::size_t produced = 0;
    // An empty input could never make progress, so it is refused outright.
    if (input.empty())
    {
        return fail("tile data is an empty zstd stream");
    }
    while (true)
    {
        if (produced == m_decompressed.size() && !growOutput(produced))
        {
            return failTooLarge();
        }
        ZSTD_outBuffer out{m_decompressed.data() + produced, m_decompressed.size() - produced, 0};
        std::size_t consumedBefore = in.pos;
        // A result of 0 means a frame is fully decoded and flushed.
        std::size_t result = ZSTD_decompressStream(context.get(), &out, &in);
        produced += out.pos;
        if (ZSTD_isError(result))
        {
            return fail(std::string("tile data is not a valid zstd stream (") + ZSTD_getErrorName(result) +
                        ")");
        }
        // Stops the loop from running forever on a call that neither reads nor writes anything.
        if (in.pos == consumedBefore && out.pos == 0)
        {
            return fail("tile data is not a valid zstd stream (no progress)");
        }
        bool inputUsedUp = in.pos == in.size;
        bool frameDone = result == 0;
        // A finished frame with input left means another frame follows, and the loop goes on to
        // decode it.
        if (frameDone && inputUsedUp)
        {
            break;
        }
        // Output room left over while input is used up: the stream stops in the middle of a frame.
        if (inputUsedUp && out.pos < out.size)
        {
            return fail("tile data is a truncated zstd stream");
        }
    }
    m_decompressed.resize(produced);
    return true;
}

} // namespace kestrel::tiled
