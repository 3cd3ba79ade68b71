#include "render/TileLayerRenderComponent.h"

#include "RenderTestSupport.h"
#include "render/SpriteManager.h"
#include "support/OutputCapture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kestrel;
using kestrel::test::capture;
using kestrel::test::makeWindow;
using kestrel::test::OutputCapture;

namespace
{

class TileLayerRenderComponentTest : public kestrel::test::DisplayTest
{
protected:
    // A tileset of 8 x 8 tiles, each of its own colour, so a misplaced tile shows.
    void makeTileset(unsigned columns, unsigned rows, sf::Uint8 red = 40)
    {
        sf::Image image;
        image.create(columns * 8, rows * 8);
        for (unsigned row = 0; row < rows; ++row)
        {
            for (unsigned column = 0; column < columns; ++column)
            {
                const sf::Color color(static_cast<sf::Uint8>(red + column * 50),
                                      static_cast<sf::Uint8>(40 + row * 50),
                                      static_cast<sf::Uint8>(200 - column * 20));
                for (unsigned y = 0; y < 8; ++y)
                {
                    for (unsigned x = 0; x < 8; ++x)
                    {
                        image.setPixel(column * 8 + x, row * 8 + y, color);
                    }
                }
            }
        }
        tileset = std::make_shared<sf::Texture>();
        ASSERT_TRUE(tileset->loadFromImage(image));
    }

    TileSprite tile(int index, int tileId, sf::Vector2f position)
    {
        auto sprite =
            std::make_shared<sf::Sprite>(*tileset, sf::IntRect((tileId % 4) * 8, (tileId / 4) * 8, 8, 8));
        sprite->setPosition(position);
        return TileSprite{index, sprite};
    }

    // A layer of width x height tiles of 8 px, every tile present.
    TileLayer grid(int width, int height)
    {
        TileLayer layer;
        layer.name = "Background";
        layer.width = width;
        layer.height = height;
        layer.tileWidth = 8;
        layer.tileHeight = 8;
        for (int index = 0; index < width * height; ++index)
        {
            const int column = index % width;
            const int row = index / width;
            layer.tiles.push_back(tile(index, (column + row) % 16, sf::Vector2f(column * 8.f, row * 8.f)));
        }
        return layer;
    }

    std::shared_ptr<sf::Texture> tileset;
};

} // namespace

TEST_F(TileLayerRenderComponentTest, IgnoresItsObjectsTransform)
{
    KESTREL_REQUIRE_DISPLAY();
    makeTileset(4, 4);
    TileLayer layer;
    layer.name = "Platforms";
    layer.tiles.push_back(tile(0, 0, {8.f, 8.f}));
    auto map = std::make_shared<GameObject>("TileMap");
    auto component = map->addComponent<TileLayerRenderComponent>(*window, std::move(layer));
    map->setPosition(100.f, 100.f);
    map->setRotation(45.f);
    map->setOrigin(3.f, 3.f);

    window->clear(sf::Color::Black);
    component->draw();
    const sf::Image shot = capture(*window);
    EXPECT_EQ(shot.getPixel(12, 12), sf::Color(40, 40, 200));
    EXPECT_EQ(shot.getPixel(4, 4), sf::Color::Black);
}

TEST_F(TileLayerRenderComponentTest, SkipsTilesWithoutSpriteAndDrawsNothingWhenEmpty)
{
    KESTREL_REQUIRE_DISPLAY();
    makeTileset(4, 4);
    TileLayer layer;
    layer.name = "Platforms";
    layer.tiles.push_back(TileSprite{0, nullptr});
    layer.tiles.push_back(tile(1, 1, {8.f, 0.f}));
    auto map = std::make_shared<GameObject>("TileMap");
    auto component = map->addComponent<TileLayerRenderComponent>(*window, std::move(layer));
    auto empty = map->addComponent<TileLayerRenderComponent>(*window, TileLayer{});

    window->clear(sf::Color::Black);
    component->draw();
    empty->draw();
    const sf::Image shot = capture(*window);
    EXPECT_EQ(shot.getPixel(12, 4), sf::Color(90, 40, 180));
    EXPECT_EQ(shot.getPixel(4, 4), sf::Color::Black);
}

TEST_F(TileLayerRenderComponentTest, IsFiledUnderItsLayersNameWhileItLives)
{
    KESTREL_REQUIRE_DISPLAY();
    SpriteManager manager(*window);
    manager.init();
    makeTileset(4, 4);
    auto map = std::make_shared<GameObject>("TileMap");
    auto component = map->addComponent<TileLayerRenderComponent>(*window, grid(2, 2));
    EXPECT_EQ(manager.getLayer("Background"), (std::list<IRenderComponent*>{component.get()}));
    component.reset();
    map.reset();
    EXPECT_TRUE(manager.getLayer("Background").empty());
    OutputCapture silence;
    manager.shutdown();
}

namespace
{

bool samePixels(const sf::Image& a, const sf::Image& b)
{
    for (unsigned y = 0; y < a.getSize().y; ++y)
    {
        for (unsigned x = 0; x < a.getSize().x; ++x)
        {
            if (a.getPixel(x, y) != b.getPixel(x, y))
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Drawing in batches and leaving out what lies outside the view must not change a single pixel
// against drawing every sprite on its own, whatever the view and whatever the tiles.
TEST_F(TileLayerRenderComponentTest, DrawsTheSamePixelsAsDrawingEveryTileOnItsOwn)
{
    KESTREL_REQUIRE_DISPLAY();
    window = makeWindow(96, 64);
    makeTileset(4, 4);
    makeTileset(4, 4, 10);
    auto otherTileset = tileset;
    makeTileset(4, 4);

    TileLayer layer = grid(40, 30);
    // Tiles as a map can make them: flipped, tinted, turned, overlapping half-transparent, and
    // from a second tileset in between. (A tile edge placed exactly on a pixel centre samples its
    // edge texel by a hair's breadth either way in the software rasterizer, so the shifted tiles
    // avoid that; the loader places every tile on whole pixels.)
    for (std::size_t i = 0; i < layer.tiles.size(); i += 7)
    {
        sf::Sprite& sprite = *layer.tiles[i].sprite;
        const sf::IntRect cut = sprite.getTextureRect();
        sprite.setTextureRect(sf::IntRect(cut.left + cut.width, cut.top, -cut.width, cut.height));
    }
    for (std::size_t i = 3; i < layer.tiles.size(); i += 11)
    {
        layer.tiles[i].sprite->setColor(sf::Color(255, 128, 64, 160));
        layer.tiles[i].sprite->move(3.25f, 2.75f);
    }
    for (std::size_t i = 5; i < layer.tiles.size(); i += 13)
    {
        layer.tiles[i].sprite->setTexture(*otherTileset);
        layer.tiles[i].sprite->setRotation(90.f);
        layer.tiles[i].sprite->setOrigin(4.f, 4.f);
    }
    auto map = std::make_shared<GameObject>("TileMap");
    auto component = map->addComponent<TileLayerRenderComponent>(*window, std::move(layer));

    struct Case
    {
        sf::Vector2f center;
        sf::Vector2f size;
        float rotation;
    };
    const std::vector<Case> cases = {
        {{48.f, 32.f}, {96.f, 64.f}, 0.f},     // the top left corner of the map
        {{100.5f, 77.25f}, {96.f, 64.f}, 0.f}, // fractional, tiles cut at every edge
        {{160.f, 120.f}, {96.f, 64.f}, 30.f},  // turned
        {{200.f, 150.f}, {384.f, 256.f}, 0.f}, // zoomed out over much of the map
        {{-20.f, -10.f}, {96.f, 64.f}, 0.f},   // mostly beyond the map
        {{160.f, 236.f}, {48.f, 32.f}, 0.f},   // zoomed in at the bottom edge
    };
    for (const Case& testCase : cases)
    {
        sf::View view(testCase.center, testCase.size);
        view.setRotation(testCase.rotation);
        window->setView(view);

        window->clear(sf::Color::Black);
        component->draw();
        const sf::Image batched = capture(*window);

        window->clear(sf::Color::Black);
        for (const TileSprite& each : component->getTileLayer().tiles)
        {
            window->draw(*each.sprite);
        }
        const sf::Image oneByOne = capture(*window);

        EXPECT_TRUE(samePixels(batched, oneByOne))
            << "view centre " << testCase.center.x << ", " << testCase.center.y;
    }
}

namespace
{

// A tileset of 4 x 4 tiles of 8 px: the top two rows opaque, the third half transparent, the
// last row opaque but for one clear texel in each tile.
std::shared_ptr<sf::Texture> makeMixedTileset()
{
    sf::Image image;
    image.create(32, 32);
    for (unsigned y = 0; y < 32; ++y)
    {
        for (unsigned x = 0; x < 32; ++x)
        {
            const unsigned row = y / 8;
            const sf::Uint8 alpha = row == 2 ? 120 : (row == 3 && x % 8 == 3 && y % 8 == 5 ? 0 : 255);
            image.setPixel(x, y,
                           sf::Color(static_cast<sf::Uint8>(30 + x * 7), static_cast<sf::Uint8>(200 - y * 5),
                                     static_cast<sf::Uint8>(90 + (x + y) * 2), alpha));
        }
    }
    auto texture = std::make_shared<sf::Texture>();
    texture->loadFromImage(image);
    return texture;
}

// A layer of width x height tiles of 8 px on their cells, cut from tileset by tileIdAt(index);
// tiles of the top two rows of the tileset are marked opaque, as the loader would.
template<typename TileIdAt>
TileLayer mixedGrid(const std::string& name, int width, int height, const sf::Texture& tileset,
                    TileIdAt tileIdAt)
{
    TileLayer layer;
    layer.name = name;
    layer.width = width;
    layer.height = height;
    layer.tileWidth = 8;
    layer.tileHeight = 8;
    for (int index = 0; index < width * height; ++index)
    {
        const int tileId = tileIdAt(index);
        if (tileId < 0)
        {
            continue;
        }
        auto sprite =
            std::make_shared<sf::Sprite>(tileset, sf::IntRect((tileId % 4) * 8, (tileId / 4) * 8, 8, 8));
        sprite->setPosition(static_cast<float>(index % width * 8), static_cast<float>(index / width * 8));
        layer.tiles.push_back(TileSprite{index, sprite, tileId < 8});
    }
    return layer;
}

struct ViewCase
{
    sf::Vector2f center;
    sf::Vector2f size;
    float rotation;
};

const std::vector<ViewCase> Views = {
    {{48.f, 32.f}, {96.f, 64.f}, 0.f},     // the map as it lies
    {{50.25f, 33.75f}, {96.f, 64.f}, 0.f}, // fractional, no tile edge on a pixel centre
    {{48.f, 32.f}, {96.f, 64.f}, 30.f},    // turned
    {{48.f, 32.f}, {160.f, 120.f}, 0.f},   // zoomed out
    {{30.f, 20.f}, {35.f, 23.f}, 0.f},     // zoomed in
};

} // namespace

// Opaque tiles drawn without blending, apart from the rest where no tiles can overlap, must give
// the pixels of drawing every sprite in order over whatever lies beneath.
TEST_F(TileLayerRenderComponentTest, DrawsOpaqueAndTranslucentTilesAsDrawingEverySpriteInOrder)
{
    KESTREL_REQUIRE_DISPLAY();
    window = makeWindow(96, 64);
    const auto mixed = makeMixedTileset();

    struct LayerCase
    {
        const char* name;
        bool offGrid;
    };
    for (const LayerCase& layerCase : {LayerCase{"on their cells", false}, LayerCase{"overlapping", true}})
    {
        TileLayer layer =
            mixedGrid("Background", 12, 8, *mixed, [](int index) { return (index * 5 + index / 12) % 16; });
        for (std::size_t i = 0; i < layer.tiles.size(); i += 9)
        {
            // Marked opaque, but tinted see-through: must still be blended.
            layer.tiles[i].sprite->setColor(sf::Color(255, 255, 255, 90));
        }
        if (layerCase.offGrid)
        {
            // Tiles shifted over the neighbours drawn before them: the order now matters.
            for (std::size_t i = 2; i < layer.tiles.size(); i += 5)
            {
                layer.tiles[i].sprite->move(-4.f, -3.f);
            }
        }
        auto map = std::make_shared<GameObject>("TileMap");
        auto component = map->addComponent<TileLayerRenderComponent>(*window, std::move(layer));

        for (const ViewCase& viewCase : Views)
        {
            sf::View view(viewCase.center, viewCase.size);
            view.setRotation(viewCase.rotation);
            window->setView(view);
            // Something beneath, so that blending or not shows.
            const sf::Color beneath(200, 40, 120);

            window->clear(beneath);
            component->draw();
            const sf::Image batched = capture(*window);

            window->clear(beneath);
            for (const TileSprite& each : component->getTileLayer().tiles)
            {
                window->draw(*each.sprite);
            }
            const sf::Image oneByOne = capture(*window);

            EXPECT_TRUE(samePixels(batched, oneByOne))
                << layerCase.name << ", view centre " << viewCase.center.x << ", " << viewCase.center.y
                << ", rotation " << viewCase.rotation;
        }
    }
}

TEST_F(TileLayerRenderComponentTest, BatchesTheOpaqueTilesOfAGridByThemselves)
{
    KESTREL_REQUIRE_DISPLAY();
    const auto mixed = makeMixedTileset();
    // Opaque and translucent tiles alternate along every row: 144 tiles, 72 of each kind, in two
    // batches each instead of one batch per run.
    auto map = std::make_shared<GameObject>("TileMap");
    auto component = map->addComponent<TileLayerRenderComponent>(
        *window, mixedGrid("Background", 12, 12, *mixed, [](int index) { return index % 2 == 0 ? 1 : 9; }));
    EXPECT_EQ(component->getBatchCount(), 4u);
    EXPECT_EQ(component->getDrawnTileCount(), 144u);
}

// Only a tile that an opaque, untinted tile of the cover hides on the same cell of the same grid
// may be left out; the pixels must stay those of drawing both layers' sprites in order.
TEST_F(TileLayerRenderComponentTest, LeavesOutOnlyTheTilesAnOpaqueTileOfTheCoverHides)
{
    KESTREL_REQUIRE_DISPLAY();
    window = makeWindow(96, 64);
    makeTileset(4, 4);
    const auto mixed = makeMixedTileset();
    auto map = std::make_shared<GameObject>("TileMap");
    auto lower = map->addComponent<TileLayerRenderComponent>(*window, grid(12, 8));

    // Cover tiles on row 0: opaque; row 1: half transparent; row 2: opaque with a clear texel;
    // row 3: opaque but tinted see-through; row 4: opaque but shifted off its cell; rows 5-7: none.
    TileLayer coverLayer = mixedGrid("Platforms", 12, 8, *mixed,
                                     [](int index)
                                     {
                                         const int row = index / 12;
                                         const int column = index % 12;
                                         if (row == 1)
                                             return 8 + column % 4;
                                         if (row == 2)
                                             return 12 + column % 4;
                                         return row <= 4 ? column % 8 : -1;
                                     });
    for (TileSprite& tile : coverLayer.tiles)
    {
        if (tile.index / 12 == 3)
            tile.sprite->setColor(sf::Color(255, 255, 255, 200));
        if (tile.index / 12 == 4)
            tile.sprite->move(0.f, 2.f);
    }
    auto cover = map->addComponent<TileLayerRenderComponent>(*window, std::move(coverLayer));

    lower->leaveOutTilesHiddenBy(*cover);
    EXPECT_EQ(lower->getDrawnTileCount(), 96u - 12u);
    // Nothing of the cover is hidden by the layer beneath it, nor by itself.
    cover->leaveOutTilesHiddenBy(*cover);
    EXPECT_EQ(cover->getDrawnTileCount(), 60u);

    for (const ViewCase& viewCase : Views)
    {
        sf::View view(viewCase.center, viewCase.size);
        view.setRotation(viewCase.rotation);
        window->setView(view);

        window->clear(sf::Color::Black);
        lower->draw();
        cover->draw();
        const sf::Image batched = capture(*window);

        window->clear(sf::Color::Black);
        for (const auto* layer : {lower.get(), cover.get()})
        {
            for (const TileSprite& each : layer->getTileLayer().tiles)
            {
                window->draw(*each.sprite);
            }
        }
        const sf::Image oneByOne = capture(*window);

        EXPECT_TRUE(samePixels(batched, oneByOne)) << "view centre " << viewCase.center.x << ", "
                                                   << viewCase.center.y << ", rotation " << viewCase.rotation;
    }
}

// An infinite map's layers start where their chunks do: a cover two rows further down and one column
// further left still hides the tiles on the cells it shares, and only those.
TEST_F(TileLayerRenderComponentTest, HidesTilesUnderACoverWhoseGridStartsElsewhere)
{
    KESTREL_REQUIRE_DISPLAY();
    makeTileset(4, 4);
    const auto mixed = makeMixedTileset();
    auto map = std::make_shared<GameObject>("TileMap");
    auto lower = map->addComponent<TileLayerRenderComponent>(*window, grid(12, 8));
    // Row 0 of the cover is opaque, the rest empty; its cells are row 2 of the lower grid, columns 0-10.
    TileLayer coverLayer =
        mixedGrid("Platforms", 12, 8, *mixed, [](int index) { return index < 12 ? 0 : -1; });
    coverLayer.startColumn = -1;
    coverLayer.startRow = 2;
    for (TileSprite& tile : coverLayer.tiles)
    {
        tile.sprite->move(-8.f, 16.f);
    }
    auto cover = map->addComponent<TileLayerRenderComponent>(*window, std::move(coverLayer));
    lower->leaveOutTilesHiddenBy(*cover);
    EXPECT_EQ(lower->getDrawnTileCount(), 96u - 11u);
}

TEST_F(TileLayerRenderComponentTest, KeepsTilesUnderACoverOfAnotherGrid)
{
    KESTREL_REQUIRE_DISPLAY();
    makeTileset(4, 4);
    const auto mixed = makeMixedTileset();
    auto map = std::make_shared<GameObject>("TileMap");
    auto lower = map->addComponent<TileLayerRenderComponent>(*window, grid(12, 8));
    // The same cells by index, but a wider grid: index 13 is another place than in the layer beneath.
    auto wider = map->addComponent<TileLayerRenderComponent>(
        *window, mixedGrid("Platforms", 13, 8, *mixed, [](int) { return 0; }));
    lower->leaveOutTilesHiddenBy(*wider);
    EXPECT_EQ(lower->getDrawnTileCount(), 96u);
}
