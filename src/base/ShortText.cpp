/*
 * Copies at most the first 40 bytes of a text, turns control bytes into '?', and marks a cut with
 * "...".
 */
#include "base/ShortText.h"

namespace kestrel
{

std::string shortText(std::string_view text)
{
    constexpr std::size_t Longest = 40;
    std::string shown(text.substr(0, Longest));
    for (char& c : shown)
    {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    // E.g. 41 bytes give the first 40 and "..."; exactly 40 give no mark.
    if (text.size() > Longest)
        shown += "...";
    return shown;
}

std::string quotedShortText(std::string_view text)
{
    return "\"" + shortText(text) + "\"";
}

} // namespace kestrel
