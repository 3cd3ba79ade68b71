#include "gameplay/SimulationFiles.h"

#include "gameplay/LevelLoader.h"
#include "gameplay/LevelReloader.h"
#include "gameplay/MainState.h"
#include "tiled/MapParser.h"

#include <fstream>
#include <iterator>

namespace kestrel
{
namespace
{

constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;

void mix(std::uint64_t& hash, unsigned char byte)
{
    hash = (hash ^ byte) * FnvPrime;
}

} // namespace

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
    std::uint64_t hash = FnvOffset;
    for (const std::filesystem::path& file : simulationFiles())
    {
        std::ifstream stream(file, std::ios::binary);
        // Each file's length goes in after its bytes, so that bytes moved from one file to the next
        // still change the hash; an unreadable file adds a length no file has.
        std::uint64_t length = stream ? 0 : ~0ull;
        for (std::istreambuf_iterator<char> byte(stream), end; byte != end; ++byte, ++length)
            mix(hash, static_cast<unsigned char>(*byte));
        for (int shift = 0; shift < 64; shift += 8)
            mix(hash, static_cast<unsigned char>(length >> shift));
    }
    return hash;
}

} // namespace kestrel
