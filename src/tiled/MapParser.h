#pragma once

#include "tiled/Map.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace kestrel::tiled
{

// Reads a Tiled map, JSON (.tmj or .json) or XML (.tmx, or any name holding XML), and the external tilesets
// it names, looked for next to the map: JSON (.tsj or .json) or XML (.tsx, or any name holding XML),
// and the object templates its objects are instances of (.tj or .tx, relative to the map). Both forms
// of a map read into the same Map. Never returns null and never throws:
// check getStatus(). The result depends on nothing but the files read.
std::unique_ptr<Map> parseMap(const std::filesystem::path& path);

// The same for map text already in memory. path names the map in messages, and external tilesets
// and templates are looked for next to it.
std::unique_ptr<Map> parseMapFromMemory(std::string_view text, const std::filesystem::path& path);

} // namespace kestrel::tiled
