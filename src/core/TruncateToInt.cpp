/*
 * Clamps a float into int's range before the cast, so the cast is never handed NaN or an
 * out-of-range value.
 */
#include "core/TruncateToInt.h"

#include <cmath>

namespace kestrel
{

int truncateToInt(float value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    // For example, 3e9 or +inf gives 2147483520, not 2147483647.
    if (value > LargestIntAsFloat)
    {
        return static_cast<int>(LargestIntAsFloat);
    }
    if (value < SmallestIntAsFloat)
    {
        return static_cast<int>(SmallestIntAsFloat);
    }
    return static_cast<int>(value);
}

} // namespace kestrel
