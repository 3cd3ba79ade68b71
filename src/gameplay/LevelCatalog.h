#pragma once

#include "tiled/Map.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kestrel
{

// The levels a player can choose from: the map files (.tmj and .tmx) of the shipped levels' folder
// and of the player's own, each read once to know its name and whether the reader takes it.
class LevelCatalog
{
public:
    struct Level
    {
        std::filesystem::path file;
        // The map's "name" property, else the file's name.
        std::string name;
        // As read: a map the reader refused carries its status message.
        std::shared_ptr<const tiled::Map> map;

        bool isRefused() const { return map->getStatus() != tiled::ParseStatus::OK; }
    };

    // "../assets/levels", then "$XDG_DATA_HOME/wobbleton/levels", else
    // "$HOME/.local/share/wobbleton/levels" (the second only when the variable names an absolute path).
    static std::vector<std::filesystem::path> defaultFolders();

    // Each folder's map files in name order, the folders in turn; a folder that is not there adds none.
    static std::vector<Level> list(const std::vector<std::filesystem::path>& folders);

    // The name a map gives itself, else the file's name.
    static std::string nameOf(const tiled::Map& map);
};

} // namespace kestrel
