#include "gameplay/LevelReloader.h"

#include "core/Report.h"
#include "core/ScopedErrSilence.h"
#include "image/ImageFile.h"
#include "tiled/MapParser.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

namespace kestrel
{
namespace
{

// Every picture the tile map loader draws tiles from, as it finds them: relative to the map's folder.
// A tileset has one, an image collection one per tile.
std::vector<std::filesystem::path> tilesetImages(const tiled::Map& level)
{
    std::vector<std::filesystem::path> images;
    const std::filesystem::path folder = level.getPath().parent_path();
    for (const tiled::Tileset& tileset : level.getTilesets())
    {
        if (!tileset.getImage().empty())
            images.push_back(folder / tileset.getImage());
        for (const tiled::Tile& tile : tileset.getTiles())
        {
            if (tileset.getImage().empty() && !tile.getImage().empty())
                images.push_back(folder / tile.getImage());
        }
    }
    return images;
}

} // namespace

std::vector<std::filesystem::path> levelFiles(const tiled::Map& level)
{
    std::vector<std::filesystem::path> files = level.getSourceFiles();
    if (std::find(files.begin(), files.end(), level.getPath()) == files.end())
        files.insert(files.begin(), level.getPath());
    for (const std::filesystem::path& image : tilesetImages(level))
    {
        if (std::find(files.begin(), files.end(), image) == files.end())
            files.push_back(image);
    }
    return files;
}

namespace
{

// The first tileset image that cannot be read, named the way the map reader names a wrong file:
// quoted, then what is wrong.
std::optional<std::string> findUnreadableImage(const tiled::Map& level)
{
    for (const std::filesystem::path& path : tilesetImages(level))
    {
        sf::Image pixels;
        bool loaded = false;
        {
            // SFML's line would come on top of the one that says the level was not reloaded.
            ScopedErrSilence silence;
            loaded = image::ImageFile::load(path.string(), pixels);
        }
        if (loaded)
            continue;
        std::ostringstream problem;
        problem << path
                << (std::filesystem::exists(path) ? " could not be read as an image" : " file not found");
        return problem.str();
    }
    return std::nullopt;
}

} // namespace

LevelReloader::LevelReloader() : m_watcher(PollInterval) {}

void LevelReloader::watch(const tiled::Map& level)
{
    m_mapFile = level.getPath();
    m_watcher = image::FileWatcher(PollInterval);
    m_watcher.watch(levelFiles(level));
}

std::unique_ptr<tiled::Map> LevelReloader::poll(image::FileWatcher::Clock::time_point now)
{
    if (!m_watcher.poll(now))
        return nullptr;
    return read();
}

std::unique_ptr<tiled::Map> LevelReloader::reload()
{
    if (m_mapFile.empty())
        return nullptr;
    // Whatever changed until now is read now and must not be read again at the next look.
    m_watcher.markSeen();
    return read();
}

std::unique_ptr<tiled::Map> LevelReloader::read()
{
    std::unique_ptr<tiled::Map> level = tiled::parseMap(m_mapFile);
    // The files of this attempt, a broken one included: its next save is the one to read.
    m_watcher.watch(levelFiles(*level));

    std::optional<std::string> problem;
    if (level->getStatus() != tiled::ParseStatus::OK)
        problem = level->getStatusMessage();
    else
        problem = findUnreadableImage(*level);
    if (problem)
    {
        Report::standardErrorLine("Level not reloaded: ", *problem);
        return nullptr;
    }
    return level;
}

} // namespace kestrel
