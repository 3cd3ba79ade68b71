#pragma once

#include "image/FileWatcher.h"
#include "tiled/Map.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace kestrel
{

// What the level was read from, the map first, then its external tilesets, templates and tileset
// images (each tile's picture of an image collection); also the files of a level that failed, up to the wrong
// one, so that fixing it is seen.
std::vector<std::filesystem::path> levelFiles(const tiled::Map& level);

// Lets a designer see a saved level in the running match. It watches the files the match's level was
// read from (the map, its external tilesets and templates, its tileset images) and reads the level
// again when one changes, or when asked. A level that reads cleanly is handed out to build a new match
// from; one that does not is reported in one line on standard error, once per change, and the match
// goes on as it was.
class LevelReloader
{
public:
    static constexpr std::chrono::milliseconds PollInterval{500};

    LevelReloader();

    // A level just read from its file, cleanly or not: its files are watched from now on, as they are
    // now. Starts the watch afresh (a new match read the level itself).
    void watch(const tiled::Map& level);
    const std::vector<std::filesystem::path>& getWatchedFiles() const { return m_watcher.getFiles(); }

    // The level read again when a watched file changed since the last look (files are looked at once
    // per PollInterval at most); null when nothing changed or it does not read.
    std::unique_ptr<tiled::Map> poll(image::FileWatcher::Clock::time_point now);

    // The level read again now, changed or not; null when no level is watched or it does not read.
    std::unique_ptr<tiled::Map> reload();

private:
    std::unique_ptr<tiled::Map> read();

    std::filesystem::path m_mapFile;
    image::FileWatcher m_watcher;
};

} // namespace kestrel
