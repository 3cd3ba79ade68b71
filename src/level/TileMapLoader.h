#pragma once

#include "render/SpriteManager.h"
#include "render/TileLayer.h"
#include "tiled/Map.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace kestrel
{

// Builds the drawable part of a level: one texture per tileset, one placed sprite per tile, and the
// "TileMap" game object with one TileLayerRenderComponent per map layer, announced on the event
// bus. Keeps nothing itself: the sprite manager gets the tile size and the textures.
//
// Tileset images are read from assetDir joined with the image path the map gives. Tiles that cannot
// be drawn (a gid in no tileset's range, flipped tiles included, or a tileset whose texture is
// missing) are left out and counted in one line per layer on sf::err().
void loadTileLayers(const tiled::Map& map, const std::filesystem::path& assetDir,
                    SpriteManager& spriteManager);

// Loads every tileset's image into textures (through the texture cache), keyed by tileset name, then
// hands the sprite manager a copy of the table. A tileset whose image cannot be loaded is reported
// and gets no entry.
void loadTilesets(const tiled::Map& map, const std::filesystem::path& assetDir, SpriteManager& spriteManager,
                  SpriteManager::TilesetTextures& textures);

// Cuts the sprite of tile tileIndex (with global id gid) of map layer layerIndex from its tileset's
// texture, places it, and appends it to tileLayers[layerIndex]. Returns false, adding nothing, when
// there is nothing to cut it from.
bool createTileSprite(const SpriteManager::TilesetTextures& textures, std::size_t layerIndex,
                      const tiled::Layer& layer, int tileIndex, std::uint32_t gid, const tiled::Map& map,
                      std::vector<TileLayer>& tileLayers);

} // namespace kestrel
