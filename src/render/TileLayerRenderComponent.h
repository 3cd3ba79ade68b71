#pragma once

#include "objects/IRenderComponent.h"
#include "render/TileLayer.h"

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <vector>

namespace sf
{
class RenderTarget;
class Texture;
} // namespace sf

namespace kestrel
{

// Draws the pre-placed tile sprites of one map layer in map pixels: the object's transform is
// not applied, so moving the tile map's object does not move its tiles.
//
// The tiles are not drawn one draw call per tile: at construction runs of up to TilesPerBatch tiles
// sharing a texture are copied into one vertex array each, with the very vertices the sprites would
// draw, and a batch wholly outside the view is left out. Opaque untinted tiles are drawn without
// blending, which gives the same pixels and spares the software rasterizer reading what lies beneath.
// Tiles go in their order, except in a layer whose tiles each sit on their own cell of the layer's
// grid: those cannot overlap, so the opaque ones are batched apart from the others.
// The pixels are those of drawing every sprite; the tile sprites must not change once handed over.
class TileLayerRenderComponent : public IRenderComponent
{
public:
    static constexpr std::size_t TilesPerBatch = 64;

    TileLayerRenderComponent(GameObject& gameObject, sf::RenderTarget& renderWindow, TileLayer tileLayer);
    ~TileLayerRenderComponent() override;

    bool init() override { return true; }
    void update(float) override {}
    void draw() override;

    // Leaves out the tiles that an opaque tile of cover hides: one on the same map cell of a grid as
    // wide, with the same tile size (the grids may start at other cells), drawn untinted. Sound only when
    // cover is drawn after this layer every time this layer is drawn, with nothing of this layer's tiles
    // needed in between.
    void leaveOutTilesHiddenBy(const TileLayerRenderComponent& cover);

    const TileLayer& getTileLayer() const { return m_tileLayer; }
    std::size_t getBatchCount() const { return m_batches.size(); }
    // The tiles the batches hold: the layer's tiles less those without a sprite or left out.
    std::size_t getDrawnTileCount() const;

private:
    struct TileBatch
    {
        const sf::Texture* texture = nullptr;
        sf::BlendMode blendMode = sf::BlendAlpha;
        sf::VertexArray vertices{sf::Triangles};
        sf::FloatRect bounds;
        std::size_t tileCount = 0;
    };

    void buildBatches();
    static void addToBatches(std::vector<TileBatch>& batches, const sf::Sprite& sprite,
                             const sf::BlendMode& blendMode);
    // The tile is placed exactly on the cell of its index, neither turned nor scaled.
    bool isOnItsCell(const TileSprite& tile) const;
    // Drawn, the tile leaves nothing of what lies beneath its cell.
    bool coversItsCell(const TileSprite& tile) const;

    TileLayer m_tileLayer;
    // One flag per entry of m_tileLayer.tiles.
    std::vector<bool> m_hidden;
    std::vector<TileBatch> m_batches;
};

} // namespace kestrel
