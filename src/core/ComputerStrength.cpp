#include "core/ComputerStrength.h"

#include <algorithm>
#include <cctype>

namespace kestrel
{

const char* toString(ComputerStrength strength)
{
    switch (strength)
    {
    case ComputerStrength::Easy:
        return "Easy";
    case ComputerStrength::Normal:
        return "Normal";
    case ComputerStrength::Hard:
        break;
    }
    return "Hard";
}

const char* toLowerCaseName(ComputerStrength strength)
{
    switch (strength)
    {
    case ComputerStrength::Easy:
        return "easy";
    case ComputerStrength::Normal:
        return "normal";
    case ComputerStrength::Hard:
        break;
    }
    return "hard";
}

std::optional<ComputerStrength> computerStrengthFromString(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const ComputerStrength strength :
         {ComputerStrength::Easy, ComputerStrength::Normal, ComputerStrength::Hard})
    {
        if (lower == toLowerCaseName(strength))
            return strength;
    }
    return std::nullopt;
}

} // namespace kestrel
