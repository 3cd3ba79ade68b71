#pragma once

#include "objects/IRenderComponent.h"
#include "render/TileLayer.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <vector>

namespace sf
{
class Texture;
}

namespace kestrel
{

// Draws the pre-placed tile sprites of one map layer in map pixels: the object's transform is
// not applied, so moving the tile map's object does not move its tiles.
//
// The tiles are drawn in their order, but not one draw call per tile: at construction runs of up
// to TilesPerBatch consecutive tiles sharing a texture are copied into one vertex array each,
// with the very vertices the sprites would draw, and a batch wholly outside the view is left out.
// The pixels are those of drawing every sprite; the tile sprites must not change once handed over.
class TileLayerRenderComponent : public IRenderComponent
{
public:
    static constexpr std::size_t TilesPerBatch = 64;

    TileLayerRenderComponent(GameObject& gameObject, sf::RenderWindow& renderWindow, TileLayer tileLayer);
    ~TileLayerRenderComponent() override;

    bool init() override { return true; }
    void update(float) override {}
    void draw() override;

    const TileLayer& getTileLayer() const { return m_tileLayer; }
    std::size_t getBatchCount() const { return m_batches.size(); }

private:
    struct TileBatch
    {
        const sf::Texture* texture = nullptr;
        sf::VertexArray vertices{sf::Triangles};
        sf::FloatRect bounds;
        std::size_t tileCount = 0;
    };

    void buildBatches();

    TileLayer m_tileLayer;
    std::vector<TileBatch> m_batches;
};

} // namespace kestrel
