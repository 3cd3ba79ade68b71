/*
 * Checks quotedShortText. It wraps text in double quotes and keeps at most 40 characters, marking
 * a cut with "...". It also turns control characters into '?'.
 */
#include "base/ShortText.h"

#include <gtest/gtest.h>

namespace kestrel
{
namespace
{

struct ShortTextCase
{
    const char* name;
    std::string text;
    std::string shown;
};

class ShortTextTest : public testing::TestWithParam<ShortTextCase>
{
};

TEST_P(ShortTextTest, CutsAtFortyAndHidesControlCharacters)
{
    EXPECT_EQ(quotedShortText(GetParam().text), "\"" + GetParam().shown + "\"");
}

// At 41 characters the text is cut to 40 and "..." follows inside the quotes. Newline, the escape
// byte and DEL each become '?', while the printable rest of the sequence stays. The bytes of a
// UTF-8 letter are kept whole rather than taken for control characters.
INSTANTIATE_TEST_SUITE_P(Values, ShortTextTest,
                         testing::Values(ShortTextCase{"empty", "", ""},
                                         ShortTextCase{"forty", std::string(40, 'x'), std::string(40, 'x')},
                                         ShortTextCase{"fortyOne", std::string(41, 'x'),
                                                       std::string(40, 'x') + "..."},
                                         ShortTextCase{"controlCharacters", "a\nb\x1b[2Jc\x7f", "a?b?[2Jc?"},
                                         ShortTextCase{"utf8Kept", "Stuhl \xc3\xa4", "Stuhl \xc3\xa4"}),
                         [](const testing::TestParamInfo<ShortTextCase>& info) { return info.param.name; });

} // namespace
} // namespace kestrel
