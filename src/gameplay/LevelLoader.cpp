#include "gameplay/LevelLoader.h"

#include "core/Report.h"
#include "gameplay/ObjectFactory.h"
#include "level/TileMapLoader.h"
#include "tiled/MapParser.h"

namespace kestrel
{

std::filesystem::path levelFile()
{
    return std::filesystem::path("../") / "assets" / "levels" / "game_tilemap.tmj";
}

bool loadMap(SpriteManager& spriteManager)
{
    return loadMap(levelFile(), spriteManager);
}

bool loadMap(const std::filesystem::path& mapFile, SpriteManager& spriteManager)
{
    return loadMap(*tiled::parseMap(mapFile), spriteManager);
}

bool loadMap(const tiled::Map& map, SpriteManager& spriteManager)
{
    if (map.getStatus() != tiled::ParseStatus::OK)
    {
        Report::standardErrorLine("Error loading ", map.getPath());
        Report::standardErrorLine(map.getStatusMessage());
        return false;
    }
    const std::filesystem::path assetDir = map.getPath().parent_path();
    // Tile layers first: they are filed with the sprite manager before any object's sprite.
    loadTileLayers(map, assetDir, spriteManager);
    loadObjectLayers(map, assetDir, spriteManager);
    return true;
}

} // namespace kestrel
