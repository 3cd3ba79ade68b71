#include "render/TileLayerRenderComponent.h"

#include "objects/EventBus.h"
#include "objects/RenderableCreateEvent.h"
#include "objects/RenderableDestroyEvent.h"

#include <SFML/Graphics/RenderWindow.hpp>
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
    const sf::FloatRect shown = view.getInverseTransform().transformRect(sf::FloatRect(-1.f, -1.f, 2.f, 2.f));
    return sf::FloatRect(shown.left - 1.f, shown.top - 1.f, shown.width + 2.f, shown.height + 2.f);
}

} // namespace

TileLayerRenderComponent::TileLayerRenderComponent(GameObject& gameObject, sf::RenderWindow& renderWindow,
                                                   TileLayer tileLayer)
    : IRenderComponent(gameObject, renderWindow)
    , m_tileLayer(std::move(tileLayer))
{
    EventBus::getInstance().fireEvent(std::make_shared<RenderableCreateEvent>(*this, m_tileLayer.name));
}

TileLayerRenderComponent::~TileLayerRenderComponent()
{
    EventBus::getInstance().fireEvent(std::make_shared<RenderableDestroyEvent>(*this, m_tileLayer.name));
}

void TileLayerRenderComponent::draw()
{
    const sf::FloatRect visible = visibleArea(m_renderWindow.getView());
    for (const TileSprite& tile : m_tileLayer.tiles)
    {
        if (!tile.sprite || !tile.sprite->getGlobalBounds().intersects(visible))
        {
            continue;
        }
        m_renderWindow.draw(*tile.sprite, sf::RenderStates::Default);
    }
}

} // namespace kestrel
