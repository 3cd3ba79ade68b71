// Linked into every test program that may open a window or a GL context.
#include "support/Display.h"
#include "support/GraphicsDriver.h"

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

namespace kestrel::test
{

namespace
{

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

} // namespace kestrel::test
