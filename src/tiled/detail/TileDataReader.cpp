/*
 * Reads a tile layer's cells into one flat vector of gids, row by row. read sends a layer with
 * "chunks" to readChunks; otherwise it checks width x height against MaxLayerCells and passes
 * "data" to decodeTileData. decodeTileData takes either a gid array that the tree builder set
 * aside, found by index in m_tree, or a base64 string that m_decoder decodes and decompresses.
 * readChunks makes two passes over ChunkAssembler: first it checks and records every chunk's
 * rectangle and caps their bounding box, then it claims each chunk's cells and decodes its data,
 * and it makes and fills the grid only once every chunk has passed. Every failure goes through
 * m_fields.fail, with a Where naming the layer or chunk.
 */
#include "tiled/detail/TileDataReader.h"

#include "base/ShortText.h"
#include "tiled/detail/JsonValue.h"

#include <limits>

namespace kestrel::tiled
{

using nlohmann::json;

namespace
{

// 4096 x 4096 tiles; far beyond any level, small enough that a hostile file cannot exhaust memory.
constexpr std::uint64_t MaxLayerCells = std::uint64_t(1) << 24;

// "16 x 16 tiles at -16,32"
std::string describeChunk(const ChunkAssembler::Chunk& chunk)
{
    return std::to_string(chunk.width) + " x " + std::to_string(chunk.height) + " tiles at " +
           std::to_string(chunk.x) + "," + std::to_string(chunk.y);
}

} // namespace

bool TileDataReader::read(json& value, std::vector<std::uint32_t>& gids, Vector2i& start, Vector2i& size,
                          const Where& where)
{
    // Chunks take precedence here; readChunks then refuses a layer that also has "data".
    if (json* chunks = findField(value, "chunks"))
    {
        return readChunks(*chunks, value, gids, start, size, where);
    }
    // Both sizes are required on a finite layer; a chunked layer's size comes from its chunks
    // instead.
    if (!m_fields.getCount(value, "width", size.x, &where, FieldReader::Required) ||
        !m_fields.getCount(value, "height", size.y, &where, FieldReader::Required))
    {
        return false;
    }
    // The product is taken in 64 bits so that two large counts cannot overflow: 5000 x 5000 gives
    // 25,000,000, above the 16,777,216 cap, and is refused before any buffer is sized.
    std::uint64_t cells = std::uint64_t(size.x) * std::uint64_t(size.y);
    if (cells > MaxLayerCells)
    {
        return failTooManyTiles(cells, where);
    }
    std::string encoding;
    std::string compression;
    if (!m_fields.getString(value, "encoding", encoding, &where) ||
        !m_fields.getString(value, "compression", compression, &where))
    {
        return false;
    }

    json* data = findField(value, "data");
    if (data == nullptr)
    {
        // A layer of zero cells, such as one of width 0, may leave out "data" and reads as no
        // gids; any other layer must have it.
        if (cells == 0)
        {
            return true;
        }
        return m_fields.fail(ParseStatus::CorruptData, &where, "has no \"data\"");
    }
    // cells is at most MaxLayerCells here, so the cast to size_t cannot lose bits; it tells the
    // decoder how many gids to expect.
    return decodeTileData(*data, encoding, compression, static_cast<std::size_t>(cells), gids, where);
}

bool TileDataReader::failTooManyTiles(std::uint64_t cells, const Where& where)
{
    return m_fields.fail(ParseStatus::Unsupported, &where,
                         "has " + std::to_string(cells) + " tiles, more than the " +
                             std::to_string(MaxLayerCells) + " this reader accepts");
}

bool TileDataReader::decodeTileData(json& data, const std::string& encoding, const std::string& compression,
                                    std::size_t expectedCount, std::vector<std::uint32_t>& gids,
                                    const Where& where)
{
    std::size_t arrayIndex = 0;
    // A JSON array of ids is not held in data itself: the tree builder kept it apart, and
    // isGidArray gives its index in m_tree's list.
    if (JsonTreeBuilder::isGidArray(data, arrayIndex))
    {
        JsonTreeBuilder::GidArray& array = m_tree.getGidArrays()[arrayIndex];
        // valid is false when some element was not a whole number in the uint32 range;
        // firstInvalidIndex names the first such element, counted from 0.
        if (!array.valid)
        {
            return m_fields.fail(ParseStatus::CorruptData, &where,
                                 "tile data element " + std::to_string(array.firstInvalidIndex) +
                                     " is not a tile id (a whole number from 0 to 4294967295)");
        }
        // The ids are moved out of the tree, not copied, so each array is handed out once;
        // readChunks reads an array's length before this move.
        gids = std::move(array.gids);
        return true;
    }

    if (!data.is_string())
    {
        return m_fields.fail(ParseStatus::NotAMap, &where,
                             "\"data\" must be an array of tile ids or a base64 string, not " +
                                 describeJson(data));
    }
    // The encoding matters only for string data: arrays are taken whatever "encoding" says, and
    // XML maps list their own formats in the message.
    if (encoding != "base64")
    {
        return m_fields.fail(ParseStatus::Unsupported, &where,
                             "holds its tile data as a string with the encoding " +
                                 quotedShortText(encoding) +
                                 (m_fromXml ? "; only csv, base64 and <tile> elements are read"
                                            : "; only JSON arrays and base64 are read"));
    }
    // An empty compression string means uncompressed base64; any name other than the three below
    // is refused.
    TileDataDecoder::Compression method = TileDataDecoder::Compression::None;
    if (compression == "zlib")
    {
        method = TileDataDecoder::Compression::Zlib;
    }
    else if (compression == "gzip")
    {
        method = TileDataDecoder::Compression::Gzip;
    }
    else if (compression == "zstd")
    {
        method = TileDataDecoder::Compression::Zstd;
    }
    else if (!compression.empty())
    {
        return m_fields.fail(ParseStatus::Unsupported, &where,
                             "uses the compression " + quotedShortText(compression) +
                                 "; only zlib, gzip and zstd are read");
    }
    // The decoder sizes its work by expectedCount and caps how far the data may decompress; its
    // message becomes the CorruptData reason.
    if (!m_decoder.decode(data.get_ref<const std::string&>(), method, expectedCount, gids))
    {
        return m_fields.fail(ParseStatus::CorruptData, &where, m_decoder.getError());
    }
    return true;
}

bool TileDataReader::readChunks(json& chunks, json& value, std::vector<std::uint32_t>& gids, Vector2i& start,
                                Vector2i& size, const Where& where)
{
    // A layer holding both would have two sources for its cells, so it is refused.
    if (findField(value, "data") != nullptr)
    {
        return m_fields.fail(ParseStatus::NotAMap, &where, "has both \"data\" and \"chunks\"");
    }
    if (!chunks.is_array())
    {
        return m_fields.fail(ParseStatus::NotAMap, &where,
                             "\"chunks\" must be an array, not " + describeJson(chunks));
    }
    // Tiled writes the chunks' bounding box beside them; the chunks themselves decide, but the fields
    // must still be what Tiled writes.
    int ignored = 0;
    std::string encoding;
    std::string compression;
    // The values go to ignored, so only their type is checked; start and size are set from the
    // chunks' bounding box at the end.
    if (!m_fields.getInt(value, "startx", ignored, &where) ||
        !m_fields.getInt(value, "starty", ignored, &where) ||
        !m_fields.getCount(value, "width", ignored, &where) ||
        !m_fields.getCount(value, "height", ignored, &where) ||
        !m_fields.getString(value, "encoding", encoding, &where) ||
        !m_fields.getString(value, "compression", compression, &where))
    {
        return false;
    }

    // First every chunk's rectangle, and the length of the data that is already in memory, so that the
    // grid is made only for a box that is known to be sane.
    auto& items = chunks.get_ref<json::array_t&>();
    m_chunks.clear();
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        Where chunkWhere{"chunk", nullptr, i, &where};
        json& item = items[i];
        if (!item.is_object())
        {
            return m_fields.fail(ParseStatus::NotAMap, &chunkWhere,
                                 "must be a JSON object, not " + describeJson(item));
        }
        // These limits bound x and y to int and width and height to 1 and up, so that the position
        // of each chunk's last tile can be checked below.
        constexpr std::int64_t IntMin = std::numeric_limits<int>::min();
        constexpr std::int64_t IntMax = std::numeric_limits<int>::max();
        ChunkAssembler::Chunk chunk;
        if (!m_fields.getWholeNumber(item, "x", chunk.x, IntMin, IntMax, &chunkWhere,
                                     FieldReader::Required) ||
            !m_fields.getWholeNumber(item, "y", chunk.y, IntMin, IntMax, &chunkWhere,
                                     FieldReader::Required) ||
            !m_fields.getWholeNumber(item, "width", chunk.width, 1, IntMax, &chunkWhere,
                                     FieldReader::Required) ||
            !m_fields.getWholeNumber(item, "height", chunk.height, 1, IntMax, &chunkWhere,
                                     FieldReader::Required))
        {
            return false;
        }
        // Every tile must have a position an int can hold.
        if (chunk.x + chunk.width - 1 > IntMax || chunk.y + chunk.height - 1 > IntMax)
        {
            // For example, x 2147483600 with width 100 puts the last tile at 2147483699, beyond
            // IntMax, so the chunk is refused.
            return m_fields.fail(ParseStatus::Unsupported, &chunkWhere,
                                 "reaches beyond tile " + std::to_string(IntMax) + " (" +
                                     describeChunk(chunk) + ")");
        }
        // A single chunk must keep to the same cap as a whole layer before its data is decoded.
        std::uint64_t cells = std::uint64_t(chunk.width) * std::uint64_t(chunk.height);
        if (cells > MaxLayerCells)
        {
            return failTooManyTiles(cells, chunkWhere);
        }
        // Only whether "data" exists is checked here; a string's length is known only once it is
        // decoded in the second pass.
        json* data = findField(item, "data");
        if (data == nullptr)
        {
            return m_fields.fail(ParseStatus::CorruptData, &chunkWhere, "has no \"data\"");
        }
        std::size_t arrayIndex = 0;
        // An array's length is already known, so a wrong one fails now, before any chunk is
        // decoded or any grid is made.
        if (JsonTreeBuilder::isGidArray(*data, arrayIndex) &&
            !checkChunkLength(m_tree.getGidArrays()[arrayIndex].gids.size(), chunk, chunkWhere))
        {
            return false;
        }
        m_chunks.addChunk(chunk);
    }
    // The box spans all chunks and the gaps between them: 1 x 1 chunks at 0,0 and 5000,5000 cover
    // 5001 x 5001 = 25,010,001 cells and are refused, though they hold only two ids.
    if (m_chunks.getBoxCellCount() > MaxLayerCells)
    {
        return m_fields.fail(ParseStatus::Unsupported, &where,
                             "its chunks cover " + std::to_string(m_chunks.getBoxWidth()) + " x " +
                                 std::to_string(m_chunks.getBoxHeight()) + " tiles from " +
                                 std::to_string(m_chunks.getBoxX()) + "," +
                                 std::to_string(m_chunks.getBoxY()) + ", more than the " +
                                 std::to_string(MaxLayerCells) + " tiles this reader accepts");
    }

    // Then each chunk's tiles: a chunk claims its cells before its data is decoded, so that no two
    // chunks ever hold more ids than the box has cells, and the grid is made only once every chunk's
    // data is known to fill it.
    m_chunks.beginClaims();
    m_chunkGids.clear();
    m_chunkGids.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        Where chunkWhere{"chunk", nullptr, i, &where};
        const ChunkAssembler::Chunk& chunk = m_chunks.getChunk(i);
        std::size_t earlier = 0;
        Vector2i shared;
        // On overlap, claim reports the earlier chunk's index and one shared tile; earlier + 1
        // matches the counting from 1 that Where uses.
        if (!m_chunks.claim(i, earlier, shared))
        {
            return m_fields.fail(ParseStatus::CorruptData, &chunkWhere,
                                 "overlaps chunk #" + std::to_string(earlier + 1) +
                                     " (both hold the tile at " + std::to_string(shared.x) + "," +
                                     std::to_string(shared.y) + ")");
        }
        // width times height was held to at most MaxLayerCells in the first pass, so it fits.
        const std::size_t cells = static_cast<std::size_t>(chunk.width * chunk.height);
        // findField cannot return null here, because the first pass refused every chunk without
        // "data". The length check repeats for arrays but is the first one for base64 data.
        if (!decodeTileData(*findField(items[i], "data"), encoding, compression, cells, m_chunkGids[i],
                            chunkWhere) ||
            !checkChunkLength(m_chunkGids[i].size(), chunk, chunkWhere))
        {
            return false;
        }
    }
    // Only now, with every chunk's ids decoded and of the right length, is the box-sized grid made
    // and each chunk copied into its place.
    m_chunks.makeGrid(gids);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        m_chunks.place(i, m_chunkGids[i], gids);
    }
    // Drops each chunk's ids once they are in the grid; the outer vector keeps its capacity for
    // the next layer.
    m_chunkGids.clear();
    // The box coordinates fit in int, since every chunk's first and last tiles do.
    start = Vector2i{static_cast<int>(m_chunks.getBoxX()), static_cast<int>(m_chunks.getBoxY())};
    size = Vector2i{static_cast<int>(m_chunks.getBoxWidth()), static_cast<int>(m_chunks.getBoxHeight())};
    return true;
}

bool TileDataReader::checkChunkLength(std::size_t length, const ChunkAssembler::Chunk& chunk,
                                      const Where& where)
{
    // A chunk's data is its whole rectangle; more or fewer ids mean the size or the data is wrong.
    if (length != static_cast<std::size_t>(chunk.width * chunk.height))
    {
        // A 16 x 16 chunk whose data decodes to 255 ids fails with "holds 255 tile ids where its
        // size needs 256".
        return m_fields.fail(ParseStatus::CorruptData, &where,
                             "holds " + std::to_string(length) + " tile ids where its size needs " +
                                 std::to_string(chunk.width * chunk.height) + " (" + describeChunk(chunk) +
                                 ")");
    }
    return true;
}

} // namespace kestrel::tiled
