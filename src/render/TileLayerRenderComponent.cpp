/*
 * Turns a layer's tile sprites into a few vertex arrays and draws only those whose bounds meet the
 * view. buildBatches checks whether every tile owns a distinct cell, sends each shown tile through
 * addToBatches into an opaque or a blended run, and puts the opaque runs first.
 * leaveOutTilesHiddenBy marks tiles under an opaque cover tile in m_hidden and then rebuilds.
 * isOnItsCell ties a sprite's exact placement to its index, so both callers can trust the cell
 * arithmetic.
 */
#include "render/TileLayerRenderComponent.h"

#include "objects/EventBus.h"
#include "objects/RenderableCreateEvent.h"
#include "objects/RenderableDestroyEvent.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace kestrel
{

namespace
{

// The part of the world the view shows, as an axis-aligned rectangle (the bounds of a rotated
// view), widened by one unit on each side so that rounding never leaves out a tile that touches
// a pixel.
sf::FloatRect visibleArea(const sf::View& view)
{
    // The view's inverse transform maps the square from -1 to 1 back to world units: a view
    // centred at (400,300) and 800 by 600 large gives (0,0) to (800,600), widened to (-1,-1) to
    // (801,601).
    const sf::FloatRect shown = view.getInverseTransform().transformRect(sf::FloatRect(-1.f, -1.f, 2.f, 2.f));
    return sf::FloatRect(shown.left - 1.f, shown.top - 1.f, shown.width + 2.f, shown.height + 2.f);
}

sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b)
{
    // Both rectangles come from getGlobalBounds, so their sizes are non-negative and left and top
    // are their minima.
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    const float right = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return sf::FloatRect(left, top, right - left, bottom - top);
}

// Appends the two triangles a sprite draws, vertex for vertex as SFML makes them: corners placed
// by the sprite's transform, texture corners from its rectangle (a negative size flips), and the
// triangle strip's two triangles in the order the strip forms them.
void appendSprite(sf::VertexArray& vertices, const sf::Sprite& sprite)
{
    const sf::IntRect& cut = sprite.getTextureRect();
    // The quad uses the absolute cut size while the texture coordinates keep the sign: a cut at
    // left 32 with width -32 spans texels 32 down to 0, so the tile shows mirrored.
    const float width = static_cast<float>(std::abs(cut.width));
    const float height = static_cast<float>(std::abs(cut.height));
    const float left = static_cast<float>(cut.left);
    const float right = left + static_cast<float>(cut.width);
    const float top = static_cast<float>(cut.top);
    const float bottom = top + static_cast<float>(cut.height);
    const sf::Transform& transform = sprite.getTransform();

    const sf::Vertex corners[4] = {
        sf::Vertex(transform.transformPoint(0.f, 0.f), sprite.getColor(), sf::Vector2f(left, top)),
        sf::Vertex(transform.transformPoint(0.f, height), sprite.getColor(), sf::Vector2f(left, bottom)),
        sf::Vertex(transform.transformPoint(width, 0.f), sprite.getColor(), sf::Vector2f(right, top)),
        sf::Vertex(transform.transformPoint(width, height), sprite.getColor(), sf::Vector2f(right, bottom)),
    };
    // sf::Triangles shares no vertices, so both triangles are listed in full: (0,1,2), then
    // (2,1,3), meeting along the diagonal from corner 1 to corner 2.
    for (int corner : {0, 1, 2, 2, 1, 3})
    {
        vertices.append(corners[corner]);
    }
}

// Drawn, the tile's texels replace what lies beneath: blending them would give the same pixels.
bool isOpaque(const TileSprite& tile)
{
    // A tint alpha below 255 would let what lies beneath show through, even over opaque texels.
    return tile.opaque && tile.sprite && tile.sprite->getColor().a == 255;
}

// The cells of the layer's grid; none for a layer without a size.
std::size_t cellCount(const TileLayer& layer)
{
    // With no cells, isOnItsCell rejects every tile, and the vectors sized from this count stay
    // empty.
    if (layer.width <= 0 || layer.height <= 0)
    {
        return 0;
    }
    // Multiplied in size_t, so a large grid does not overflow int.
    return static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
}

} // namespace

TileLayerRenderComponent::TileLayerRenderComponent(GameObject& gameObject, sf::RenderTarget& renderWindow,
                                                   TileLayer tileLayer)
    : IRenderComponent(gameObject, renderWindow)
    , m_tileLayer(std::move(tileLayer))
    , m_hidden(m_tileLayer.tiles.size(), false)
{
    buildBatches();
    // The layer is announced only once its batches exist.
    EventBus::getInstance().fireEvent(std::make_shared<RenderableCreateEvent>(*this, m_tileLayer.name));
}

TileLayerRenderComponent::~TileLayerRenderComponent()
{
    EventBus::getInstance().fireEvent(std::make_shared<RenderableDestroyEvent>(*this, m_tileLayer.name));
}

void TileLayerRenderComponent::draw()
{
    const sf::FloatRect visible = visibleArea(m_renderWindow.getView());
    for (const TileBatch& batch : m_batches)
    {
        if (batch.bounds.intersects(visible))
        {
            m_renderWindow.draw(batch.vertices, sf::RenderStates(batch.blendMode, sf::Transform::Identity,
                                                                 batch.texture, nullptr));
        }
    }
}

void TileLayerRenderComponent::leaveOutTilesHiddenBy(const TileLayerRenderComponent& cover)
{
    const TileLayer& coverLayer = cover.getTileLayer();
    // The heights may differ: cover cells that fall outside this grid are dropped below.
    if (&cover == this || coverLayer.width != m_tileLayer.width ||
        coverLayer.tileWidth != m_tileLayer.tileWidth || coverLayer.tileHeight != m_tileLayer.tileHeight)
    {
        return;
    }

    // The layers of an infinite map start where their chunks do, so the same cell may have another
    // index in each.
    const long long width = m_tileLayer.width;
    const long long columnShift = static_cast<long long>(coverLayer.startColumn) - m_tileLayer.startColumn;
    const long long rowShift = static_cast<long long>(coverLayer.startRow) - m_tileLayer.startRow;
    std::vector<bool> covered(cellCount(m_tileLayer), false);
    for (const TileSprite& tile : coverLayer.tiles)
    {
        if (!cover.coversItsCell(tile))
        {
            continue;
        }
        // With width 10, cover starting at column 4 and this layer at column 2, the shift is 2:
        // cover index 13 (column 3, row 1) becomes column 5, row 1 here, which is cell 15.
        const long long column = tile.index % width + columnShift;
        const long long row = tile.index / width + rowShift;
        if (column >= 0 && column < width && row >= 0 && row < m_tileLayer.height)
        {
            covered[static_cast<std::size_t>(row * width + column)] = true;
        }
    }

    bool changed = false;
    for (std::size_t i = 0; i < m_tileLayer.tiles.size(); ++i)
    {
        const TileSprite& tile = m_tileLayer.tiles[i];
        // Only tiles that sit exactly on their cell are hidden: a shifted or scaled tile could
        // show beyond the covered cell.
        if (!m_hidden[i] && isOnItsCell(tile) && static_cast<std::size_t>(tile.index) < covered.size() &&
            covered[static_cast<std::size_t>(tile.index)])
        {
            m_hidden[i] = true;
            changed = true;
        }
    }
    // Repeating the call with the same cover changes no flag and so costs no rebuild.
    if (changed)
    {
        buildBatches();
    }
}

std::size_t TileLayerRenderComponent::getDrawnTileCount() const
{
    // Hidden tiles and tiles without a sprite are in no batch, so they are not counted.
    std::size_t count = 0;
    for (const TileBatch& batch : m_batches)
    {
        count += batch.tileCount;
    }
    return count;
}

void TileLayerRenderComponent::buildBatches()
{
    m_batches.clear();
    const std::vector<TileSprite>& tiles = m_tileLayer.tiles;

    // Tiles that each sit on a cell of their own cannot overlap, so the order they are drawn in
    // does not matter.
    bool ownCells = true;
    std::vector<bool> taken(cellCount(m_tileLayer), false);
    for (const TileSprite& tile : tiles)
    {
        // A tile without a sprite is never drawn, so it cannot overlap anything.
        if (!tile.sprite)
        {
            continue;
        }
        // isOnItsCell first proves that the index lies within taken; a second tile on an already
        // taken cell means tiles may overlap, so the whole layer keeps tile order.
        if (!isOnItsCell(tile) || taken[static_cast<std::size_t>(tile.index)])
        {
            ownCells = false;
            break;
        }
        taken[static_cast<std::size_t>(tile.index)] = true;
    }

    std::vector<TileBatch> opaqueBatches;
    for (std::size_t i = 0; i < tiles.size(); ++i)
    {
        const TileSprite& tile = tiles[i];
        if (!tile.sprite || m_hidden[i])
        {
            continue;
        }
        const bool opaque = isOpaque(tile);
        // Without own cells, opaque tiles still skip blending but stay in tile order in m_batches,
        // so a later blended tile still lands on top of them.
        addToBatches(ownCells && opaque ? opaqueBatches : m_batches, *tile.sprite,
                     opaque ? sf::BlendNone : sf::BlendAlpha);
    }
    // With opaque tiles A and C and a blended tile B, all on one texture, own cells give two
    // batches, [A,C] then [B]; otherwise the result is three batches, [A], [B], [C].
    m_batches.insert(m_batches.begin(), std::make_move_iterator(opaqueBatches.begin()),
                     std::make_move_iterator(opaqueBatches.end()));
}

void TileLayerRenderComponent::addToBatches(std::vector<TileBatch>& batches, const sf::Sprite& sprite,
                                            const sf::BlendMode& blendMode)
{
    const sf::Texture* texture = sprite.getTexture();
    // A run breaks on a change of texture or blend mode, or when it is full: 130 tiles alike give
    // 64, 64 and 2.
    if (batches.empty() || batches.back().texture != texture || batches.back().blendMode != blendMode ||
        batches.back().tileCount == TilesPerBatch)
    {
        batches.emplace_back();
        batches.back().texture = texture;
        batches.back().blendMode = blendMode;
        // The bounds are seeded from the first sprite, so unite never stretches them back to a
        // default rectangle at the origin.
        batches.back().bounds = sprite.getGlobalBounds();
    }
    TileBatch& batch = batches.back();
    appendSprite(batch.vertices, sprite);
    batch.bounds = unite(batch.bounds, sprite.getGlobalBounds());
    ++batch.tileCount;
}

bool TileLayerRenderComponent::isOnItsCell(const TileSprite& tile) const
{
    // Widened to long long, so column * tileWidth cannot overflow int.
    const long long width = m_tileLayer.width;
    const long long tileWidth = m_tileLayer.tileWidth;
    const long long tileHeight = m_tileLayer.tileHeight;
    if (!tile.sprite || tileWidth <= 0 || tileHeight <= 0 || tile.index < 0 ||
        static_cast<std::size_t>(tile.index) >= cellCount(m_tileLayer))
    {
        return false;
    }
    const sf::IntRect& cut = tile.sprite->getTextureRect();
    // The cut must be exactly one tile in size, flipped or not; a larger cut would spill onto
    // neighbouring cells.
    if (std::abs(static_cast<long long>(cut.width)) != tileWidth ||
        std::abs(static_cast<long long>(cut.height)) != tileHeight)
    {
        return false;
    }
    // Column-major 4 x 4: a pure translation keeps the identity in its upper left.
    const float* matrix = tile.sprite->getTransform().getMatrix();
    if (matrix[0] != 1.f || matrix[1] != 0.f || matrix[4] != 0.f || matrix[5] != 1.f)
    {
        return false;
    }
    const long long column = m_tileLayer.startColumn + static_cast<long long>(tile.index % width);
    const long long row = m_tileLayer.startRow + static_cast<long long>(tile.index / width);
    // Compared exactly: with startColumn 2, width 10 and tileWidth 32, index 13 needs an x
    // translation of exactly 160, and a fraction of a pixel off rejects the tile.
    return matrix[12] == static_cast<float>(column * tileWidth) &&
           matrix[13] == static_cast<float>(row * tileHeight);
}

bool TileLayerRenderComponent::coversItsCell(const TileSprite& tile) const
{
    // Both conditions must hold: a tile on its cell but with clear texels or a tint would let the
    // tile beneath show.
    return isOnItsCell(tile) && isOpaque(tile);
}

} // namespace kestrel
