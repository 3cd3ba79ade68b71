/*
 * Builds a preview texture of a tiled map by reusing the tile map loader's texture loading and
 * sprite cutting. The resulting sprites are drawn into an off-screen render texture. Sprites are
 * first collected per map layer while the rectangle that encloses them all is measured. That
 * rectangle then sets both the view and, after scaling, the output size.
 */
#include "level/LevelPreview.h"

#include "level/TileMapLoader.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <algorithm>
#include <cmath>

namespace kestrel
{

std::shared_ptr<const sf::Texture>
renderLevelPreview(const tiled::Map& map, const std::filesystem::path& assetDir, sf::Vector2u maxSize)
{
    SpriteManager::TilesetTextures textures;
    loadTilesetTextures(map, assetDir, textures);

    const std::vector<tiled::Layer>& layers = map.getLayers();
    // One entry per map layer, since createTileSprite files each sprite under the layer index it
    // is given.
    std::vector<TileLayer> tileLayers(layers.size());
    sf::FloatRect bounds;
    bool any = false;
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        const tiled::Layer& layer = layers[i];
        // A zero width would make the column modulo in cellOf divide by zero.
        if (layer.getType() != tiled::LayerType::TileLayer || !layer.isVisible() || layer.getSize().x <= 0)
            continue;
        const std::vector<std::uint32_t>& data = layer.getData();
        const std::size_t count = std::min(data.size(), static_cast<std::size_t>(layer.getSize().x) *
                                                            static_cast<std::size_t>(layer.getSize().y));
        for (std::size_t j = 0; j < count; ++j)
        {
            if (data[j] == 0 ||
                !createTileSprite(textures, i, layer, static_cast<int>(j), data[j], map, tileLayers))
                continue;
            const sf::FloatRect tile = tileLayers[i].tiles.back().sprite->getGlobalBounds();
            // The first tile seeds the bounds; otherwise the default empty rectangle at the origin
            // would be pulled into the union.
            if (!any)
                bounds = tile;
            const float left = std::min(bounds.left, tile.left);
            const float top = std::min(bounds.top, tile.top);
            const float right = std::max(bounds.left + bounds.width, tile.left + tile.width);
            const float bottom = std::max(bounds.top + bounds.height, tile.top + tile.height);
            bounds = sf::FloatRect(left, top, right - left, bottom - top);
            any = true;
        }
    }
    if (!any || maxSize.x == 0 || maxSize.y == 0)
        return nullptr;

    // Bounds of 1600 by 800 with maxSize 400 by 300 give ratios 0.25 and 0.375, so the scale is
    // 0.25 and the picture is 400 by 200. A smaller level keeps scale 1.
    const float scale = std::min(
        {1.f, static_cast<float>(maxSize.x) / bounds.width, static_cast<float>(maxSize.y) / bounds.height});
    const auto width = static_cast<unsigned>(std::max(1.f, std::round(bounds.width * scale)));
    const auto height = static_cast<unsigned>(std::max(1.f, std::round(bounds.height * scale)));
    sf::RenderTexture picture;
    if (!picture.create(width, height))
        return nullptr;
    // The view maps the world-space bounds onto the whole texture, so the scaling happens here and
    // sprites keep their map positions.
    picture.setView(sf::View(bounds));
    picture.clear(sf::Color::Transparent);
    for (const TileLayer& tileLayer : tileLayers)
    {
        for (const TileSprite& tile : tileLayer.tiles)
            picture.draw(*tile.sprite);
    }
    picture.display();
    auto texture = std::make_shared<sf::Texture>(picture.getTexture());
    texture->setSmooth(true);
    return texture;
}

} // namespace kestrel
