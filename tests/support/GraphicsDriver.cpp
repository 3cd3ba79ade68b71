#include "support/GraphicsDriver.h"

#include "support/Display.h"

#include <SFML/Window/Context.hpp>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

namespace kestrel::test
{

namespace
{

int pinDriver(dl_phdr_info* info, std::size_t, void*)
{
    if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr)
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE); // never closed, on purpose
    return 0;
}

// Opens one context before the first test of every test program and pins the driver it loaded, so
// that the sanitizer build judges only our own memory.
class GraphicsDriverPin : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!hasDisplay())
            return;
        sf::Context context;
        keepGraphicsDriverLoaded();
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new GraphicsDriverPin);

} // namespace

void keepGraphicsDriverLoaded()
{
    dl_iterate_phdr(pinDriver, nullptr);
}

} // namespace kestrel::test
