#include "core/ErrorReport.h"

#include "support/OutputCapture.h"

#include <gtest/gtest.h>
#include <string>

using kestrel::test::OutputCapture;

TEST(ErrorReport, WritesFileLineBlankMessageAndLineEnd)
{
    OutputCapture err;
    kestrel::reportError("src/objects/Some.cpp", 42, "Something failed");
    EXPECT_EQ(err.text(), "src/objects/Some.cpp Line: 42 Something failed\n");
}

TEST(ErrorReport, MacroNamesTheCallSite)
{
    OutputCapture err;
    const int line = __LINE__ + 1;
    KESTREL_REPORT_ERROR(std::string("at the call site"));
    EXPECT_EQ(err.text(), std::string(__FILE__) + " Line: " + std::to_string(line) + " at the call site\n");
}
