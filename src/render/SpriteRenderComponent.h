#pragma once

#include "objects/IRenderComponent.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <memory>
#include <string>

namespace kestrel
{

// Draws one textured sprite with its object's transform. Files itself under its render layer
// when constructed and withdraws when destroyed.
class SpriteRenderComponent : public IRenderComponent
{
public:
    SpriteRenderComponent(GameObject& gameObject, sf::RenderTarget& renderWindow, std::string textureFile,
                          std::string layerName);
    ~SpriteRenderComponent() override;

    // Takes the texture of its file from the texture cache, shared with every component showing
    // the same file; a texture rectangle set before keeps its place. Headless, it takes none.
    bool init() override;
    void update(float) override {}
    void draw() override;

    // For creators and the sprite animation, which set the texture rectangle.
    sf::Sprite& getSprite() { return m_sprite; }
    // Null until init has loaded it.
    const sf::Texture* getTexture() const { return m_texture.get(); }
    const std::string& getTextureFile() const { return m_textureFile; }
    const std::string& getLayerName() const { return m_layerName; }

private:
    std::string m_textureFile;
    std::shared_ptr<const sf::Texture> m_texture;
    // Its own transform stays at the identity: the object places it.
    sf::Sprite m_sprite;
    std::string m_layerName;
};

} // namespace kestrel
