#pragma once

#include "tiled/Map.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <filesystem>
#include <memory>

namespace kestrel
{

// A small picture of a level for the level picker: its visible tile layers drawn whole, bottom to
// top, scaled down to fit maxSize (never up), on a transparent ground. Images are read from assetDir
// as the tile map loader reads them, through the texture cache. Null when the map has no tile to
// draw or no texture can be made.
std::shared_ptr<const sf::Texture>
renderLevelPreview(const tiled::Map& map, const std::filesystem::path& assetDir, sf::Vector2u maxSize);

} // namespace kestrel
