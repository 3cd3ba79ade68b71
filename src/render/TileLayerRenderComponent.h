#pragma once

#include "objects/IRenderComponent.h"
#include "render/TileLayer.h"

namespace kestrel
{

// Draws the pre-placed tile sprites of one map layer in map pixels: the object's transform is
// not applied, so moving the tile map's object does not move its tiles.
class TileLayerRenderComponent : public IRenderComponent
{
public:
    TileLayerRenderComponent(GameObject& gameObject, sf::RenderWindow& renderWindow, TileLayer tileLayer);
    ~TileLayerRenderComponent() override;

    bool init() override { return true; }
    void update(float) override {}
    // Draws the tiles in order, leaving out those wholly outside the window's current view:
    // they would not colour a single pixel.
    void draw() override;

    const TileLayer& getTileLayer() const { return m_tileLayer; }

private:
    TileLayer m_tileLayer;
};

} // namespace kestrel
