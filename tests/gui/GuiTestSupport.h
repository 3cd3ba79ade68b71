/*
 * Pulls in the display, output capture and scratch folder helpers for GUI tests, and builds paths
 * into the gui test data folder.
 */
#pragma once

#include "support/Display.h"
#include "support/OutputCapture.h"
#include "support/ScratchFolder.h"

#include <string>

namespace kestrel::gui::test
{

using kestrel::test::OutputCapture;
using kestrel::test::ScratchFolder;

inline std::string fixture(const std::string& name)
{
    return std::string(WOBBLETON_TEST_DATA_DIR) + "/gui/" + name;
}

} // namespace kestrel::gui::test
