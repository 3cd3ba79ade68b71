#pragma once

#include "objects/EventListener.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sf
{
class RenderTarget;
}

namespace kestrel
{

class CameraRenderComponent;
class HeadlessRenderTarget;
class IRenderComponent;

// Files render components under the layer they announce and draws the layers back to front,
// skipping the components of inactive objects. Also keeps the level's tileset textures alive.
class SpriteManager
{
public:
    // The components draw into target, the game's window.
    explicit SpriteManager(sf::RenderTarget& target);
    // Without a display: the components get a headless target (no pictures, never to be drawn into),
    // so a match can be built and played without one. The layer order needs no display either.
    SpriteManager();
    // Drops the event registrations if shutdown was not called, so no callback outlives this.
    ~SpriteManager();

    SpriteManager(const SpriteManager&) = delete;
    SpriteManager& operator=(const SpriteManager&) = delete;

    // Starts listening for render components being created and destroyed.
    void init();
    // The layers to draw, back to front; layers not named are never drawn.
    void setLayerOrder(const std::vector<std::string>& layerOrder);
    void setCamera(CameraRenderComponent* camera);
    // Files the component at the end of the layer, moving it (with a report) if already filed.
    void addToLayer(const std::string& layerName, IRenderComponent* component);
    void removeFromLayer(IRenderComponent* component);
    void draw();
    // Empties every layer, releases the tileset textures and stops listening.
    void shutdown();

    // What the components draw into.
    sf::RenderTarget& getRenderTarget() const { return *m_renderTarget; }

    const sf::Vector2u& getTileSize() const { return m_tileSize; }
    void setTileSize(const sf::Vector2u& tileSize) { m_tileSize = tileSize; }

    // Shared with the texture cache, so they are read-only.
    using TilesetTextures = std::unordered_map<std::string, std::shared_ptr<const sf::Texture>>;
    const TilesetTextures& getTilesetTextures() const { return m_tilesetTextures; }
    void setTilesetTextures(TilesetTextures tilesetTextures);

    CameraRenderComponent* getCamera() const { return m_camera; }
    const std::vector<std::string>& getLayerOrder() const { return m_layerOrder; }
    // The components filed under a layer, in drawing order; empty for an unknown layer.
    std::list<IRenderComponent*> getLayer(const std::string& layerName) const;

private:
    std::unique_ptr<HeadlessRenderTarget> m_headlessTarget;
    sf::RenderTarget* m_renderTarget = nullptr;
    sf::Vector2u m_tileSize;
    TilesetTextures m_tilesetTextures;
    CameraRenderComponent* m_camera = nullptr;
    std::map<std::string, std::list<IRenderComponent*>> m_layers;
    std::map<IRenderComponent*, std::string> m_componentLayers;
    std::vector<std::string> m_layerOrder;
    std::list<ListenerId> m_listenerIds;
};

} // namespace kestrel
