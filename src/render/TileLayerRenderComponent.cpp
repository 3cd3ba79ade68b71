#include "render/TileLayerRenderComponent.h"

#include "objects/EventBus.h"
#include "objects/RenderableCreateEvent.h"
#include "objects/RenderableDestroyEvent.h"

#include <SFML/Graphics/RenderWindow.hpp>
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
    const sf::FloatRect shown = view.getInverseTransform().transformRect(sf::FloatRect(-1.f, -1.f, 2.f, 2.f));
    return sf::FloatRect(shown.left - 1.f, shown.top - 1.f, shown.width + 2.f, shown.height + 2.f);
}

sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b)
{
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
    for (int corner : {0, 1, 2, 2, 1, 3})
    {
        vertices.append(corners[corner]);
    }
}

} // namespace

TileLayerRenderComponent::TileLayerRenderComponent(GameObject& gameObject, sf::RenderWindow& renderWindow,
                                                   TileLayer tileLayer)
    : IRenderComponent(gameObject, renderWindow)
    , m_tileLayer(std::move(tileLayer))
{
    buildBatches();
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
            m_renderWindow.draw(batch.vertices, sf::RenderStates(batch.texture));
        }
    }
}

void TileLayerRenderComponent::buildBatches()
{
    for (const TileSprite& tile : m_tileLayer.tiles)
    {
        if (!tile.sprite)
        {
            continue;
        }
        const sf::Texture* texture = tile.sprite->getTexture();
        if (m_batches.empty() || m_batches.back().texture != texture ||
            m_batches.back().tileCount == TilesPerBatch)
        {
            m_batches.emplace_back();
            m_batches.back().texture = texture;
            m_batches.back().bounds = tile.sprite->getGlobalBounds();
        }
        TileBatch& batch = m_batches.back();
        appendSprite(batch.vertices, *tile.sprite);
        batch.bounds = unite(batch.bounds, tile.sprite->getGlobalBounds());
        ++batch.tileCount;
    }
}

} // namespace kestrel
