#pragma once

#include "support/ScratchFolder.h"
#include "tiled/Map.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kestrel::tiled::test
{

using kestrel::test::ScratchFolder;

// Debian's Tiled (1.8) re-saves a map from the command line. A file the editor opens and writes back
// must read the same as the file we gave it: same layers, objects, properties and tile ids.
bool tiledIsInstalled();

// Has Tiled export map as JSON, with extra command line options such as "--detach-templates", and
// returns the written file. Tiled rewrites relative paths for the folder it writes to, so it reads
// and writes in a folder of the scratch folder holding a copy of the map and links to everything
// beside it; the scratch folder itself holds links to what is beside the map's folder and in
// alsoBeside (such as the images a fixture names from its parent folder but does not hold).
std::filesystem::path exportWithTiled(const ScratchFolder& scratch, const std::filesystem::path& map,
                                      const std::string& options = "",
                                      const std::vector<std::filesystem::path>& alsoBeside = {});

enum class Sources
{
    Compared,
    // The same tilesets, one map embedding them or naming other files than the other.
    Ignored,
};

// Fails the running test where the two maps read differently: size, properties, every layer and
// object field, tilesets with their tiles (and the files they came from, unless ignored).
void expectSameMap(const Map& expected, const Map& actual, Sources sources = Sources::Compared);

} // namespace kestrel::tiled::test
