#include "RenderTestSupport.h"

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
    {
        // Only raises the flag of the already loaded library; the handle is never closed on purpose.
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

} // namespace

void keepGraphicsDriverLoaded()
{
    dl_iterate_phdr(pinDriver, nullptr);
}

} // namespace kestrel::test
