#include "render/SpriteRenderComponent.h"

#include "core/Report.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/RenderableCreateEvent.h"
#include "objects/RenderableDestroyEvent.h"
#include "render/HeadlessRenderTarget.h"
#include "render/TextureCache.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <memory>
#include <utility>

namespace kestrel
{

SpriteRenderComponent::SpriteRenderComponent(GameObject& gameObject, sf::RenderTarget& renderWindow,
                                             std::string textureFile, std::string layerName)
    : IRenderComponent(gameObject, renderWindow)
    , m_textureFile(std::move(textureFile))
    , m_layerName(std::move(layerName))
{
    EventBus::getInstance().fireEvent(std::make_shared<RenderableCreateEvent>(*this, m_layerName));
}

SpriteRenderComponent::~SpriteRenderComponent()
{
    // Withdrawn before the texture goes, so no layer can draw a sprite without its texture.
    EventBus::getInstance().fireEvent(std::make_shared<RenderableDestroyEvent>(*this, m_layerName));
}

bool SpriteRenderComponent::init()
{
    // Without a display there is nothing to show a picture on, nor a way to make its texture.
    if (HeadlessRenderTarget::isHeadless(m_renderWindow))
    {
        return true;
    }
    std::shared_ptr<const sf::Texture> texture = TextureCache::getInstance().load(m_textureFile);
    if (!texture)
    {
        Report::errorStreamLine("Could not load texture from ", m_textureFile);
        return false;
    }
    m_texture = std::move(texture);
    // false keeps a rectangle the creator set; an unset one becomes the whole texture.
    m_sprite.setTexture(*m_texture, false);
    return true;
}

void SpriteRenderComponent::draw()
{
    m_renderWindow.draw(m_sprite, sf::RenderStates(m_gameObject.getTransform()));
}

} // namespace kestrel
