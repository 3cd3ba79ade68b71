// Reads a map COUNT times through the Tiled reader, for bench/run to count the reader's instructions
// under callgrind: only countedParse is counted (--toggle-collect), and one parse before the counted
// ones pays what happens once per process (the allocator's first pages, the locale), so that the
// figure is what each further load of the level costs. Instruction counts do not drift with the
// machine's load as timings do: a change of a percent is a real change.
//
// usage: tiled_parse_instructions MAP COUNT
#include "tiled/MapParser.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{

bool parse(const std::filesystem::path& map)
{
    std::unique_ptr<kestrel::tiled::Map> parsed = kestrel::tiled::parseMap(map);
    if (parsed->getStatus() != kestrel::tiled::ParseStatus::OK)
    {
        std::fprintf(stderr, "%s\n", parsed->getStatusMessage().c_str());
        return false;
    }
    return true;
}

// Never inlined, so that callgrind finds it by name.
__attribute__((noinline)) bool countedParse(const std::filesystem::path& map)
{
    return parse(map);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[2]) < 1)
    {
        std::fprintf(stderr, "usage: tiled_parse_instructions MAP COUNT\n");
        return 2;
    }
    const std::filesystem::path map = argv[1];
    const int count = std::atoi(argv[2]);
    if (!parse(map))
    {
        return 1;
    }
    for (int i = 0; i < count; ++i)
    {
        if (!countedParse(map))
        {
            return 1;
        }
    }
    return 0;
}
