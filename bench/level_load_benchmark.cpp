// What loading the game's level costs: reading the map file, building its tile layers (with the
// tileset textures), and the whole load with every map object (the players' chair pools and the
// cloud pools included), the last also with the level's tilesets in external XML files (.tsx). Needs a
// display for the textures: run under Xvfb.
#include "gameplay/ChairStackTracker.h"
#include "gameplay/LevelLoader.h"
#include "level/TileMapLoader.h"
#include "objects/EventBus.h"
#include "objects/GameObjectManager.h"
#include "render/SpriteManager.h"
#include "tiled/MapParser.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Err.hpp>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace kestrel;

const std::filesystem::path kLevel =
    std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj";

// The shipped level, and the same level as Tiled saves it with both tilesets in .tsx files (the
// test fixture), side by side in a folder beside which everything in assets/ is linked. Both name
// the same image files, so that they share their textures just as the game would.
class LevelFolder
{
public:
    LevelFolder()
        : m_folder(std::filesystem::temp_directory_path() / ("wobbleton-level-" + std::to_string(getpid())))
    {
        namespace fs = std::filesystem;
        const fs::path fixtures = fs::path(WOBBLETON_TEST_DATA_DIR) / "tiled" / "tsx";
        fs::create_directories(m_folder);
        for (const auto& entry : fs::directory_iterator(WOBBLETON_ASSETS_DIR))
        {
            fs::create_symlink(entry.path(), m_folder / entry.path().filename());
        }
        fs::copy_file(fixtures / "game_tilemap.tmj", tsxTilesets());
        for (const char* tileset : {"background.tsx", "platforms.tsx"})
        {
            fs::copy_file(fixtures / tileset, m_folder / tileset);
        }
    }
    ~LevelFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path embeddedTilesets() const { return m_folder / kLevel.filename(); }
    std::filesystem::path tsxTilesets() const { return m_folder / "game_tilemap_tsx.tmj"; }

private:
    std::filesystem::path m_folder;
};

// Keeps the loader's progress lines out of the benchmark's report.
class Silence
{
public:
    Silence() : m_out(std::cout.rdbuf(m_sink.rdbuf())), m_err(sf::err().rdbuf(m_sink.rdbuf())) {}
    ~Silence()
    {
        std::cout.rdbuf(m_out);
        sf::err().rdbuf(m_err);
    }
    // Drops what was written so far, so a long run does not pile it up.
    void clear() { m_sink.str({}); }

private:
    std::ostringstream m_sink;
    std::streambuf* m_out;
    std::streambuf* m_err;
};

// The gameplay state's part: the managers the level is loaded into, emptied after each load.
class Level
{
public:
    Level() : m_window(sf::VideoMode(64, 64), "level load benchmark", sf::Style::None), m_sprites(m_window)
    {
        EventBus::getInstance().reset();
        start();
    }
    ~Level() { stop(); }

    SpriteManager& sprites() { return m_sprites; }

    void empty()
    {
        stop();
        start();
    }

private:
    void start()
    {
        m_sprites.init();
        m_objects.init();
        ChairStackTracker::getInstance().init();
    }
    void stop()
    {
        m_objects.shutdown();
        m_sprites.shutdown();
        ChairStackTracker::getInstance().shutdown();
    }

    sf::RenderWindow m_window;
    SpriteManager m_sprites;
    GameObjectManager m_objects;
};

// Back to an empty level and no kept output, outside the timed part of an iteration.
void emptyUntimed(benchmark::State& state, Level& level, Silence& silence)
{
    state.PauseTiming();
    level.empty();
    silence.clear();
    state.ResumeTiming();
}

void BM_ParseLevel(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::unique_ptr<tiled::Map> map = tiled::parseMap(kLevel);
        if (map->getStatus() != tiled::ParseStatus::OK)
        {
            state.SkipWithError(map->getStatusMessage().c_str());
            break;
        }
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_ParseLevel)->Unit(benchmark::kMillisecond);

void BM_ParseLevelTsxTilesets(benchmark::State& state)
{
    LevelFolder folder;
    const std::filesystem::path map = folder.tsxTilesets();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(tiled::parseMap(map));
    }
}
BENCHMARK(BM_ParseLevelTsxTilesets)->Unit(benchmark::kMillisecond);

// The share of the tile layers' cost that is decoding and uploading the tileset images.
void BM_LoadTilesetTextures(benchmark::State& state)
{
    Silence silence;
    Level level;
    std::unique_ptr<tiled::Map> map = tiled::parseMap(kLevel);
    for (auto _ : state)
    {
        SpriteManager::TilesetTextures textures;
        loadTilesets(*map, kLevel.parent_path(), level.sprites(), textures);
        benchmark::DoNotOptimize(textures);
        silence.clear();
    }
}
BENCHMARK(BM_LoadTilesetTextures)->Unit(benchmark::kMillisecond);

void BM_ParseAndLoadTileLayers(benchmark::State& state)
{
    Silence silence;
    Level level;
    for (auto _ : state)
    {
        std::unique_ptr<tiled::Map> map = tiled::parseMap(kLevel);
        loadTileLayers(*map, kLevel.parent_path(), level.sprites());
        emptyUntimed(state, level, silence);
    }
}
BENCHMARK(BM_ParseAndLoadTileLayers)->Unit(benchmark::kMillisecond);

void BM_LoadLevel(benchmark::State& state)
{
    Silence silence;
    Level level;
    for (auto _ : state)
    {
        if (!loadMap(kLevel, level.sprites()))
        {
            state.SkipWithError("the level did not load");
            break;
        }
        emptyUntimed(state, level, silence);
    }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

double medianMs(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    return seconds.empty() ? 0.0 : seconds[seconds.size() / 2] * 1000.0;
}

// The whole load as the game's "Load Tile Map" scope measures it (wall time), of the shipped level
// and of the same level with its tilesets in .tsx files, taking turns so that the machine's drifting
// speed hits both alike. The counters embedded_ms and tsx_ms are the median load of each. Both are
// read from one folder: alternating the shipped level in assets/ with a level in another folder
// made the second 1 to 2 ms slower, where two levels from one folder differ by a tenth of that.
void BM_LoadTileMapEmbeddedAndTsx(benchmark::State& state)
{
    Silence silence;
    Level level;
    LevelFolder folder;
    const std::filesystem::path maps[] = {folder.embeddedTilesets(), folder.tsxTilesets()};
    std::vector<double> seconds[2];
    for (auto _ : state)
    {
        double pair = 0.0;
        for (int which = 0; which < 2; ++which)
        {
            const auto start = std::chrono::steady_clock::now();
            const bool loaded = loadMap(maps[which], level.sprites());
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            level.empty();
            silence.clear();
            if (!loaded)
            {
                state.SkipWithError("a level did not load");
                return;
            }
            seconds[which].push_back(elapsed.count());
            pair += elapsed.count();
        }
        state.SetIterationTime(pair);
    }
    state.counters["embedded_ms"] = medianMs(seconds[0]);
    state.counters["tsx_ms"] = medianMs(seconds[1]);
}
BENCHMARK(BM_LoadTileMapEmbeddedAndTsx)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

} // namespace
