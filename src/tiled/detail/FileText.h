#pragma once

#include "tiled/ParseStatus.h"

#include <filesystem>
#include <string>

namespace kestrel::tiled
{

// Why a file could not be read, in the words of the map's message, and the status that goes with it.
struct ReadFailure
{
    ParseStatus status = ParseStatus::OK;
    std::string problem;
};

// Reads the whole of a regular file into text, reusing its buffer. When it cannot, returns false and
// says why in failure: about the map itself (kind null) in words that follow the map's name ("file
// not found"); about a file the map names in words that name that file and its kind ("the tileset
// file \"sets/a.tsj\" was not found"). Files larger than 256 MiB are refused.
bool readFileText(const std::filesystem::path& file, const char* kind, std::string& text,
                  ReadFailure& failure);

} // namespace kestrel::tiled
