// Linked into every test program that may open a window or a GL context.
//
// SFML unloads the OpenGL driver (Mesa's *_dri.so) when its last context goes. LeakSanitizer then
// finds the driver's cached blocks unreachable and reports them as leaks it can neither attribute
// nor suppress. Opening one context before the tests and pinning the driver keeps it mapped until
// the program ends, so the sanitizer build judges only our own memory.
#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace
{

int pinDriver(dl_phdr_info* info, std::size_t, void*)
{
    if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr)
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE); // never closed, on purpose
    return 0;
}

class GraphicsDriverPin : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            return;
        sf::Context context;
        dl_iterate_phdr(pinDriver, nullptr);
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new GraphicsDriverPin);

} // namespace
