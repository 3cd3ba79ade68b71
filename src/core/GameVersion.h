#pragma once

namespace kestrel
{

// The game's version as the build names it, "1.0.0": two games play online only on the same one.
const char* gameVersion();

} // namespace kestrel
