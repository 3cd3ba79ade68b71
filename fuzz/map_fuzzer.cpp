// Feeds whole map files to the level load, as the gameplay state does on entering a match: the
// Tiled reader, the tile layers, the object factory with every component it builds, a few frames of
// the update pass, then the exit that empties it all again. Needs a display (textures need GL).

#include "FuzzSupport.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/TurnManager.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "render/SpriteManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace
{

namespace fs = std::filesystem;
using namespace kestrel;

fs::path gMapFile;
fs::path gXmlMapFile;
fs::path gTilesetFile;
fs::path gTilesetHostMap;

// A small level whose one tileset is the fuzzed XML tileset.
constexpr const char* TilesetHostMap =
    R"({"type":"map","orientation":"orthogonal","width":4,"height":1,"tilewidth":32,"tileheight":32,)"
    R"("infinite":false,"layers":[{"type":"tilelayer","name":"Ground","visible":true,"opacity":1,"width":4,)"
    R"("height":1,"data":[1,2,3,2147483652]}],"tilesets":[{"firstgid":1,"source":"fuzzed.tsx"}]})";

// The folder a fuzzed map lives in holds what the real level and the test maps name: the game's
// pictures (flat copies of the same sizes), the test pictures, the external tilesets (JSON and XML)
// and the object templates (.tj and .tx, some with tilesets of their own).
void prepareLevelFolder(const fs::path& folder)
{
    const fs::path assets = WOBBLETON_ASSETS_DIR;
    const fs::path data = WOBBLETON_TEST_DATA_DIR;
    const fs::path templates = data / "tiled" / "templates";
    fuzz::writeFlatCopies(assets, folder);
    fuzz::writeFlatCopies(data / "level", folder);
    fuzz::writeFlatCopies(data / "tiled", folder);
    fuzz::writeFlatCopies(data / "tiled" / "images", folder / "images");
    fuzz::writeFlatCopies(templates, folder);
    fuzz::copyFile(data / "level" / "tilesets" / "ground.tsj", folder / "tilesets" / "ground.tsj");
    fuzz::copyFile(data / "tiled" / "tilesets" / "props.tsj", folder / "tilesets" / "props.tsj");
    for (const char* file : {"objects/player.tj", "objects/chair.tj", "objects/tree.tx", "objects/crate.tj",
                             "objects/lamp.tx", "objects/moss.tj", "objects/glow.tx", "objects/sign.tx",
                             "objects/lamps/moss.tsj", "objects/lamps/glow.tsx", "sets/props.tsj"})
    {
        fuzz::copyFile(templates / file, folder / file);
    }
    const fs::path tsx = data / "tiled" / "tsx";
    fuzz::writeFlatCopies(tsx / "images", folder / "images");
    for (const char* tileset : {"background.tsx", "platforms.tsx", "sets/features.tsx", "sets/collection.tsx",
                                "sets/features.tsj", "sets/collection.tsj"})
    {
        fuzz::copyFile(tsx / tileset, folder / tileset);
    }
}

// An input that starts like XML is an XML map when it holds "<map" near its start, else a tileset: it
// goes beside a fixed map that names it, so that the XML tileset reader is fuzzed as deeply as the
// map readers. Maps reach the fixed .tsx files above.
bool looksLikeXmlMap(const std::uint8_t* data, std::size_t size)
{
    const char tag[] = "<map";
    const std::uint8_t* end = data + std::min<std::size_t>(size, 4096);
    return std::search(data, end, tag, tag + 4) != end;
}

bool looksLikeXml(const std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        if (!std::isspace(data[i]))
        {
            return data[i] == '<';
        }
    }
    return false;
}

// A window that is never opened: the level's components only keep a reference to it.
sf::RenderWindow& unopenedWindow()
{
    static sf::RenderWindow window;
    return window;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kestrel::fuzz::requireDisplay("map_fuzzer needs a display for its textures: run it under Xvfb");
    kestrel::fuzz::silenceGameOutput();
    const fs::path folder = kestrel::fuzz::scratchFolder() / "level";
    prepareLevelFolder(folder);
    gMapFile = folder / "fuzzed.tmj";
    gXmlMapFile = folder / "fuzzed.tmx";
    gTilesetFile = folder / "fuzzed.tsx";
    gTilesetHostMap = folder / "tileset_host.tmj";
    kestrel::fuzz::writeFile(gTilesetHostMap, reinterpret_cast<const std::uint8_t*>(TilesetHostMap),
                             std::strlen(TilesetHostMap));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const bool isXml = looksLikeXml(data, size);
    const bool isTileset = isXml && !looksLikeXmlMap(data, size);
    const fs::path& mapFile = isXml ? gXmlMapFile : gMapFile;
    kestrel::fuzz::writeFile(isTileset ? gTilesetFile : mapFile, data, size);

    EventBus::getInstance().reset();
    GameObjectManager objects;
    SpriteManager sprites(unopenedWindow());
    objects.init();
    sprites.init();
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    tracker.init();

    loadMap(isTileset ? gTilesetHostMap : mapFile, sprites);

    // As the gameplay state: a match only starts with both players.
    TurnManager& turns = TurnManager::getInstance();
    turns.reset();
    const auto playerOne = objects.getGameObject("Player1");
    const auto playerTwo = objects.getGameObject("Player2");
    turns.setPlayers(playerOne, playerTwo);
    if (playerOne && playerTwo)
    {
        turns.startNewTurn();
    }

    // Long frames, so that timers (the coin toss, the cloud spawns, animations) run out.
    for (const float deltaTime : {0.016f, 2.5f, 5.f})
    {
        EventBus::getInstance().processEvents();
        objects.update(deltaTime);
        tracker.update();
        turns.checkForEndOfMatch();
    }

    tracker.shutdown();
    sprites.shutdown();
    objects.shutdown();
    turns.setPlayers(nullptr, nullptr);
    turns.reset();
    EventBus::getInstance().reset();
    return 0;
}
