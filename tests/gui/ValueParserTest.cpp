/*
 * Pins down how ValueParser reads form text into colours, strings, booleans, integers, floats,
 * lists, outlines, vectors, text styles and texture options. Most tests loop over pairs of text
 * and expected value under SCOPED_TRACE so a failure names its input, and prefill the output with
 * a value no case expects so an untouched output shows up. Rejection checks test the return value
 * and, for colours, that the message quotes the input.
 */
#include "gui/ValueParser.h"

#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using kestrel::gui::Color;
using kestrel::gui::Outline;
using kestrel::gui::TextureOptions;
using kestrel::gui::ValueParser;

TEST(ValueParser, ColoursInEveryForm)
{
    struct Case
    {
        std::string text;
        Color expected;
    };
    // Colour names ignore case. Short hex doubles each digit, so f0a is ff00aa = 255, 0, 170 and 8
    // is 88 = 136. rgb takes three or four components, and a bare or bracketed list works too.
    const Case cases[] = {
        {"red", Color(255, 0, 0)},
        {"RED", Color(255, 0, 0)},
        {"Transparent", Color(0, 0, 0, 0)},
        {"magenta", Color(255, 0, 255)},
        {"#f0a", Color(255, 0, 170)},
        {"#F0A8", Color(255, 0, 170, 136)},
        {"#3C3C3C", Color(60, 60, 60)},
        {"#00000080", Color(0, 0, 0, 128)},
        {"rgb(1,2,3)", Color(1, 2, 3)},
        {"rgba(1, 2, 3, 4)", Color(1, 2, 3, 4)},
        {"rgb(1, 2, 3, 4)", Color(1, 2, 3, 4)},
        {"1,2,3", Color(1, 2, 3)},
        {"(60, 60, 60, 128)", Color(60, 60, 60, 128)},
        {"rgba(255, 0, 0, 0.5)", Color(255, 0, 0, 0)}, // alpha is 0..255, so 0.5 is 0
        {"rgb(256, -1, x)", Color(0, 255, 0)},         // components wrap to 8 bits
        {"None", Color()},
        {"", Color()},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.text);
        // Starts non-default so the None and empty cases must really reset it to Color().
        Color color(9, 9, 9);
        std::string error;
        ASSERT_TRUE(ValueParser::parseColor(testCase.text, color, error)) << error;
        EXPECT_EQ(color, testCase.expected);
    }
}

TEST(ValueParser, RejectsWhatIsNoColour)
{
    // Refused: five hex digits, non-hex digits, a quoted name, unknown names, two components and a
    // lone #.
    for (const std::string text : {"#12345", "#GG0000", "\"red\"", "orange", "grey", "rgb(1,2)", "#"})
    {
        SCOPED_TRACE(text);
        Color color;
        std::string error;
        EXPECT_FALSE(ValueParser::parseColor(text, color, error));
        EXPECT_NE(error.find(text), std::string::npos) << "the message names the value: " << error;
    }
}

TEST(ValueParser, StringsLoseQuotesAndDecodeEscapes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\"a\\nb\"", "a\nb"}, {"\"q\\\"q\"", "q\"q"}, {"\"back\\\\slash\"", "back\\slash"},
        {"plain", "plain"},    {"\"\"", ""},           {"\"tab\\there\"", "tab\there"},
        {"\"\\0\"", "0"},      {"\"end\\\"", "end\\"}, {"Hello World", "Hello World"},
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(ValueParser::parseString(text), expected);
    }
}

TEST(ValueParser, Booleans)
{
    const std::pair<std::string, bool> accepted[] = {{"TRUE", true}, {"yes", true},    {"On", true},
                                                     {"1", true},    {"false", false}, {"No", false},
                                                     {"off", false}, {"0", false}};
    for (const auto& [text, expected] : accepted)
    {
        SCOPED_TRACE(text);
        // Starts at the opposite value so a success that writes nothing fails.
        bool value = !expected;
        std::string error;
        ASSERT_TRUE(ValueParser::parseBool(text, value, error));
        EXPECT_EQ(value, expected);
    }
    // A quoted word, an unknown word and empty text are refused with a message.
    for (const std::string text : {"\"true\"", "maybe", ""})
    {
        SCOPED_TRACE(text);
        bool value = false;
        std::string error;
        EXPECT_FALSE(ValueParser::parseBool(text, value, error));
        EXPECT_FALSE(error.empty());
    }
}

// User data holds screen numbers as text; this is how such text becomes a number.
TEST(ValueParser, IntegersFromTheStartOfTheText)
{
    // Leading blanks are skipped and digits are read up to the first other character, so 2.9 gives
    // 2 and 0x10 gives 0. A plus sign, no leading digit or a value beyond int gives the fallback
    // 99.
    const std::pair<std::string, int> cases[] = {
        {"1", 1},    {" 2 ", 2}, {"\t2\n", 2}, {"-1", -1},  {"3x", 3}, {"3 apples", 3}, {"2.9", 2},
        {"0x10", 0}, {"+4", 99}, {"", 99},     {"abc", 99}, {"-", 99}, {"x3", 99},      {"99999999999", 99},
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(ValueParser::toInt(text, 99), expected);
    }
}

TEST(ValueParser, Floats)
{
    // Leading dots and exponents are read. The second argument is the result for empty text, and
    // abc gives 0 when none is passed.
    EXPECT_FLOAT_EQ(ValueParser::toFloat("13"), 13.f);
    EXPECT_FLOAT_EQ(ValueParser::toFloat(".5"), 0.5f);
    EXPECT_FLOAT_EQ(ValueParser::toFloat("-.5"), -0.5f);
    EXPECT_FLOAT_EQ(ValueParser::toFloat("1e3"), 1000.f);
    EXPECT_FLOAT_EQ(ValueParser::toFloat("-2"), -2.f);
    EXPECT_FLOAT_EQ(ValueParser::toFloat("", 7), 7.f);
    EXPECT_FLOAT_EQ(ValueParser::toFloat("abc"), 0.f);
}

TEST(ValueParser, Lists)
{
    // Brackets are required. [] is empty but [ ] holds one empty item, and a trailing comma adds
    // one. Quotes keep commas inside an item; parentheses do not, so (1,2) splits.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"[]", {}},
        {"[ ]", {""}},
        {"[\"a, b\", c]", {"a, b", "c"}},
        {"[a,]", {"a", ""}},
        {"[\"Alice\", Bob, \"a, b\"]", {"Alice", "Bob", "a, b"}},
        {"[(1,2)]", {"(1", "2)"}},
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE(text);
        // Prefilled so the cases show the list is replaced, not appended to.
        std::vector<std::string> items{"old"};
        ASSERT_TRUE(ValueParser::parseList(text, items));
        EXPECT_EQ(items, expected);
    }
    std::vector<std::string> items;
    EXPECT_FALSE(ValueParser::parseList("Alice", items));
}

TEST(ValueParser, Outlines)
{
    struct Case
    {
        std::string text;
        Outline expected;
    };
    // One value sets all sides; two set left and right, then top and bottom. A bare number, braces
    // and () for all zero are accepted; three values and empty text are not.
    const Case cases[] = {
        {"(1)", Outline(1, 1, 1, 1)}, {"(1, 2)", Outline(1, 2, 1, 2)}, {"(1, 2, 3, 4)", Outline(1, 2, 3, 4)},
        {"2", Outline(2, 2, 2, 2)},   {"{3, 4}", Outline(3, 4, 3, 4)}, {"()", Outline(0, 0, 0, 0)},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.text);
        Outline outline(9);
        std::string error;
        ASSERT_TRUE(ValueParser::parseOutline(testCase.text, outline, error)) << error;
        EXPECT_FLOAT_EQ(outline.left, testCase.expected.left);
        EXPECT_FLOAT_EQ(outline.top, testCase.expected.top);
        EXPECT_FLOAT_EQ(outline.right, testCase.expected.right);
        EXPECT_FLOAT_EQ(outline.bottom, testCase.expected.bottom);
    }
    for (const std::string text : {"(1, 2, 3)", ""})
    {
        Outline outline;
        std::string error;
        EXPECT_FALSE(ValueParser::parseOutline(text, outline, error)) << text;
    }

    Outline relative;
    std::string error;
    // A percentage stays relative until resolve: 10% of the width 200 gives left 20, while top
    // stays 2.
    ASSERT_TRUE(ValueParser::parseOutline("(10%, 2)", relative, error));
    const Outline resolved = relative.resolve({200, 100});
    EXPECT_FLOAT_EQ(resolved.left, 20.f);
    EXPECT_FLOAT_EQ(resolved.top, 2.f);
}

TEST(ValueParser, VectorsNeedAComma)
{
    sf::Vector2f vector;
    std::string error;
    ASSERT_TRUE(ValueParser::parseVector2f("(0.5, 0.021)", vector, error));
    EXPECT_FLOAT_EQ(vector.x, 0.5f);
    EXPECT_FLOAT_EQ(vector.y, 0.021f);
    // Brackets are optional, but a single value without a comma is refused with a message saying
    // so.
    ASSERT_TRUE(ValueParser::parseVector2f("1, 2", vector, error));
    EXPECT_FLOAT_EQ(vector.y, 2.f);
    EXPECT_FALSE(ValueParser::parseVector2f("(0.5)", vector, error));
    EXPECT_NE(error.find("No comma found"), std::string::npos);
}

TEST(ValueParser, TextStyles)
{
    EXPECT_EQ(ValueParser::parseTextStyle("Regular"), sf::Text::Regular);
    EXPECT_EQ(ValueParser::parseTextStyle("Bold | italic"), sf::Text::Bold | sf::Text::Italic);
    // Names ignore case and are joined with |; Shiny is no style and adds nothing.
    EXPECT_EQ(ValueParser::parseTextStyle("Underlined|Shiny"), sf::Text::Underlined);
}

TEST(ValueParser, Textures)
{
    TextureOptions texture;
    std::string error;

    ASSERT_TRUE(ValueParser::parseTexture("None", texture, error));
    EXPECT_TRUE(texture.file.empty());

    // A file alone defaults to smooth with no part; the same options object is reused for each
    // following call.
    ASSERT_TRUE(ValueParser::parseTexture("\"a.png\"", texture, error));
    EXPECT_EQ(texture.file, "a.png");
    EXPECT_TRUE(texture.smooth);
    EXPECT_FALSE(texture.hasPart);

    ASSERT_TRUE(ValueParser::parseTexture("plain name.png", texture, error));
    EXPECT_EQ(texture.file, "plain name.png");

    ASSERT_TRUE(
        ValueParser::parseTexture("\"a.png\" Part(0, 0, 8, 8) Middle(2, 2) NoSmooth", texture, error));
    EXPECT_TRUE(texture.hasPart);
    EXPECT_EQ(texture.part, sf::IntRect(0, 0, 8, 8));
    EXPECT_EQ(texture.middle, (std::vector<int>{2, 2}));
    EXPECT_FALSE(texture.smooth);

    // Refused: Smooth followed by Part, an unclosed quote, an unclosed Part, an unknown word and a
    // Part with three numbers.
    for (const std::string text : {"\"a.png\" Smooth Part(0,0,8,8)", "\"a.png", "\"a.png\" Part(0,0,8,8",
                                   "\"a.png\" Shiny", "\"a.png\" Part(1,2,3)"})
    {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ValueParser::parseTexture(text, texture, error));
    }
}
