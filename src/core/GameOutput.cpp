/*
 * Writes each fixed game line to Report's standard output stream, most ending in std::endl so they
 * appear at once. silence builds a ScopedErrSilence on that same stream, which holds the lines
 * back while it lives.
 */
#include "core/GameOutput.h"

#include "core/Report.h"

#include <ostream>

namespace kestrel
{

void GameOutput::tileMapLoading(int width, int height, int tileWidth, int tileHeight)
{
    Report::standardOutput() << "Load tileMap with size: " << width << "x" << height
                             << " and tile size: " << tileWidth << "x" << tileHeight << std::endl;
}

void GameOutput::layerLoading(const std::string& name, int width, int height)
{
    Report::standardOutput() << "Load layer: " << name << " with width: " << width
                             << " and height: " << height << std::endl;
}

void GameOutput::emptyLayerSkipped()
{
    // Its own line feed, not std::endl: the next loading line flushes it.
    Report::standardOutput() << "Empty layer. Skipping...\n";
}

void GameOutput::tilesetLoading(const std::string& name, const std::filesystem::path& image, int tileWidth,
                                int tileHeight)
{
    // The path is written quoted, as std::filesystem::path writes itself.
    Report::standardOutput() << "Load tileset: " << name << " width filename: " << image
                             << " and tile size: " << tileWidth << ", " << tileHeight << std::endl;
}

void GameOutput::levelReloaded(const std::filesystem::path& mapFile)
{
    // The path as given, unquoted: a line a designer reads.
    Report::standardOutput() << "Level reloaded: " << mapFile.string() << std::endl;
}

void GameOutput::stackTopLowered(float stackTop, float previousStackTop)
{
    // std::to_string writes six decimals, e.g. 412.5 becomes "412.500000", and no blank comes
    // before "prev".
    Report::standardOutput() << "lowest Y val: " << std::to_string(stackTop)
                             << "prev lowest Y val: " << std::to_string(previousStackTop) << std::endl;
}

void GameOutput::chairDestroyed()
{
    Report::standardOutput() << "destroyed chair" << std::endl;
}

void GameOutput::chairReleasePressed()
{
    Report::standardOutput() << "AAAAAAAAA" << std::endl;
}

void GameOutput::chairSpawning(int playerIndex)
{
    // The index is written as given, with nothing added to it.
    Report::standardOutput() << "Spawning chair for Player " << playerIndex << std::endl;
}

void GameOutput::turnStarting()
{
    Report::standardOutput() << "Initializing new turn" << std::endl;
}

void GameOutput::scores(int playerOne, int playerTwo)
{
    // One write of three lines: the heading, then each player's score.
    Report::standardOutput() << "player scores:\nplayer 1: " << playerOne << "\nplayer 2: " << playerTwo
                             << std::endl;
}

void GameOutput::throwCounts(int sinceLastPoint, int total)
{
    // The second line begins with a blank, e.g. " total throws: 12".
    Report::standardOutput() << "throws since last point: " << sinceLastPoint << "\n total throws: " << total
                             << std::endl;
}

void GameOutput::gameOver()
{
    Report::standardOutput() << "Game Over" << std::endl;
}

void GameOutput::playerOneWins()
{
    Report::standardOutput() << "Winner: Player 1" << std::endl;
}

void GameOutput::playerTwoWins()
{
    Report::standardOutput() << "Winner: Player 2" << std::endl;
}

void GameOutput::draw()
{
    Report::standardOutput() << "Draw" << std::endl;
}

void GameOutput::unknownScreen(int guiState, int screenId)
{
    // The state and screen go out as plain numbers, on standard output rather than the error
    // stream.
    Report::standardOutput() << "GUIManager::showScreen - screen id not contained in m_screens / GUIState: "
                             << guiState << ", Screen: " << screenId << std::endl;
}

void GameOutput::online(const std::string& news)
{
    // The news follows the prefix unchanged, so its own text decides the rest of the line.
    Report::standardOutput() << "Online: " << news << std::endl;
}

ScopedErrSilence GameOutput::silence()
{
    // Built on the stream the other lines use, so every line here is covered while the result
    // lives.
    return ScopedErrSilence(Report::standardOutput());
}

} // namespace kestrel
