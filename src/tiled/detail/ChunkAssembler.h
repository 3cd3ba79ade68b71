#pragma once

#include "tiled/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrel::tiled
{

// Lays the chunks of an infinite map's tile layer into one grid covering their bounding box, so that
// the layer reads like a finite one that starts at the box's corner. Chunks are seen twice: first
// their rectangles, which give the box; then, once the box has been checked, each chunk claims its
// cells before its data is decoded, so that overlaps cost nothing; last the grid is made and filled.
class ChunkAssembler
{
public:
    // In tiles; width and height at least 1. 64-bit, so that no sum of int coordinates overflows.
    struct Chunk
    {
        std::int64_t x = 0;
        std::int64_t y = 0;
        std::int64_t width = 0;
        std::int64_t height = 0;
    };

    // Forgets the chunks of the previous layer.
    void clear();
    // Grows the box by the chunk; chunks keep the order in which they are added.
    void addChunk(const Chunk& chunk);

    const Chunk& getChunk(std::size_t index) const { return m_chunks[index]; }
    // The bounding box; 0 x 0 at 0,0 while there are no chunks.
    std::int64_t getBoxX() const { return m_boxX; }
    std::int64_t getBoxY() const { return m_boxY; }
    std::int64_t getBoxWidth() const { return m_boxWidth; }
    std::int64_t getBoxHeight() const { return m_boxHeight; }
    std::uint64_t getBoxCellCount() const;

    // Makes the record of taken cells, one bit per cell of the box. The caller checks the box
    // against its limit first.
    void beginClaims();
    // Marks the cells of chunk index as taken. When an earlier chunk already holds one of them,
    // returns false with that chunk's index and the first cell (in map tiles) they share.
    bool claim(std::size_t index, std::size_t& earlier, Vector2i& shared);
    // Sizes cells to the box, every cell empty.
    void makeGrid(std::vector<std::uint32_t>& cells);
    // Copies the chunk's width x height gids, row by row, to its place in cells.
    void place(std::size_t index, const std::vector<std::uint32_t>& gids,
               std::vector<std::uint32_t>& cells) const;

private:
    std::size_t cellIndex(std::int64_t x, std::int64_t y) const;

    std::vector<Chunk> m_chunks;
    std::int64_t m_boxX = 0;
    std::int64_t m_boxY = 0;
    std::int64_t m_boxWidth = 0;
    std::int64_t m_boxHeight = 0;
    std::vector<bool> m_taken;
};

} // namespace kestrel::tiled
