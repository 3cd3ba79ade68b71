#pragma once

#include <filesystem>

namespace kestrel
{

namespace tiled
{
class Map;
}

class SpriteManager;

// The shipped level, "../assets/levels/game_tilemap.tmj".
std::filesystem::path shippedLevelFile();

// The level of the next matches: the shipped one until another is chosen.
std::filesystem::path levelFile();
void setLevelFile(const std::filesystem::path& file);

// A chosen level whose file has gone gives way to the shipped one, with one line on standard error;
// true when it did.
bool fallBackIfLevelGone();

// Loads the level of the next matches.
bool loadMap(SpriteManager& spriteManager);

// Loads a level: its tile layers (the "TileMap" object), then the game objects of its object
// layers. Images named by the map are read from the map's folder. A map that cannot be read leaves
// an empty level: one "Error loading " line with the path and one with the reason, on std::cerr,
// and false.
bool loadMap(const std::filesystem::path& mapFile, SpriteManager& spriteManager);

// The same for a map already read: a level reloaded during a match is read and checked first.
bool loadMap(const tiled::Map& map, SpriteManager& spriteManager);

} // namespace kestrel
