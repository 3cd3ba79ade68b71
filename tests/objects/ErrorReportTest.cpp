/*
 * Pins the error line format: file, " Line: ", the number, a space, the message and a newline, for
 * both the direct call and the macro.
 */
#include "objects/ErrorReport.h"

#include "SfErrCapture.h"

#include <gtest/gtest.h>
#include <string>

using kestrel::test::SfErrCapture;

TEST(ErrorReport, WritesFileLineBlankMessageAndLineEnd)
{
    SfErrCapture err;
    kestrel::reportError("src/objects/Some.cpp", 42, "Something failed");
    EXPECT_EQ(err.text(), "src/objects/Some.cpp Line: 42 Something failed\n");
}

TEST(ErrorReport, MacroNamesTheCallSite)
{
    SfErrCapture err;
    // The macro sits on the next line, so the expected line is this one plus one.
    const int line = __LINE__ + 1;
    KESTREL_REPORT_ERROR(std::string("at the call site"));
    EXPECT_EQ(err.text(), std::string(__FILE__) + " Line: " + std::to_string(line) + " at the call site\n");
}
