/*
 * Lists the levels a player can choose from. defaultFolders gives the shipped folder, then the
 * user's data folder, taken from XDG_DATA_HOME or else HOME. list walks each folder, keeps the
 * regular .tmj and .tmx files in sorted order, parses every one, and names it with nameOf.
 */
#include "gameplay/LevelCatalog.h"

#include "tiled/MapParser.h"

#include <algorithm>
#include <cstdlib>

namespace kestrel
{

namespace fs = std::filesystem;

namespace
{

bool isMapFile(const fs::path& file)
{
    const std::string extension = file.extension().string();
    // The check is case-sensitive: "level.TMJ" is not listed.
    return extension == ".tmj" || extension == ".tmx";
}

fs::path userLevelFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative or unset XDG_DATA_HOME is passed over for HOME; "data" alone, for example, is
    // ignored.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute())
        return fs::path(dataHome) / "wobbleton" / "levels";
    const char* home = std::getenv("HOME");
    if (home != nullptr && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "wobbleton" / "levels";
    // When neither variable names an absolute path the result is empty, and defaultFolders adds no
    // second folder.
    return {};
}

} // namespace

std::vector<fs::path> LevelCatalog::defaultFolders()
{
    std::vector<fs::path> folders = {fs::path("..") / "assets" / "levels"};
    const fs::path own = userLevelFolder();
    if (!own.empty())
        folders.push_back(own);
    return folders;
}

std::vector<LevelCatalog::Level> LevelCatalog::list(const std::vector<fs::path>& folders)
{
    std::vector<Level> levels;
    for (const fs::path& folder : folders)
    {
        std::vector<fs::path> files;
        std::error_code error;
        // Errors go to the error code instead of throwing. A missing folder ends its loop at once,
        // and an error partway through stops that folder but keeps the files found so far.
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        {
            if (isMapFile(entry->path()) && entry->is_regular_file(error))
                files.push_back(entry->path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
        {
            // Each file is parsed, and one the reader refused stays in the list with its status.
            std::shared_ptr<const tiled::Map> map = tiled::parseMap(file);
            levels.push_back(Level{file, nameOf(*map), std::move(map)});
        }
    }
    return levels;
}

std::string LevelCatalog::nameOf(const tiled::Map& map)
{
    if (const tiled::Property* name = map.getProperties().getProperty("name"))
    {
        if (const std::string* text = name->getValueIf<std::string>(); text != nullptr && !text->empty())
            return *text;
    }
    // The fallback keeps the extension, for example "bay.tmj".
    return map.getPath().filename().string();
}

} // namespace kestrel
