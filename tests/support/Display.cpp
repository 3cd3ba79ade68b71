/*
 * Reports whether DISPLAY is set to a non-empty value.
 */
#include "support/Display.h"

#include <cstdlib>

namespace kestrel::test
{

bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

} // namespace kestrel::test
