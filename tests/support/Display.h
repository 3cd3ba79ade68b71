#pragma once

#include <gtest/gtest.h>

namespace kestrel::test
{

// Whether windows and GL contexts can be opened: DISPLAY names an X server (Xvfb in CI).
bool hasDisplay();

} // namespace kestrel::test

// Skips the test when there is no display, instead of letting SFML abort the whole test program.
#define KESTREL_REQUIRE_DISPLAY()                                                                            \
    do                                                                                                       \
    {                                                                                                        \
        if (!::kestrel::test::hasDisplay())                                                                  \
            GTEST_SKIP() << "needs a display: run under Xvfb";                                               \
    } while (false)
