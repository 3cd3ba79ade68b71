#pragma once

#include <string>
#include <string_view>

namespace kestrel
{

// A value read from a file, made fit for a one-line message: cut after 40 characters with "..."
// and control characters shown as '?', so that a hostile file cannot flood or garble the output.
std::string shortText(std::string_view text);

// The same in double quotes: "value".
std::string quotedShortText(std::string_view text);

} // namespace kestrel
