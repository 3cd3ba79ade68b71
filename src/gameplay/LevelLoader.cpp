#include "gameplay/LevelLoader.h"

#include "core/Report.h"
#include "gameplay/ObjectFactory.h"
#include "level/TileMapLoader.h"
#include "tiled/MapParser.h"

#include <memory>

namespace kestrel
{

bool loadMap(SpriteManager& spriteManager)
{
    const std::filesystem::path assetDir = std::filesystem::path("../") / "assets";
    return loadMap(assetDir / "game_tilemap.tmj", spriteManager);
}

bool loadMap(const std::filesystem::path& mapFile, SpriteManager& spriteManager)
{
    const std::filesystem::path assetDir = mapFile.parent_path();
    std::unique_ptr<tiled::Map> map = tiled::parseMap(mapFile);
    if (map->getStatus() != tiled::ParseStatus::OK)
    {
        Report::standardErrorLine("Error loading ", mapFile);
        Report::standardErrorLine(map->getStatusMessage());
        return false;
    }
    // Tile layers first: they are filed with the sprite manager before any object's sprite.
    loadTileLayers(*map, assetDir, spriteManager);
    loadObjectLayers(*map, assetDir, spriteManager);
    return true;
}

} // namespace kestrel
