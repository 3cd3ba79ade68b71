#include "gameplay/SimulationFiles.h"

#include "gameplay/LevelLoader.h"
#include "gameplay/LevelReloader.h"
#include "gameplay/MainState.h"
#include "gameplay/SimulationChecksum.h"
#include "tiled/MapParser.h"

#include <fstream>
#include <iterator>

namespace kestrel
{

std::vector<std::filesystem::path> simulationFiles()
{
    const auto level = tiled::parseMap(levelFile());
    std::vector<std::filesystem::path> files;
    if (level)
        files = levelFiles(*level);
    files.push_back(MainState::GameplayFormPath);
    return files;
}

std::uint64_t hashSimulationFiles()
{
    std::vector<std::uint8_t> bytes;
    for (const std::filesystem::path& file : simulationFiles())
    {
        std::ifstream stream(file, std::ios::binary);
        const std::size_t start = bytes.size();
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        // Each file's length follows its bytes, so that bytes moved from one file to the next still
        // change the hash; an unreadable file gives a length no file has.
        const std::uint64_t length = stream ? bytes.size() - start : ~0ull;
        for (int shift = 0; shift < 64; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(length >> shift));
    }
    return fnv1a64(bytes);
}

} // namespace kestrel
