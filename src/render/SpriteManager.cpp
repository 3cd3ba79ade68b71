/*
 * Keeps two maps in step: layer name to the components filed there, in filing order, and component
 * to its layer, so each component sits in at most one layer and can be withdrawn by pointer alone.
 * Components reach these maps through the event bus: init registers listeners that turn create and
 * destroy events into addToLayer and removeFromLayer, and the destructor or shutdown removes those
 * listeners again. draw walks the layer order and draws the components of active objects only.
 */
#include "render/SpriteManager.h"

#include "core/ProfileScope.h"
#include "core/Report.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/IRenderComponent.h"
#include "objects/RenderableCreateEvent.h"
#include "objects/RenderableDestroyEvent.h"
#include "render/CameraRenderComponent.h"
#include "render/HeadlessRenderTarget.h"

#include <utility>

namespace kestrel
{

SpriteManager::SpriteManager(sf::RenderTarget& target) : m_renderTarget(&target) {}

// m_headlessTarget is declared before m_renderTarget, so it is already set when its pointer is
// taken here.
SpriteManager::SpriteManager()
    : m_headlessTarget(std::make_unique<HeadlessRenderTarget>())
    , m_renderTarget(m_headlessTarget.get())
{
}

SpriteManager::~SpriteManager()
{
    // shutdown empties m_listenerIds, so after it this loop removes nothing a second time.
    for (ListenerId id : m_listenerIds)
    {
        EventBus::getInstance().removeListener(id);
    }
}

void SpriteManager::init()
{
    EventBus& bus = EventBus::getInstance();
    m_listenerIds.push_back(bus.addListener(RenderableCreateEvent::Type,
                                            [this](std::shared_ptr<IEvent> event)
                                            {
                                                // The listener is registered for
                                                // RenderableCreateEvent::Type only, which this
                                                // static_cast relies on.
                                                auto& created = static_cast<RenderableCreateEvent&>(*event);
                                                addToLayer(created.getLayerName(), &created.getData());
                                            }));
    m_listenerIds.push_back(
        bus.addListener(RenderableDestroyEvent::Type, [this](std::shared_ptr<IEvent> event)
                        { removeFromLayer(&static_cast<RenderableDestroyEvent&>(*event).getData()); }));
}

void SpriteManager::setLayerOrder(const std::vector<std::string>& layerOrder)
{
    m_layerOrder = layerOrder;
}

void SpriteManager::setCamera(CameraRenderComponent* camera)
{
    m_camera = camera;
}

void SpriteManager::addToLayer(const std::string& layerName, IRenderComponent* component)
{
    // A component filed twice, say first under "a" and then under "b", is taken out of "a" with an
    // error report and ends up in "b" alone.
    const auto filed = m_componentLayers.find(component);
    if (filed != m_componentLayers.end())
    {
        const std::string& oldLayer = filed->second;
        KESTREL_REPORT_ERROR("Removing component from layer, before adding to new layer. from " + oldLayer +
                             " to " + layerName);
        // list::remove drops every equal pointer, so no stale entry stays behind in the old layer.
        m_layers[oldLayer].remove(component);
    }
    m_componentLayers[component] = layerName;
    m_layers[layerName].push_back(component);
}

void SpriteManager::removeFromLayer(IRenderComponent* component)
{
    const auto filed = m_componentLayers.find(component);
    // An unknown component, such as one already withdrawn, is ignored.
    if (filed == m_componentLayers.end())
    {
        return;
    }
    m_layers[filed->second].remove(component);
    m_componentLayers.erase(filed);
}

void SpriteManager::draw()
{
    if (m_camera != nullptr)
    {
        m_camera->draw();
    }
    for (const std::string& layerName : m_layerOrder)
    {
        // One profile scope per named layer, opened even for a layer that has no components.
        ProfileScope scope(layerName);
        const auto layer = m_layers.find(layerName);
        if (layer == m_layers.end())
        {
            continue;
        }
        for (IRenderComponent* component : layer->second)
        {
            // Components of inactive objects stay filed; they are only skipped for this frame.
            if (component->getGameObject().isActive())
            {
                component->draw();
            }
        }
    }
}

void SpriteManager::shutdown()
{
    m_layerOrder.clear();
    m_layers.clear();
    m_componentLayers.clear();
    m_tilesetTextures.clear();
    m_camera = nullptr;
    // After this no create or destroy event reaches the manager until init registers the listeners
    // again; the headless target is kept.
    for (ListenerId id : m_listenerIds)
    {
        EventBus::getInstance().removeListener(id);
    }
    m_listenerIds.clear();
}

void SpriteManager::setTilesetTextures(TilesetTextures tilesetTextures)
{
    m_tilesetTextures = std::move(tilesetTextures);
}

std::list<IRenderComponent*> SpriteManager::getLayer(const std::string& layerName) const
{
    const auto layer = m_layers.find(layerName);
    if (layer == m_layers.end())
    {
        return {};
    }
    // Returns a copy, so the caller cannot change what is drawn.
    return layer->second;
}

} // namespace kestrel
