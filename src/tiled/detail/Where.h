#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace kestrel::tiled
{

// Names the part of a map a message is about, from the innermost part out:
// object "Player1" in layer "Objects". A part without a name is counted: chunk #2 in layer "Ground".
// Lives on the stack of the reader that walks the part, so name may still be filled in while it reads.
struct Where
{
    const char* kind;
    const std::string* name;
    std::size_t index;
    const Where* parent;

    std::string describe() const;
};

// A file's path as messages show it: in double quotes.
std::string quotedPath(const std::filesystem::path& path);

} // namespace kestrel::tiled
