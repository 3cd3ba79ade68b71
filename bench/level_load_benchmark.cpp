// What loading the game's level costs: reading the map file, building its tile layers (with the
// tileset textures), and the whole load with every map object (the players' chair pools and the
// cloud pools included). Needs a display for the textures: run under Xvfb.
#include "gameplay/ChairStackTracker.h"
#include "gameplay/LevelLoader.h"
#include "level/TileMapLoader.h"
#include "objects/EventBus.h"
#include "objects/GameObjectManager.h"
#include "render/SpriteManager.h"
#include "tiled/MapParser.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Err.hpp>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

namespace
{

using namespace kestrel;

const std::filesystem::path kLevel = std::filesystem::path(WOBBLETON_ASSETS_DIR) / "game_tilemap.tmj";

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
        state.PauseTiming();
        level.empty();
        silence.clear();
        state.ResumeTiming();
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
        state.PauseTiming();
        level.empty();
        silence.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

} // namespace
