#pragma once

#include <optional>
#include <string>

namespace kestrel
{

// How well the computer plays when it plays a side of a match.
enum class ComputerStrength
{
    Easy,
    Normal,
    Hard,
};

// "Easy", "Normal" or "Hard", as the score card shows it.
const char* toString(ComputerStrength strength);
// "easy", "normal" or "hard", as the command lines and the settings file write it.
const char* toLowerCaseName(ComputerStrength strength);
// From "easy", "normal" or "hard", in any case; nothing for anything else.
std::optional<ComputerStrength> computerStrengthFromString(const std::string& text);

} // namespace kestrel
