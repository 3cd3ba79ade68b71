#pragma once

#include "render/OpacityMask.h"
#include "render/SpriteManager.h"
#include "render/TileLayer.h"
#include "tiled/Map.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrel
{

// Builds the drawable part of a level: one texture per tileset, one placed sprite per tile, and the
// "TileMap" game object with one TileLayerRenderComponent per map layer, announced on the event
// bus. Keeps nothing itself: the sprite manager gets the tile size and the textures.
//
// Tiles whose texels are all fully opaque are marked so. Where the sprite manager's layer order (set
// before loading) draws one tile layer after another of the same grid, the earlier one leaves out
// the tiles an opaque tile of the later one hides; its tile list keeps them.
//
// Tileset images are read from assetDir joined with the image path the map gives; a tile of an image
// collection shows its own picture, standing on its cell's bottom left corner as in Tiled. Tiles that
// cannot be drawn (a gid in no tileset's range, flipped tiles included, or whose texture is missing)
// are left out and counted in one line per layer on sf::err(). A sprite manager without a display
// gets the tile map with its layers' components, holding no tiles.
void loadTileLayers(const tiled::Map& map, const std::filesystem::path& assetDir,
                    SpriteManager& spriteManager);

// Which texels of each tileset's image are fully opaque, keyed by tileset name.
using TilesetOpacity = std::unordered_map<std::string, std::shared_ptr<const OpacityMask>>;

// Loads every tileset's image into textures (through the texture cache), keyed by tileset name (each
// picture of an image collection by tileset name, '#' and tile id), then hands the sprite manager a
// copy of the table. An image that cannot be loaded is reported and gets no entry. Given opacity, also fills
// in each loaded image's opaque texels.
void loadTilesets(const tiled::Map& map, const std::filesystem::path& assetDir, SpriteManager& spriteManager,
                  SpriteManager::TilesetTextures& textures, TilesetOpacity* opacity = nullptr);

// The same without a sprite manager: for pictures of a level drawn outside a match.
void loadTilesetTextures(const tiled::Map& map, const std::filesystem::path& assetDir,
                         SpriteManager::TilesetTextures& textures, TilesetOpacity* opacity = nullptr);

// Cuts the sprite of tile tileIndex (with global id gid) of map layer layerIndex from its tileset's
// texture, places it, and appends it to tileLayers[layerIndex]. Returns false, adding nothing, when
// there is nothing to cut it from. Given opacity, a tile whose cut is all fully opaque is marked so.
bool createTileSprite(const SpriteManager::TilesetTextures& textures, std::size_t layerIndex,
                      const tiled::Layer& layer, int tileIndex, std::uint32_t gid, const tiled::Map& map,
                      std::vector<TileLayer>& tileLayers, const TilesetOpacity* opacity = nullptr);

} // namespace kestrel
