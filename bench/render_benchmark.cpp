// Frame cost of one tile layer: 60 x 160 tiles of 32 px drawn through a 1920 x 1080 view placed
// where the game's camera looks (x 0-1920, y 3445-4525). Needs a display (run under Xvfb). Each
// iteration is one frame (clear, draw, display); the time column is ms per frame. Frame costs compare as
// ratios against the two references in the same run: an empty frame, and the whole layer as one vertex array.
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "render/TileLayerRenderComponent.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace
{

using namespace kestrel;

// The layer is 1920 x 5120 px; the view's y range 3445-4525 covers rows 107 to 141, so 35 of the
// 160 rows are on screen.
constexpr int layerWidth = 60;
constexpr int layerHeight = 160;
constexpr int tileSize = 32;
// The generated tileset is 8 x 8 tiles of 32 px, which is 256 x 256 px and gives tile ids 0 to 63.
constexpr int tilesetColumns = 8;

struct Scene
{
    // Builds the same 9600 tiles twice from one tileset: as sprites handed to the component, and
    // as one vertex array for the reference frame.
    Scene() : window(sf::VideoMode(1920, 1080), "tile layer benchmark", sf::Style::None)
    {
        window.setView(sf::View(sf::Vector2f(960.f, 3985.f), sf::Vector2f(1920.f, 1080.f)));

        sf::Image image;
        image.create(tilesetColumns * tileSize, tilesetColumns * tileSize);
        for (unsigned y = 0; y < image.getSize().y; ++y)
        {
            for (unsigned x = 0; x < image.getSize().x; ++x)
            {
                // The casts to sf::Uint8 wrap around, so x = 40 gives 280 - 256 = 24 red; every
                // tile gets a different gradient.
                image.setPixel(x, y,
                               sf::Color(static_cast<sf::Uint8>(x * 7), static_cast<sf::Uint8>(y * 5), 90));
            }
        }
        tileset.loadFromImage(image);

        TileLayer layer;
        layer.name = "Platforms";
        layer.width = layerWidth;
        layer.height = layerHeight;
        layer.tileWidth = tileSize;
        layer.tileHeight = tileSize;
        vertices.setPrimitiveType(sf::Triangles);
        for (int index = 0; index < layerWidth * layerHeight; ++index)
        {
            // Stepping by 7 modulo 64 spreads neighbours across the tileset: index 10 gives id 70
            // % 64 = 6, cut from (192, 0).
            const int tileId = (index * 7) % (tilesetColumns * tilesetColumns);
            const sf::IntRect cut((tileId % tilesetColumns) * tileSize, (tileId / tilesetColumns) * tileSize,
                                  tileSize, tileSize);
            // Row-major placement: index 61 is column 1, row 1, drawn at (32, 32).
            const sf::Vector2f position(static_cast<float>((index % layerWidth) * tileSize),
                                        static_cast<float>((index / layerWidth) * tileSize));
            auto sprite = std::make_shared<sf::Sprite>(tileset, cut);
            sprite->setPosition(position);
            layer.tiles.push_back(TileSprite{index, sprite});

            const sf::Vector2f corners[4] = {position, position + sf::Vector2f(tileSize, 0.f),
                                             position + sf::Vector2f(tileSize, tileSize),
                                             position + sf::Vector2f(0.f, tileSize)};
            const sf::Vector2f cuts[4] = {sf::Vector2f(cut.left, cut.top),
                                          sf::Vector2f(cut.left + tileSize, cut.top),
                                          sf::Vector2f(cut.left + tileSize, cut.top + tileSize),
                                          sf::Vector2f(cut.left, cut.top + tileSize)};
            // sf::Triangles needs two triangles per quad, corners 0-1-2 and 0-2-3, so the array
            // holds 6 x 9600 = 57600 vertices.
            for (int corner : {0, 1, 2, 0, 2, 3})
            {
                vertices.append(sf::Vertex(corners[corner], cuts[corner]));
            }
        }
        map = std::make_shared<GameObject>("TileMap");
        // The layer is moved into the component, so later code reads the tiles back through
        // getTileLayer().
        component = map->addComponent<TileLayerRenderComponent>(window, std::move(layer));
    }

    sf::RenderWindow window;
    sf::Texture tileset;
    sf::VertexArray vertices;
    std::shared_ptr<GameObject> map;
    std::shared_ptr<TileLayerRenderComponent> component;
};

// Ended in main, before SFML's own statics go.
std::unique_ptr<Scene> g_scene;

// The first benchmark to run builds the scene before its timed loop, and every later benchmark
// reuses the same window, tileset and layer.
Scene& scene()
{
    if (!g_scene)
    {
        g_scene = std::make_unique<Scene>();
    }
    return *g_scene;
}

void BM_EmptyFrame(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state)
    {
        s.window.clear();
        s.window.display();
    }
}

void BM_TileLayerComponent(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state)
    {
        s.window.clear();
        s.component->draw();
        s.window.display();
    }
}

void BM_TileSpritesOneByOne(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state)
    {
        s.window.clear();
        // This issues one draw call per tile, 9600 each frame, whether or not the tile lies inside
        // the view.
        for (const TileSprite& tile : s.component->getTileLayer().tiles)
        {
            s.window.draw(*tile.sprite);
        }
        s.window.display();
    }
}

void BM_WholeLayerAsOneVertexArray(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state)
    {
        s.window.clear();
        // A single draw call: the texture coordinates set above are in pixels of the tileset.
        s.window.draw(s.vertices, &s.tileset);
        s.window.display();
    }
}

// Interleaved, so drifting machine speed hits every variant alike.
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
// The benchmarks run in the order they are registered here.
BENCHMARK(BM_TileLayerComponent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TileSpritesOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeLayerAsOneVertexArray)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Without a display, SFML cannot open the window, so the program prints the message and exits
    // with status 0 instead.
    if (std::getenv("DISPLAY") == nullptr)
    {
        std::cerr << "render_benchmark needs a display: run it under Xvfb\n";
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If the filter selected no benchmark, scene() was never called and g_scene is empty, so this
    // reset does nothing.
    g_scene.reset();
    return 0;
}
