/*
 * Reopens each loaded shared object whose path contains "_dri.so" with RTLD_NODELETE, so that
 * later unloading leaves it mapped.
 */
#include "support/GraphicsDriver.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace kestrel::test
{

namespace
{

int pinDriver(dl_phdr_info* info, std::size_t, void*)
{
    if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr)
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE); // never closed, on purpose
    // Returning 0 lets dl_iterate_phdr go on to the next object, so every matching driver is
    // pinned.
    return 0;
}

} // namespace

void keepGraphicsDriverLoaded()
{
    dl_iterate_phdr(pinDriver, nullptr);
}

} // namespace kestrel::test
