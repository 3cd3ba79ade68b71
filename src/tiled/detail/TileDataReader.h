#pragma once

#include "tiled/Vector2.h"
#include "tiled/detail/ChunkAssembler.h"
#include "tiled/detail/FieldReader.h"
#include "tiled/detail/JsonTreeBuilder.h"
#include "tiled/detail/TileDataDecoder.h"
#include "tiled/detail/Where.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kestrel::tiled
{

// Reads the cells of a tile layer: its "data", a JSON array of gids (which the tree builder keeps
// apart) or a base64 string, plain or compressed; or, on an infinite map, its "chunks", laid into one
// grid covering their bounding box. Keeps its buffers from layer to layer.
class TileDataReader
{
public:
    // tree: the map's tree, which holds the gid arrays.
    TileDataReader(FieldReader& fields, JsonTreeBuilder& tree) : m_fields(fields), m_tree(tree) {}

    // Reads the tile layer value into gids, size.x x size.y of them row by row; a layer of chunks also
    // sets start, the tile its first cell shows.
    bool read(nlohmann::json& value, std::vector<std::uint32_t>& gids, Vector2i& start, Vector2i& size,
              const Where& where);
    // An XML map names its own formats when it refuses an encoding.
    void setFromXml(bool fromXml) { m_fromXml = fromXml; }

private:
    bool failTooManyTiles(std::uint64_t cells, const Where& where);
    // Turns a layer's or chunk's "data" into gids; encoding and compression are the layer's.
    bool decodeTileData(nlohmann::json& data, const std::string& encoding, const std::string& compression,
                        std::size_t expectedCount, std::vector<std::uint32_t>& gids, const Where& where);
    bool readChunks(nlohmann::json& chunks, nlohmann::json& value, std::vector<std::uint32_t>& gids,
                    Vector2i& start, Vector2i& size, const Where& where);
    bool checkChunkLength(std::size_t length, const ChunkAssembler::Chunk& chunk, const Where& where);

    FieldReader& m_fields;
    JsonTreeBuilder& m_tree;
    TileDataDecoder m_decoder;
    ChunkAssembler m_chunks;
    // The current layer's ids, chunk by chunk.
    std::vector<std::vector<std::uint32_t>> m_chunkGids;
    bool m_fromXml = false;
};

} // namespace kestrel::tiled
