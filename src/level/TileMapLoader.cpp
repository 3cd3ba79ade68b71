#include "level/TileMapLoader.h"

#include "core/GameOutput.h"
#include "core/Report.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/GameObjectCreateEvent.h"
#include "render/HeadlessRenderTarget.h"
#include "render/TextureCache.h"
#include "render/TileLayerRenderComponent.h"

#include <SFML/Graphics/Sprite.hpp>
#include <algorithm>
#include <memory>
#include <utility>

namespace kestrel
{

namespace
{

// How many tile ids a tileset spans: its tile count, or in an image collection (whose ids may have
// gaps where tiles were removed) up to its largest tile id.
std::uint32_t idRange(const tiled::Tileset& tileset)
{
    std::uint32_t range = static_cast<std::uint32_t>(std::max(tileset.getTileCount(), 0));
    if (tileset.getImage().empty())
    {
        for (const tiled::Tile& tile : tileset.getTiles())
        {
            range = std::max(range, static_cast<std::uint32_t>(tile.getId()) + 1u);
        }
    }
    return range;
}

// The first tileset, in file order, whose gid range holds gid; null if none does. The raw gid is
// compared, so a flipped tile is in no range.
const tiled::Tileset* findTileset(const tiled::Map& map, std::uint32_t gid)
{
    for (const tiled::Tileset& tileset : map.getTilesets())
    {
        const std::uint32_t firstgid = tileset.getFirstgid();
        if (gid >= firstgid && gid - firstgid < idRange(tileset))
        {
            return &tileset;
        }
    }
    return nullptr;
}

// The texture of a tile of an image collection, which has one picture per tile.
std::string collectionTileKey(const tiled::Tileset& tileset, int tileId)
{
    return tileset.getName() + "#" + std::to_string(tileId);
}

// Loads one image into textures[key]; false, with one line, when it cannot be read.
bool loadTexture(const std::filesystem::path& imagePath, const std::string& key,
                 SpriteManager::TilesetTextures& textures, TilesetOpacity* opacity)
{
    std::shared_ptr<const OpacityMask> mask;
    std::shared_ptr<const sf::Texture> texture =
        TextureCache::getInstance().load(imagePath.string(), opacity != nullptr ? &mask : nullptr);
    if (!texture)
    {
        Report::errorStreamLine("Could not load texture ", imagePath);
        return false;
    }
    textures[key] = texture;
    if (opacity != nullptr)
    {
        (*opacity)[key] = mask;
    }
    return true;
}

// Tells each tile layer about the layers drawn after it, so that it leaves out the tiles their opaque
// tiles hide. Layers are drawn in the order of their names in layerOrder, those of one name in the
// order they were filed (map order); a layer whose name is not there is never drawn.
void leaveOutHiddenTiles(const std::vector<std::shared_ptr<TileLayerRenderComponent>>& components,
                         const std::vector<std::string>& layerOrder)
{
    const auto drawPosition = [&layerOrder](const TileLayerRenderComponent& component)
    {
        const auto found = std::find(layerOrder.begin(), layerOrder.end(), component.getTileLayer().name);
        return found == layerOrder.end() ? -1 : static_cast<int>(found - layerOrder.begin());
    };
    for (std::size_t lower = 0; lower < components.size(); ++lower)
    {
        const int lowerPosition = drawPosition(*components[lower]);
        if (lowerPosition < 0)
        {
            continue;
        }
        for (std::size_t upper = 0; upper < components.size(); ++upper)
        {
            const int upperPosition = drawPosition(*components[upper]);
            const bool drawnLater =
                upperPosition > lowerPosition || (upperPosition == lowerPosition && upper > lower);
            if (upperPosition >= 0 && drawnLater)
            {
                components[lower]->leaveOutTilesHiddenBy(*components[upper]);
            }
        }
    }
}

} // namespace

void loadTileLayers(const tiled::Map& map, const std::filesystem::path& assetDir,
                    SpriteManager& spriteManager)
{
    const tiled::Vector2i mapSize = map.getSize();
    const tiled::Vector2i tileSize = map.getTileSize();
    GameOutput::tileMapLoading(mapSize.x, mapSize.y, tileSize.x, tileSize.y);
    spriteManager.setTileSize(sf::Vector2u(static_cast<unsigned>(std::max(tileSize.x, 0)),
                                           static_cast<unsigned>(std::max(tileSize.y, 0))));

    // Without a display no tileset becomes a texture and no tile is cut from one: the layers stay
    // empty, and the tile map is there all the same, as the rest of the level expects.
    const bool headless = HeadlessRenderTarget::isHeadless(spriteManager.getRenderTarget());
    SpriteManager::TilesetTextures textures;
    TilesetOpacity opacity;
    if (!headless)
    {
        loadTilesets(map, assetDir, spriteManager, textures, &opacity);
    }

    const std::vector<tiled::Layer>& layers = map.getLayers();
    std::vector<TileLayer> tileLayers(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        const tiled::Layer& layer = layers[i];
        const tiled::Vector2i size = layer.getSize();
        GameOutput::layerLoading(layer.getName(), size.x, size.y);

        // Only tile layers have a size; object, image and group layers are 0 x 0.
        const long long count = static_cast<long long>(size.x) * size.y;
        if (size.x <= 0 || size.y <= 0)
        {
            GameOutput::emptyLayerSkipped();
            continue;
        }

        TileLayer& tileLayer = tileLayers[i];
        tileLayer.name = layer.getName();
        tileLayer.width = size.x;
        tileLayer.height = size.y;
        tileLayer.startColumn = layer.getStart().x;
        tileLayer.startRow = layer.getStart().y;
        tileLayer.tileWidth = tileSize.x;
        tileLayer.tileHeight = tileSize.y;
        if (headless)
        {
            continue;
        }

        // A damaged file may hold fewer ids than the layer's size: never read past them.
        const std::vector<std::uint32_t>& data = layer.getData();
        const long long available = std::min(count, static_cast<long long>(data.size()));
        if (available < count)
        {
            Report::errorStreamLine("Layer ", layer.getName(), " holds ", data.size(), " of its ", count,
                                    " tiles; the rest stay empty");
        }

        int skipped = 0;
        for (int j = 0; j < available; ++j)
        {
            const std::uint32_t gid = data[static_cast<std::size_t>(j)];
            if (gid == 0)
            {
                continue;
            }
            if (!createTileSprite(textures, i, layer, j, gid, map, tileLayers, &opacity))
            {
                ++skipped;
            }
        }
        if (skipped > 0)
        {
            Report::errorStreamLine("Skipped ", skipped, " tiles of layer ", layer.getName(),
                                    ": no loaded tileset holds their gids (flipped tiles are not supported)");
        }
    }

    auto tileMap = std::make_shared<GameObject>("TileMap");
    EventBus::getInstance().fireEvent(std::make_shared<GameObjectCreateEvent>(tileMap));
    std::vector<std::shared_ptr<TileLayerRenderComponent>> components;
    for (TileLayer& tileLayer : tileLayers)
    {
        // Skipped layers get their empty component too, so components and map layers correspond.
        components.push_back(tileMap->addComponent<TileLayerRenderComponent>(spriteManager.getRenderTarget(),
                                                                             std::move(tileLayer)));
    }
    leaveOutHiddenTiles(components, spriteManager.getLayerOrder());
    if (!tileMap->init())
    {
        Report::errorStreamLine("Could not initialize go ", tileMap->getId(), " in TileMap ");
    }
}

void loadTilesets(const tiled::Map& map, const std::filesystem::path& assetDir, SpriteManager& spriteManager,
                  SpriteManager::TilesetTextures& textures, TilesetOpacity* opacity)
{
    loadTilesetTextures(map, assetDir, textures, opacity);
    spriteManager.setTilesetTextures(textures);
}

void loadTilesetTextures(const tiled::Map& map, const std::filesystem::path& assetDir,
                         SpriteManager::TilesetTextures& textures, TilesetOpacity* opacity)
{
    for (const tiled::Tileset& tileset : map.getTilesets())
    {
        GameOutput::tilesetLoading(tileset.getName(), tileset.getImage(), tileset.getTileSize().x,
                                   tileset.getTileSize().y);

        if (!tileset.getImage().empty())
        {
            loadTexture(assetDir / tileset.getImage(), tileset.getName(), textures, opacity);
            continue;
        }
        // An image collection: each tile is a picture of its own.
        for (const tiled::Tile& tile : tileset.getTiles())
        {
            if (!tile.getImage().empty())
            {
                loadTexture(assetDir / tile.getImage(), collectionTileKey(tileset, tile.getId()), textures,
                            opacity);
            }
        }
    }
}

namespace
{

// The map cell of tile tileIndex of layer: an infinite map's layer starts where its chunks do, which
// may be left of or above the map's origin.
sf::Vector2<long long> cellOf(const tiled::Layer& layer, int tileIndex)
{
    const int width = layer.getSize().x;
    return {layer.getStart().x + static_cast<long long>(tileIndex % width),
            layer.getStart().y + static_cast<long long>(tileIndex / width)};
}

// A tile of an image collection shows its whole picture standing on its cell's bottom left corner, as
// Tiled draws it, however large the picture is.
bool createCollectionTileSprite(const SpriteManager::TilesetTextures& textures, const tiled::Tileset& tileset,
                                std::size_t layerIndex, const tiled::Layer& layer, int tileIndex,
                                std::uint32_t gid, const tiled::Map& map, std::vector<TileLayer>& tileLayers,
                                const TilesetOpacity* opacity)
{
    const std::string key = collectionTileKey(tileset, static_cast<int>(gid - tileset.getFirstgid()));
    const auto found = textures.find(key);
    if (found == textures.end() || !found->second)
    {
        return false;
    }
    const sf::Vector2u size = found->second->getSize();
    const sf::Vector2<long long> cell = cellOf(layer, tileIndex);
    const long long tileWidth = map.getTileSize().x;
    const long long tileHeight = map.getTileSize().y;
    auto sprite = std::make_shared<sf::Sprite>(*found->second);
    sprite->setPosition(static_cast<float>(cell.x * tileWidth),
                        static_cast<float>((cell.y + 1) * tileHeight - static_cast<long long>(size.y)));
    // Only a picture exactly the size of its cell covers it, and only it may hide a tile beneath.
    bool opaque = false;
    if (opacity != nullptr && size.x == tileWidth && size.y == tileHeight)
    {
        const auto mask = opacity->find(key);
        opaque = mask != opacity->end() && mask->second && mask->second->isOpaque(sprite->getTextureRect());
    }
    tileLayers[layerIndex].tiles.push_back(TileSprite{tileIndex, sprite, opaque});
    return true;
}

} // namespace

bool createTileSprite(const SpriteManager::TilesetTextures& textures, std::size_t layerIndex,
                      const tiled::Layer& layer, int tileIndex, std::uint32_t gid, const tiled::Map& map,
                      std::vector<TileLayer>& tileLayers, const TilesetOpacity* opacity)
{
    const tiled::Tileset* tileset = findTileset(map, gid);
    if (tileset == nullptr)
    {
        return false;
    }
    if (tileset->getImage().empty())
    {
        return createCollectionTileSprite(textures, *tileset, layerIndex, layer, tileIndex, gid, map,
                                          tileLayers, opacity);
    }
    const auto found = textures.find(tileset->getName());
    if (found == textures.end() || !found->second)
    {
        return false;
    }
    const std::shared_ptr<const sf::Texture>& texture = found->second;

    // Tiles are cut with the map's tile size, whatever the tileset says; the texture's width decides
    // how many columns it has.
    const long long tileWidth = map.getTileSize().x;
    const long long tileHeight = map.getTileSize().y;
    if (tileWidth <= 0 || tileHeight <= 0)
    {
        return false;
    }
    const long long columns = texture->getSize().x / tileWidth;
    if (columns == 0)
    {
        return false;
    }
    const long long local = gid - tileset->getFirstgid();
    const long long left = tileWidth * (local % columns);
    const long long top = tileHeight * (local / columns);
    // A tile count larger than the image holds would cut beyond its bottom edge.
    if (top + tileHeight > texture->getSize().y)
    {
        return false;
    }

    const sf::Vector2<long long> cell = cellOf(layer, tileIndex);
    const long long column = cell.x;
    const long long row = cell.y;

    auto sprite = std::make_shared<sf::Sprite>();
    sprite->setTexture(*texture, false);
    sprite->setTextureRect(sf::IntRect(static_cast<int>(left), static_cast<int>(top),
                                       static_cast<int>(tileWidth), static_cast<int>(tileHeight)));
    sprite->setPosition(static_cast<float>(column * tileWidth), static_cast<float>(row * tileHeight));
    bool opaque = false;
    if (opacity != nullptr)
    {
        const auto mask = opacity->find(tileset->getName());
        opaque = mask != opacity->end() && mask->second && mask->second->isOpaque(sprite->getTextureRect());
    }
    tileLayers[layerIndex].tiles.push_back(TileSprite{tileIndex, sprite, opaque});
    return true;
}

} // namespace kestrel
