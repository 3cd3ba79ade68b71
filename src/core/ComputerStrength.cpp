/*
 * Keeps one table of each strength with its shown and lower-case names. Both name lookups search
 * it, and parsing lower-cases the input and compares it with the table's lower-case names.
 */
#include "core/ComputerStrength.h"

#include <algorithm>
#include <cctype>

namespace kestrel
{
namespace
{

struct StrengthNames
{
    ComputerStrength strength;
    const char* shown;
    const char* lowerCase;
};

constexpr StrengthNames Names[] = {
    {ComputerStrength::Easy, "Easy", "easy"},
    {ComputerStrength::Normal, "Normal", "normal"},
    {ComputerStrength::Hard, "Hard", "hard"},
};

const StrengthNames& namesOf(ComputerStrength strength)
{
    const auto found =
        std::find_if(std::begin(Names), std::end(Names),
                     [strength](const StrengthNames& names) { return names.strength == strength; });
    // A value missing from the table falls back to the first row, so it reads as Easy.
    return found != std::end(Names) ? *found : Names[0];
}

} // namespace

const char* toString(ComputerStrength strength)
{
    return namesOf(strength).shown;
}

const char* toLowerCaseName(ComputerStrength strength)
{
    return namesOf(strength).lowerCase;
}

std::optional<ComputerStrength> computerStrengthFromString(const std::string& text)
{
    std::string lower = text;
    // Each byte goes through unsigned char, as std::tolower needs, so "HARD" and "Hard" both match
    // "hard".
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const StrengthNames& names : Names)
    {
        if (lower == names.lowerCase)
            return names.strength;
    }
    return std::nullopt;
}

} // namespace kestrel
