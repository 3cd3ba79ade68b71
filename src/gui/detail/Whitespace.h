#pragma once

namespace kestrel::gui
{

// White space in a form file and in the values written in it: what std::isspace takes in the "C"
// locale, whatever locale the game runs in.
inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace kestrel::gui
