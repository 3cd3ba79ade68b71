/*
 * Returns the version text that the build defines as WOBBLETON_VERSION.
 */
#include "core/GameVersion.h"

namespace kestrel
{

const char* gameVersion()
{
    return WOBBLETON_VERSION;
}

} // namespace kestrel
