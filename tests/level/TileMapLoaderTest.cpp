/*
 * Tests loadTileLayers, which turns a parsed map into one "TileMap" game object with one tile
 * layer render component per map layer, and gives the sprite manager the tile size and the tileset
 * textures. Each test captures std::cout and sf::err, because the loader logs its progress to the
 * first and its skipped tiles to the second, and several tests compare that text exactly. Tile
 * checks look at each sprite's texture, cut rectangle and position. Other cases cover base64 data
 * with each compression, external and odd tilesets, short layer data, chunked infinite maps, and
 * pixel-identical drawing of the game's level when opaque platforms hide background tiles.
 */
#include "level/TileMapLoader.h"

#include "LevelTestSupport.h"
#include "render/TileLayerRenderComponent.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace kestrel;
using kestrel::leveltest::levelData;
using kestrel::leveltest::parseLevelData;
using kestrel::test::OutputCapture;

namespace
{

// The base fixture records every announced object in created and every filed component in filed,
// so the loader is observed only through its events.
class TileMapLoaderTest : public leveltest::LevelTest
{
protected:
    // Loads a fixture's tile layers and returns the tile layer components in the order they were
    // added to "TileMap".
    std::vector<const TileLayerRenderComponent*> load(const std::string& file)
    {
        // levelData("") is the base directory, so tileset image names resolve next to the fixture
        // files.
        std::unique_ptr<tiled::Map> map = parseLevelData(file);
        loadTileLayers(*map, levelData(""), *spriteManager);
        std::vector<const TileLayerRenderComponent*> components;
        for (const leveltest::Filed& entry : filed)
        {
            // Components are kept in filed order, which is the order the loader announced them.
            components.push_back(dynamic_cast<const TileLayerRenderComponent*>(entry.component));
        }
        return components;
    }

    // Looks up the sprite manager's texture for a tileset name. It returns nullptr when none was
    // stored, which tests use to show a tileset was left without a texture.
    const sf::Texture* texture(const std::string& tilesetName) const
    {
        const SpriteManager::TilesetTextures& textures = spriteManager->getTilesetTextures();
        const auto found = textures.find(tilesetName);
        return found == textures.end() ? nullptr : found->second.get();
    }
};

// What a tile of the "Background" layer of layers.tmj should be.
struct ExpectedTile
{
    // The position of the cell in the layer's row-major grid: row * width + column.
    int index;
    const char* tileset;
    sf::IntRect rect;
    sf::Vector2f position;
};

// The entries are in the order layer.tiles holds them. Cells with gid 0 make no tile, which is why
// the indices jump from 3 to 61.
const std::vector<ExpectedTile> BackgroundTiles = {
    {0, "ground", {0, 0, 32, 32}, {0.f, 0.f}},
    // gid 64 is the last tile of the first tileset (firstgid 1, 64 tiles): local 63, 8 columns.
    {1, "ground", {224, 224, 32, 32}, {32.f, 0.f}},
    // gid 65 is the first of the second.
    {2, "props", {0, 0, 32, 32}, {64.f, 0.f}},
    // The props image is 100 px wide: 3 columns of 32 px, so local id 4 is in the second row.
    {3, "props", {32, 32, 32, 32}, {96.f, 0.f}},
    // Index 61 of a 60 tiles wide layer: second row, second column.
    {61, "ground", {32, 0, 32, 32}, {32.f, 32.f}},
};

// The size is asserted first so that the indexed loop cannot run past layer.tiles. Each tile must
// come from its tileset's texture, be cut at the expected rectangle, and sit at its column and row
// times 32, with no origin offset or scaling.
void expectBackgroundTiles(const TileLayer& layer, const SpriteManager::TilesetTextures& textures)
{
    ASSERT_EQ(layer.tiles.size(), BackgroundTiles.size());
    for (std::size_t i = 0; i < BackgroundTiles.size(); ++i)
    {
        const ExpectedTile& expected = BackgroundTiles[i];
        const TileSprite& tile = layer.tiles[i];
        // SCOPED_TRACE tags every failure inside the loop with the tile's index.
        SCOPED_TRACE("tile " + std::to_string(expected.index));
        EXPECT_EQ(tile.index, expected.index);
        ASSERT_NE(tile.sprite, nullptr);
        EXPECT_EQ(tile.sprite->getTexture(), textures.at(expected.tileset).get());
        EXPECT_EQ(tile.sprite->getTextureRect(), expected.rect);
        EXPECT_EQ(tile.sprite->getPosition(), expected.position);
        EXPECT_EQ(tile.sprite->getOrigin(), sf::Vector2f(0.f, 0.f));
        EXPECT_EQ(tile.sprite->getScale(), sf::Vector2f(1.f, 1.f));
    }
}

TEST_F(TileMapLoaderTest, GivesTheTileMapOneComponentPerMapLayerInLayerOrder)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    const std::vector<const TileLayerRenderComponent*> components = load("layers.tmj");

    // The loader announces exactly one object, and every filed component belongs to it.
    ASSERT_EQ(createdIds(), std::vector<std::string>{"TileMap"});
    ASSERT_EQ(components.size(), 3u);
    for (const leveltest::Filed& entry : filed)
    {
        EXPECT_EQ(&entry.component->getGameObject(), created[0].get());
    }
    EXPECT_EQ(components[0]->getTileLayer().name, "Background");
    EXPECT_EQ(components[1]->getTileLayer().name, "Platforms");
    // The object layer has no size: an empty component that is filed under no drawn layer.
    const TileLayer& objects = components[2]->getTileLayer();
    EXPECT_EQ(objects.name, "");
    EXPECT_EQ(objects.width, 0);
    EXPECT_EQ(objects.height, 0);
    EXPECT_TRUE(objects.tiles.empty());
    EXPECT_EQ(filed[2].layerName, "");

    // The log lists the map, then each tileset, then each layer in map order. The props tileset
    // reports a 50 by 32 tile size.
    EXPECT_EQ(out.text(), "Load tileMap with size: 60x2 and tile size: 32x32\n"
                          "Load tileset: ground width filename: \"ground_256.png\" and tile size: 32, 32\n"
                          "Load tileset: props width filename: \"props_100.png\" and tile size: 50, 32\n"
                          "Load layer: Background with width: 60 and height: 2\n"
                          "Load layer: Platforms with width: 60 and height: 2\n"
                          "Load layer: Objects with width: 0 and height: 0\n"
                          "Empty layer. Skipping...\n");
}

// Platforms holds only gid 0. It keeps its size and the map's tile size but has no tiles, and is
// still filed under its own name.
TEST_F(TileMapLoaderTest, KeepsAnAllZeroLayerWithItsSizeAndNoTiles)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    const std::vector<const TileLayerRenderComponent*> components = load("layers.tmj");
    ASSERT_EQ(components.size(), 3u);
    const TileLayer& platforms = components[1]->getTileLayer();
    EXPECT_EQ(platforms.name, "Platforms");
    EXPECT_EQ(platforms.width, 60);
    EXPECT_EQ(platforms.height, 2);
    EXPECT_EQ(platforms.tileWidth, 32);
    EXPECT_EQ(platforms.tileHeight, 32);
    EXPECT_TRUE(platforms.tiles.empty());
    EXPECT_EQ(filed[1].layerName, "Platforms");
}

// The props tiles are cut 32 by 32, not with the 50 by 32 their tileset reports, so the map's tile
// size wins.
TEST_F(TileMapLoaderTest, CutsAndPlacesEveryTileWithTheMapsTileSize)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    const std::vector<const TileLayerRenderComponent*> components = load("layers.tmj");
    ASSERT_EQ(components.size(), 3u);
    const TileLayer& background = components[0]->getTileLayer();
    EXPECT_EQ(background.width, 60);
    EXPECT_EQ(background.height, 2);
    EXPECT_EQ(background.tileWidth, 32);
    EXPECT_EQ(background.tileHeight, 32);
    expectBackgroundTiles(background, spriteManager->getTilesetTextures());

    // The flipped gid 1 and gid 200 have no tileset to come from.
    EXPECT_EQ(err.text(), "Skipped 2 tiles of layer Background: no loaded tileset holds their gids (flipped "
                          "tiles are not supported)\n");
}

// There is one texture per tileset image, sized as the images are: 256 by 256 for ground and 100
// by 96 for props.
TEST_F(TileMapLoaderTest, HandsTheSpriteManagerTheTileSizeAndOneTexturePerTileset)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    load("layers.tmj");
    EXPECT_EQ(spriteManager->getTileSize(), sf::Vector2u(32, 32));
    ASSERT_EQ(spriteManager->getTilesetTextures().size(), 2u);
    ASSERT_NE(texture("ground"), nullptr);
    ASSERT_NE(texture("props"), nullptr);
    EXPECT_EQ(texture("ground")->getSize(), sf::Vector2u(256, 256));
    EXPECT_EQ(texture("props")->getSize(), sf::Vector2u(100, 96));
}

class TileDataFormat : public TileMapLoaderTest, public ::testing::WithParamInterface<const char*>
{
};

// The same map stored as base64, plain or compressed, must decode to exactly the tiles of the JSON
// array version.
TEST_P(TileDataFormat, GivesTheSameTilesAsAJsonArray)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    const std::vector<const TileLayerRenderComponent*> components = load(GetParam());
    ASSERT_EQ(components.size(), 3u);
    expectBackgroundTiles(components[0]->getTileLayer(), spriteManager->getTilesetTextures());
}

INSTANTIATE_TEST_SUITE_P(Base64, TileDataFormat,
                         ::testing::Values("layers_base64_plain.tmj", "layers_base64_zlib.tmj",
                                           "layers_base64_gzip.tmj", "layers_base64_zstd.tmj"),
                         [](const auto& info)
                         {
                             const std::string name = info.param;
                             // The instance is named after the text between the last underscore
                             // and the first dot: "layers_base64_zlib.tmj" gives "zlib".
                             return name.substr(name.rfind('_') + 1, name.find('.') - name.rfind('_') - 1);
                         });

// The tileset is defined in its own file. Index 7 placed at 96,32 is column 3, row 1, so the layer
// is 4 cells wide (1 * 4 + 3 = 7).
TEST_F(TileMapLoaderTest, LoadsTheImageOfAnExternalTileset)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    const std::vector<const TileLayerRenderComponent*> components = load("external_tileset.tmj");
    ASSERT_EQ(components.size(), 1u);
    const TileLayer& ground = components[0]->getTileLayer();
    ASSERT_EQ(ground.tiles.size(), 4u);
    EXPECT_EQ(ground.tiles[3].index, 7);
    EXPECT_EQ(ground.tiles[3].sprite->getTexture(), texture("ground"));
    EXPECT_EQ(ground.tiles[3].sprite->getTextureRect(), sf::IntRect(224, 224, 32, 32));
    EXPECT_EQ(ground.tiles[3].sprite->getPosition(), sf::Vector2f(96.f, 32.f));
    EXPECT_EQ(err.text(), "");
}

TEST_F(TileMapLoaderTest, LeavesOutTilesWithoutATextureToCutThemFrom)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    // Tileset "missing" names an image that is not there, "narrow" has an image narrower than a
    // tile; "collection" has one image per tile, so its tile is drawn.
    const std::vector<const TileLayerRenderComponent*> components = load("odd_tilesets.tmj");
    ASSERT_EQ(components.size(), 1u);
    ASSERT_EQ(components[0]->getTileLayer().tiles.size(), 1u);
    EXPECT_EQ(components[0]->getTileLayer().tiles[0].index, 2);
    // Missing gets no texture and logs a load failure. Narrow still gets its texture stored, yet
    // no tile is cut from it. Collection stores nothing under its own name.
    EXPECT_EQ(texture("missing"), nullptr);
    EXPECT_NE(texture("narrow"), nullptr);
    EXPECT_EQ(texture("collection"), nullptr);

    std::ostringstream missingPath;
    // A std::filesystem::path streams in quotes, which reproduces how the log line quotes the
    // path.
    missingPath << levelData("") / "nowhere.png";
    EXPECT_EQ(err.lines(),
              (std::vector<std::string>{"Could not load texture " + missingPath.str(),
                                        "Skipped 2 tiles of layer Ground: no loaded tileset holds their gids "
                                        "(flipped tiles are not supported)"}));
}

// As Tiled draws it: the whole picture, standing on the bottom left corner of its cell.
TEST_F(TileMapLoaderTest, DrawsATileOfAnImageCollectionWithItsOwnPicture)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    const std::vector<const TileLayerRenderComponent*> components = load("odd_tilesets.tmj");
    ASSERT_EQ(components.size(), 1u);
    ASSERT_EQ(components[0]->getTileLayer().tiles.size(), 1u);
    const TileSprite& player = components[0]->getTileLayer().tiles[0];
    ASSERT_NE(texture("collection#0"), nullptr);
    EXPECT_EQ(player.sprite->getTexture(), texture("collection#0"));
    EXPECT_EQ(texture("collection#0")->getSize(), sf::Vector2u(64, 96));
    EXPECT_EQ(player.sprite->getTextureRect(), sf::IntRect(0, 0, 64, 96));
    EXPECT_EQ(player.sprite->getPosition(), sf::Vector2f(64.f, 32.f - 96.f));
    // Larger than its cell, it hides nothing beneath it.
    EXPECT_FALSE(player.opaque);
}

// The layer declares 8 cells but its data holds 3. Only those 3 become tiles, the last at index 2,
// and the shortfall is reported once.
TEST_F(TileMapLoaderTest, NeverReadsPastTheEndOfAShortLayer)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    std::unique_ptr<tiled::Map> map = parseLevelData("short_data.tmj");
    ASSERT_EQ(map->getLayers().at(0).getData().size(), 3u);
    loadTileLayers(*map, levelData(""), *spriteManager);

    ASSERT_EQ(filed.size(), 1u);
    const TileLayer& ground =
        dynamic_cast<const TileLayerRenderComponent&>(*filed[0].component).getTileLayer();
    ASSERT_EQ(ground.tiles.size(), 3u);
    EXPECT_EQ(ground.tiles[2].index, 2);
    EXPECT_EQ(err.text(), "Layer Ground holds 3 of its 8 tiles; the rest stay empty\n");
}

} // namespace

namespace
{

// Copies whatever has been drawn so far into an image, so the two drawing methods can be compared
// without showing the window.
sf::Image captureWindow(sf::RenderWindow& window)
{
    sf::Texture texture;
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    return texture.copyToImage();
}

// Walks a's size only; here both images come from the same window, so their sizes match.
std::size_t countDifferentPixels(const sf::Image& a, const sf::Image& b)
{
    std::size_t count = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
    {
        for (unsigned x = 0; x < a.getSize().x; ++x)
        {
            count += a.getPixel(x, y) != b.getPixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

} // namespace

// The game's own level, or one of its infinite copies (tools/make_infinite_level.py), whose tile
// layers start at other rows.
class GameLevelDrawing : public TileMapLoaderTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // "shipped" resolves to the game's level relative to the working directory; every other
    // parameter names a file under the test data.
    std::filesystem::path mapFile() const
    {
        const std::string name = GetParam();
        return name == "shipped" ? std::filesystem::path("../assets/levels/game_tilemap.tmj")
                                 : std::filesystem::path(WOBBLETON_TEST_DATA_DIR) / "tiled" / (name + ".tmj");
    }
};

// The game's level as a match shows it: opaque tiles drawn without blending and the background
// hidden by opaque platforms left out must not change a pixel against drawing every tile sprite.
TEST_P(GameLevelDrawing, TheGamesTileLayersDrawAsEveryTileSpriteInOrder)
{
    // The shipped level is found only when the tests run from a directory where this relative path
    // resolves.
    if (!std::filesystem::exists("../assets/levels/game_tilemap.tmj"))
    {
        GTEST_SKIP() << "no ../assets/levels/game_tilemap.tmj";
    }
    sf::RenderWindow screen(sf::VideoMode(1920, 1080), "level test", sf::Style::None);
    SpriteManager manager(screen);
    // Setting a layer order is what lets opaque platforms hide background tiles; the next test
    // shows that without one, every tile is drawn.
    manager.setLayerOrder({"Background", "Platforms", "Decoration", "Objects"});
    OutputCapture out(std::cout);
    const std::unique_ptr<tiled::Map> map = tiled::parseMap(mapFile());
    ASSERT_EQ(map->getStatus(), tiled::ParseStatus::OK) << map->getStatusMessage();
    loadTileLayers(*map, "../assets/levels", manager);
    ASSERT_GE(filed.size(), 2u);
    auto& background = dynamic_cast<TileLayerRenderComponent&>(*filed[0].component);
    auto& platforms = dynamic_cast<TileLayerRenderComponent&>(*filed[1].component);
    ASSERT_EQ(background.getTileLayer().name, "Background");
    ASSERT_EQ(platforms.getTileLayer().name, "Platforms");

    // Some platforms must be opaque and some not. The background then draws its tile count minus
    // one tile per opaque platform.
    std::size_t opaquePlatforms = 0;
    for (const TileSprite& tile : platforms.getTileLayer().tiles)
    {
        opaquePlatforms += tile.opaque ? 1 : 0;
    }
    EXPECT_GT(opaquePlatforms, 0u);
    EXPECT_LT(opaquePlatforms, platforms.getTileLayer().tiles.size());
    EXPECT_EQ(background.getDrawnTileCount(), background.getTileLayer().tiles.size() - opaquePlatforms);

    // The view of a match, and one half a tile off it.
    for (const sf::FloatRect& shown :
         {sf::FloatRect(0, 3445, 1920, 1080), sf::FloatRect(-16, 3429, 1920, 1080)})
    {
        screen.setView(sf::View(shown));
        screen.clear(sf::Color::Black);
        // The components' own drawing, with opaque tiles unblended and hidden background tiles
        // skipped, is captured first.
        background.draw();
        platforms.draw();
        const sf::Image batched = captureWindow(screen);

        // The same layers are redrawn sprite by sprite over a cleared screen, and any differing
        // pixel fails the test.
        screen.clear(sf::Color::Black);
        for (const TileLayerRenderComponent* layer : {&background, &platforms})
        {
            for (const TileSprite& tile : layer->getTileLayer().tiles)
            {
                screen.draw(*tile.sprite);
            }
        }
        EXPECT_EQ(countDifferentPixels(batched, captureWindow(screen)), 0u) << "view top " << shown.top;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GameLevelDrawing,
                         ::testing::Values("shipped", "infinite_level_array", "infinite_level_base64_zstd"),
                         [](const auto& info) { return std::string(info.param); });

// The fixture's sprite manager gets no layer order, so the first two layers must report every tile
// as drawn.
TEST_F(TileMapLoaderTest, LeavesNoTileOutWithoutALayerOrder)
{
    if (!std::filesystem::exists("../assets/levels/game_tilemap.tmj"))
    {
        GTEST_SKIP() << "no ../assets/levels/game_tilemap.tmj";
    }
    OutputCapture out(std::cout);
    const std::unique_ptr<tiled::Map> map = tiled::parseMap("../assets/levels/game_tilemap.tmj");
    loadTileLayers(*map, "../assets/levels", *spriteManager);
    ASSERT_GE(filed.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        const auto& layer = dynamic_cast<const TileLayerRenderComponent&>(*filed[i].component);
        EXPECT_EQ(layer.getDrawnTileCount(), layer.getTileLayer().tiles.size()) << layer.getTileLayer().name;
    }
}

namespace
{

// One drawn tile as the player sees it: where it is, what it shows and how it is drawn.
struct PlacedTile
{
    const sf::Texture* texture;
    sf::IntRect rect;
    sf::Vector2f position;
    bool opaque;
};

// Texture pointers compare equal across two loads only because both go through one sprite manager.
bool operator==(const PlacedTile& a, const PlacedTile& b)
{
    return a.texture == b.texture && a.rect == b.rect && a.position == b.position && a.opaque == b.opaque;
}

// Prints the cut and the place of a tile for failure messages, leaving out the texture pointer.
void PrintTo(const PlacedTile& tile, std::ostream* os)
{
    *os << "tile cut at " << tile.rect.left << "," << tile.rect.top << " placed at " << tile.position.x << ","
        << tile.position.y << (tile.opaque ? " opaque" : "");
}

// What the tile layers of a level draw: per layer its name, tiles in map order and how many are drawn.
struct DrawnLayer
{
    std::string name;
    std::vector<PlacedTile> tiles;
    std::size_t drawnTileCount;
};

// Orders by row (y), then by column (x), which is the map's row-by-row order.
bool byPlace(const PlacedTile& a, const PlacedTile& b)
{
    return a.position.y != b.position.y ? a.position.y < b.position.y : a.position.x < b.position.x;
}

// An infinite copy of the game's level in 16 x 16 chunks (tools/make_infinite_level.py), per format.
class InfiniteGameLevel : public TileMapLoaderTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // Through one sprite manager, so that both levels cut their tiles from the same textures.
    std::vector<DrawnLayer> loadDrawnLayers(const std::filesystem::path& mapFile, SpriteManager& manager)
    {
        // Output is captured per load, and a clean load must leave sf::err empty.
        OutputCapture out(std::cout);
        OutputCapture err(sf::err());
        const std::unique_ptr<tiled::Map> map = tiled::parseMap(mapFile);
        EXPECT_EQ(map->getStatus(), tiled::ParseStatus::OK) << map->getStatusMessage();
        loadTileLayers(*map, std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels", manager);
        std::vector<DrawnLayer> layers;
        for (const leveltest::Filed& entry : filed)
        {
            const auto& component = dynamic_cast<const TileLayerRenderComponent&>(*entry.component);
            // Each layer's tiles are copied as plain values, so the snapshot stays valid after the
            // records are cleared.
            DrawnLayer layer{component.getTileLayer().name, {}, component.getDrawnTileCount()};
            for (const TileSprite& tile : component.getTileLayer().tiles)
            {
                layer.tiles.push_back(PlacedTile{tile.sprite->getTexture(), tile.sprite->getTextureRect(),
                                                 tile.sprite->getPosition(), tile.opaque});
            }
            // Chunks list a layer's tiles chunk by chunk; the map's order is row by row.
            std::stable_sort(layer.tiles.begin(), layer.tiles.end(), byPlace);
            layers.push_back(std::move(layer));
        }
        EXPECT_EQ(err.text(), "");
        // Clearing the records lets the next load start from an empty filed and created list.
        filed.clear();
        created.clear();
        return layers;
    }
};

// The shipped level sets the expectation: 4 layers, with the background partly hidden by opaque
// platforms. The infinite copy in each format must give the same layer names, the same placed
// tiles once sorted, and the same drawn counts.
TEST_P(InfiniteGameLevel, BuildsTheShippedLevelsTileSprites)
{
    const std::filesystem::path shipped =
        std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj";
    SpriteManager manager(*window);
    manager.setLayerOrder({"Background", "Platforms", "Decoration", "Objects"});
    const std::vector<DrawnLayer> expected = loadDrawnLayers(shipped, manager);
    ASSERT_EQ(expected.size(), 4u);
    ASSERT_GT(expected[0].tiles.size(), 0u);
    // Opaque platforms hide background tiles in both: the layers' grids start at other rows here.
    ASSERT_LT(expected[0].drawnTileCount, expected[0].tiles.size());
    const std::filesystem::path infinite = std::filesystem::path(WOBBLETON_TEST_DATA_DIR) / "tiled" /
                                           (std::string("infinite_level_") + GetParam() + ".tmj");
    const std::vector<DrawnLayer> actual = loadDrawnLayers(infinite, manager);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("layer " + expected[i].name);
        EXPECT_EQ(actual[i].name, expected[i].name);
        EXPECT_EQ(actual[i].tiles, expected[i].tiles);
        EXPECT_EQ(actual[i].drawnTileCount, expected[i].drawnTileCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, InfiniteGameLevel,
                         ::testing::Values("array", "base64_plain", "base64_zlib", "base64_gzip",
                                           "base64_zstd"),
                         [](const auto& info) { return std::string(info.param); });

// Chunks left of and above the map's origin: each tile lands on its own cell, however far out.
TEST_F(TileMapLoaderTest, PlacesTheTilesOfALayerThatStartsLeftOfAndAboveTheOrigin)
{
    OutputCapture out(std::cout);
    OutputCapture err(sf::err());
    const std::string text =
        R"({"type":"map","infinite":true,"width":1,"height":1,"tilewidth":32,"tileheight":32,)"
        R"("tilesets":[{"firstgid":1,"name":"ground","image":"ground_256.png","imagewidth":256,)"
        R"("imageheight":256,"tilewidth":32,"tileheight":32,"tilecount":64,"columns":8}],)"
        R"("layers":[{"type":"tilelayer","name":"Ground","visible":true,"opacity":1,"chunks":[)"
        R"({"x":-3,"y":-2,"width":2,"height":1,"data":[1,0]},{"x":0,"y":1,"width":1,"height":1,"data":[10]}]}]})";
    // The in-memory text is parsed as if it sat next to the fixtures, so ground_256.png resolves
    // there.
    const std::unique_ptr<tiled::Map> map = tiled::parseMapFromMemory(text, levelData("chunks.tmj"));
    ASSERT_EQ(map->getStatus(), tiled::ParseStatus::OK) << map->getStatusMessage();
    loadTileLayers(*map, levelData(""), *spriteManager);

    ASSERT_EQ(filed.size(), 1u);
    const TileLayer& ground =
        dynamic_cast<const TileLayerRenderComponent&>(*filed[0].component).getTileLayer();
    // The chunks span columns -3 to 0 and rows -2 to 1, so the layer is 4 by 4 starting at -3,-2.
    // The first tile, gid 1 at layer index 0, sits at -3 * 32, -2 * 32 = -96,-64.
    EXPECT_EQ(ground.width, 4);
    EXPECT_EQ(ground.height, 4);
    EXPECT_EQ(ground.startColumn, -3);
    EXPECT_EQ(ground.startRow, -2);
    ASSERT_EQ(ground.tiles.size(), 2u);
    EXPECT_EQ(ground.tiles[0].index, 0);
    EXPECT_EQ(ground.tiles[0].sprite->getPosition(), sf::Vector2f(-96.f, -64.f));
    EXPECT_EQ(ground.tiles[0].sprite->getTextureRect(), sf::IntRect(0, 0, 32, 32));
    // Column 3, row 3 of the layer is map cell 0,1; gid 10 is the second tile of the second row.
    EXPECT_EQ(ground.tiles[1].index, 15);
    EXPECT_EQ(ground.tiles[1].sprite->getPosition(), sf::Vector2f(0.f, 32.f));
    EXPECT_EQ(ground.tiles[1].sprite->getTextureRect(), sf::IntRect(32, 32, 32, 32));
    EXPECT_EQ(err.text(), "");
}

} // namespace
