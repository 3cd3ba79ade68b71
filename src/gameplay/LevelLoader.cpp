/*
 * Holds the level path for the next matches in a function-local static, which starts as the
 * shipped level and changes through setLevelFile or fallBackIfLevelGone. The three loadMap
 * overloads pass from one to the next: the chosen level to its path, the path to a parsed map. The
 * last overload checks the parse status and then loads the tile layers before the object layers.
 */
#include "gameplay/LevelLoader.h"

#include "core/Report.h"
#include "gameplay/ObjectFactory.h"
#include "level/TileMapLoader.h"
#include "tiled/MapParser.h"

namespace kestrel
{

namespace
{

std::filesystem::path& chosenLevel()
{
    // Initialised on the first call, so setLevelFile and levelFile share this one path from then
    // on.
    static std::filesystem::path level = shippedLevelFile();
    return level;
}

} // namespace

std::filesystem::path shippedLevelFile()
{
    return std::filesystem::path("../") / "assets" / "levels" / "game_tilemap.tmj";
}

std::filesystem::path levelFile()
{
    return chosenLevel();
}

void setLevelFile(const std::filesystem::path& file)
{
    chosenLevel() = file;
}

bool fallBackIfLevelGone()
{
    std::error_code error;
    // The shipped level is never checked. exists with an error code returns false on error, so a
    // file that cannot be checked counts as gone.
    if (chosenLevel() == shippedLevelFile() || std::filesystem::exists(chosenLevel(), error))
        return false;
    Report::standardErrorLine("The level ", chosenLevel(), " is gone; playing the shipped level ",
                              shippedLevelFile(), " instead");
    chosenLevel() = shippedLevelFile();
    return true;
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
    // A refused map adds nothing to the sprite manager.
    if (map.getStatus() != tiled::ParseStatus::OK)
    {
        Report::standardErrorLine("Error loading ", map.getPath());
        Report::standardErrorLine(map.getStatusMessage());
        return false;
    }
    // Image paths in the map are resolved against the map's own folder.
    const std::filesystem::path assetDir = map.getPath().parent_path();
    // Tile layers first: they are filed with the sprite manager before any object's sprite.
    loadTileLayers(map, assetDir, spriteManager);
    loadObjectLayers(map, assetDir, spriteManager);
    return true;
}

} // namespace kestrel
