/*
 * Keeps an infinite layer's chunks and their running bounding box, then maps each chunk into one
 * row-major grid over that box. Chunks are all added first; beginClaims then sizes the taken-cell
 * record to the final box, claim marks each chunk's cells in turn and reports the first overlap,
 * and makeGrid then place copy gids in. cellIndex depends on the box's corner and width, so claims
 * and placing must come after the last addChunk.
 */
#include "tiled/detail/ChunkAssembler.h"

#include <algorithm>

namespace kestrel::tiled
{

void ChunkAssembler::clear()
{
    m_chunks.clear();
    m_boxX = 0;
    m_boxY = 0;
    m_boxWidth = 0;
    m_boxHeight = 0;
    m_taken.clear();
}

void ChunkAssembler::addChunk(const Chunk& chunk)
{
    // The first chunk sets the box outright, so the 0 x 0 box at 0,0 left by clear never stretches
    // it toward the origin.
    if (m_chunks.empty())
    {
        m_boxX = chunk.x;
        m_boxY = chunk.y;
        m_boxWidth = chunk.width;
        m_boxHeight = chunk.height;
    }
    else
    {
        // The right and bottom edges are taken before the corner moves, because they use the old
        // corner; e.g. a box at 0,0 of 4x4 plus a chunk at -2,1 of 3x2 gives right 4 and bottom 4,
        // corner -2,0, size 6x4.
        const std::int64_t right = std::max(m_boxX + m_boxWidth, chunk.x + chunk.width);
        const std::int64_t bottom = std::max(m_boxY + m_boxHeight, chunk.y + chunk.height);
        m_boxX = std::min(m_boxX, chunk.x);
        m_boxY = std::min(m_boxY, chunk.y);
        m_boxWidth = right - m_boxX;
        m_boxHeight = bottom - m_boxY;
    }
    m_chunks.push_back(chunk);
}

std::uint64_t ChunkAssembler::getBoxCellCount() const
{
    // Each side is below 2^33 (int coordinates plus int sizes), so the product fits.
    return static_cast<std::uint64_t>(m_boxWidth) * static_cast<std::uint64_t>(m_boxHeight);
}

void ChunkAssembler::beginClaims()
{
    m_taken.assign(static_cast<std::size_t>(getBoxCellCount()), false);
}

void ChunkAssembler::makeGrid(std::vector<std::uint32_t>& cells)
{
    cells.assign(static_cast<std::size_t>(getBoxCellCount()), 0);
}

std::size_t ChunkAssembler::cellIndex(std::int64_t x, std::int64_t y) const
{
    // Row-major from the box's top-left corner: with the box at -2,0 and width 6, cell 1,3 is
    // (3-0)*6+(1+2) = 21.
    return static_cast<std::size_t>((y - m_boxY) * m_boxWidth + (x - m_boxX));
}

bool ChunkAssembler::claim(std::size_t index, std::size_t& earlier, Vector2i& shared)
{
    const Chunk& chunk = m_chunks[index];
    for (std::int64_t y = chunk.y; y < chunk.y + chunk.height; ++y)
    {
        const std::size_t row = cellIndex(chunk.x, y);
        for (std::size_t i = row; i < row + static_cast<std::size_t>(chunk.width); ++i)
        {
            if (m_taken[i])
            {
                // Rare and fatal: a walk over the earlier chunks finds the one to name.
                const std::int64_t x = chunk.x + static_cast<std::int64_t>(i - row);
                // The loop stops at the lowest-indexed earlier chunk that covers the shared cell.
                for (earlier = 0; earlier < index; ++earlier)
                {
                    const Chunk& other = m_chunks[earlier];
                    if (x >= other.x && x < other.x + other.width && y >= other.y &&
                        y < other.y + other.height)
                    {
                        break;
                    }
                }
                shared = Vector2i{static_cast<int>(x), static_cast<int>(y)};
                return false;
            }
        }
    }
    // Cells are marked only once the whole chunk has been checked, so a chunk that overlaps leaves
    // the record as it was.
    for (std::int64_t y = chunk.y; y < chunk.y + chunk.height; ++y)
    {
        const std::size_t row = cellIndex(chunk.x, y);
        std::fill_n(m_taken.begin() + static_cast<std::ptrdiff_t>(row), chunk.width, true);
    }
    return true;
}

void ChunkAssembler::place(std::size_t index, const std::vector<std::uint32_t>& gids,
                           std::vector<std::uint32_t>& cells) const
{
    const Chunk& chunk = m_chunks[index];
    const auto width = static_cast<std::ptrdiff_t>(chunk.width);
    for (std::int64_t row = 0; row < chunk.height; ++row)
    {
        // gids must hold at least width*height values; row r of the chunk starts at r*width in
        // gids.
        const auto from = gids.begin() + static_cast<std::ptrdiff_t>(row) * width;
        std::copy(from, from + width,
                  cells.begin() + static_cast<std::ptrdiff_t>(cellIndex(chunk.x, chunk.y + row)));
    }
}

} // namespace kestrel::tiled
