#include "gameplay/SimulationFiles.h"

#include "base/ByteWriter.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/LevelReloader.h"
#include "gameplay/MainState.h"
#include "gameplay/SimulationChecksum.h"
#include "tiled/MapParser.h"

#include <fstream>

namespace kestrel
{

std::vector<std::filesystem::path> simulationFiles()
{
    return simulationFiles(levelFile());
}

std::vector<std::filesystem::path> simulationFiles(const std::filesystem::path& levelPath)
{
    const auto level = tiled::parseMap(levelPath);
    std::vector<std::filesystem::path> files;
    if (level)
        files = levelFiles(*level);
    files.push_back(MainState::GameplayFormPath);
    return files;
}

std::uint64_t hashSimulationFiles()
{
    return hashSimulationFiles(levelFile());
}

std::uint64_t hashSimulationFiles(const std::filesystem::path& level)
{
    // Each file is hashed a piece at a time, through one buffer for all of them.
    std::vector<std::uint8_t> piece(64 * 1024);
    std::uint64_t hash = Fnv1a64OffsetBasis;
    for (const std::filesystem::path& file : simulationFiles(level))
    {
        std::ifstream stream(file, std::ios::binary);
        const bool readable = stream.is_open();
        std::uint64_t length = 0;
        while (readable && (stream.read(reinterpret_cast<char*>(piece.data()),
                                        static_cast<std::streamsize>(piece.size())) ||
                            stream.gcount() > 0))
        {
            const auto count = static_cast<std::size_t>(stream.gcount());
            hash = fnv1a64(piece.data(), count, hash);
            length += count;
        }
        // Each file's length follows its bytes, so that bytes moved from one file to the next still
        // change the hash; an unreadable file gives a length no file has.
        ByteWriter lengthBytes;
        lengthBytes.writeU64(readable ? length : ~0ull);
        hash = fnv1a64(lengthBytes.getBytes(), hash);
    }
    return hash;
}

} // namespace kestrel
