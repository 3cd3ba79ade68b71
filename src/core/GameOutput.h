#pragma once

#include "core/ScopedErrSilence.h"

#include <filesystem>
#include <string>

namespace kestrel
{

// Every line the game prints on standard output. These lines are part of the game's output:
// players watch them and the end-to-end tests read them, so they are not debugging left over.
// Keep each text byte for byte.
class GameOutput
{
public:
    GameOutput() = delete;

    // Level loading.
    static void tileMapLoading(int width, int height, int tileWidth, int tileHeight);
    static void layerLoading(const std::string& name, int width, int height);
    static void emptyLayerSkipped();
    static void tilesetLoading(const std::string& name, const std::filesystem::path& image, int tileWidth,
                               int tileHeight);
    // A level saved during a match was read again and the match rebuilt from it.
    static void levelReloaded(const std::filesystem::path& mapFile);

    // The stack and the chairs.
    static void stackTopLowered(float stackTop, float previousStackTop);
    static void chairDestroyed();
    static void chairReleasePressed();
    static void chairSpawning(int playerIndex);

    // Turns, scores and the result.
    static void turnStarting();
    static void scores(int playerOne, int playerTwo);
    static void throwCounts(int sinceLastPoint, int total);
    static void gameOver();
    static void playerOneWins();
    static void playerTwoWins();
    static void draw();

    // Screens.
    static void unknownScreen(int guiState, int screenId);

    // Online play: where the connection stands and why it ended, "Online: " and the news.
    static void online(const std::string& news);

    // While the result lives, none of these lines is written: a match played where nobody watches.
    static ScopedErrSilence silence();
};

} // namespace kestrel
