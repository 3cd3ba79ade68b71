// The renderer keys a widget type names and the fields of its look they set.
#include "gui/detail/RendererKeys.h"

#include "gui/detail/LoadContext.h"

#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace kestrel::gui;

namespace
{

// A look with one field of each kind the keys can set.
struct Look
{
    Color textColor;
    // Holds one colour per widget state; BorderColor reads back through WidgetState::Normal and
    // BorderColorDownHover through WidgetState::DownHover.
    StateValues<Color> borderColor;
    Outline borders;
    sf::Uint32 textStyle = 0;
    float radius = 0;
    ScrollbarRenderer scrollbar;
};

// Registers each Look field under its key and returns the keys. Reading a key writes into look
// itself, so look must outlive the keys, and each test binds a fresh Look so no value carries over
// between cases.
RendererKeys bind(Look& look)
{
    RendererKeys keys;
    // scrollbar takes no key name: the cases show it answering ScrollbarWidth and the plain
    // Scrollbar key, and the section test shows it reading a Scrollbar section.
    keys.color("TextColor", look.textColor)
        .color("BorderColor", look.borderColor)
        .outline("Borders", look.borders)
        .textStyle("TextStyle", look.textStyle)
        .number("RoundedBorderRadius", look.radius)
        .scrollbar(look.scrollbar);
    return keys;
}

// Each outcome maps to what read returns: NotMine is an empty optional, Read is true, Refused is
// false with a message.
enum class Outcome
{
    NotMine, // left to the keys of every widget
    Read,
    Refused
};

struct KeyCase
{
    // Becomes the generated test name, so it must stay a valid identifier and be unique across the
    // cases.
    std::string name;
    std::string key;
    std::string value;
    Outcome outcome;
    // What the look shows afterwards, as text; empty when nothing is to be checked.
    std::string expected;
};

// Lets gtest show a failing parameter as key = value instead of raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.key << " = " << c.value;
}

// Only red, green and blue are compared; alpha is dropped, so no case here checks transparency.
std::string describe(const Color& color)
{
    const sf::Color c = color.toSfml();
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The field a case's key sets, as text.
std::string fieldOf(const Look& look, const std::string& key)
{
    if (key == "TextColor")
        return describe(look.textColor);
    if (key == "BorderColor")
        return describe(look.borderColor[WidgetState::Normal]);
    if (key == "BorderColorDownHover")
        return describe(look.borderColor[WidgetState::DownHover]);
    // Only left and bottom are reported: (1, 2, 3, 4) gives 1,4, which pins the first value to
    // left and the last to bottom.
    if (key == "Borders")
        return std::to_string(static_cast<int>(look.borders.left)) + "," +
               std::to_string(static_cast<int>(look.borders.bottom));
    if (key == "TextStyle")
        return std::to_string(look.textStyle);
    if (key == "RoundedBorderRadius")
        return std::to_string(static_cast<int>(look.radius));
    if (key == "ScrollbarWidth")
        return std::to_string(static_cast<int>(look.scrollbar.width));
    // Keys not listed, such as Scrollbar, give empty text; their cases carry no expectation, so
    // this result is never compared.
    return "";
}

class RendererKeysRead : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(RendererKeysRead, SetsTheBoundFieldOrSaysWhy)
{
    const KeyCase& c = GetParam();
    Look look;
    const RendererKeys keys = bind(look);
    LoadContext context("");
    std::string error;
    const std::optional<bool> read = keys.read(c.key, FormValue{c.value, 1}, context, error);

    switch (c.outcome)
    {
    case Outcome::NotMine:
        EXPECT_FALSE(read.has_value());
        break;
    case Outcome::Read:
        // ASSERT rather than EXPECT, so a missing value stops the test before *read is
        // dereferenced.
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(*read) << error;
        break;
    case Outcome::Refused:
        ASSERT_TRUE(read.has_value());
        EXPECT_FALSE(*read);
        // A refusal must explain itself; error starts empty, so any message counts.
        EXPECT_NE(error, "");
        break;
    }
    if (!c.expected.empty())
    {
        EXPECT_EQ(fieldOf(look, c.key), c.expected);
    }
}

// KeysMatchWholeNames shows that Border, a prefix of both BorderColor and Borders, is not claimed;
// UnknownStateIsNotMine shows that a state suffix must be known for the key to be claimed.
INSTANTIATE_TEST_SUITE_P(
    Keys, RendererKeysRead,
    ::testing::Values(KeyCase{"Colour", "TextColor", "rgb(1, 2, 3)", Outcome::Read, "1,2,3"},
                      KeyCase{"BadColourIsRefused", "TextColor", "orange", Outcome::Refused, ""},
                      KeyCase{"PlainLookOfAStateKey", "BorderColor", "#0A0B0C", Outcome::Read, "10,11,12"},
                      KeyCase{"StateOfAStateKey", "BorderColorDownHover", "rgb(4, 5, 6)", Outcome::Read,
                              "4,5,6"},
                      KeyCase{"UnknownStateIsNotMine", "BorderColorSideways", "red", Outcome::NotMine, ""},
                      KeyCase{"Outline", "Borders", "(1, 2, 3, 4)", Outcome::Read, "1,4"},
                      KeyCase{"BadOutlineIsRefused", "Borders", "(1, 2, 3)", Outcome::Refused, ""},
                      KeyCase{"TextStyle", "TextStyle", "Bold | Italic", Outcome::Read,
                              std::to_string(sf::Text::Bold | sf::Text::Italic)},
                      KeyCase{"Number", "RoundedBorderRadius", "7", Outcome::Read, "7"},
                      KeyCase{"ScrollbarWidth", "ScrollbarWidth", "20", Outcome::Read, "20"},
                      KeyCase{"PlainScrollbarKeyIsAccepted", "Scrollbar", "&1", Outcome::Read, ""},
                      KeyCase{"KeyOfEveryWidgetIsNotMine", "Opacity", "0.5", Outcome::NotMine, ""},
                      KeyCase{"KeysMatchWholeNames", "Border", "1", Outcome::NotMine, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// readSection returns a value only for a section named Scrollbar, and only when the keys were
// bound to a scrollbar; in both other cases it returns an empty optional.
TEST(RendererKeys, ReadTheScrollbarSectionOnlyWhenTheyHaveAScrollbar)
{
    FormNode section;
    section.name = "Scrollbar";
    section.properties["ThumbColor"] = FormValue{"rgb(9, 8, 7)", 2};

    Look look;
    std::string error;
    const std::optional<bool> read = bind(look).readSection(section, error);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(*read) << error;
    EXPECT_EQ(describe(look.scrollbar.thumbColor), "9,8,7");

    FormNode other;
    other.name = "TitleBar";
    EXPECT_FALSE(bind(look).readSection(other, error).has_value());
    RendererKeys withoutScrollbar;
    EXPECT_FALSE(withoutScrollbar.readSection(section, error).has_value());
}

} // namespace
