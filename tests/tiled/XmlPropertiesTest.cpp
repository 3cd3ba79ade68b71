/*
 * Checks readXmlProperties, which turns the <properties> element of an XML node into the JSON
 * array Tiled would write for it. propertiesOf parses a fragment with pugixml, reads the
 * properties of its <tile> and dumps the result as compact JSON, so each case compares plain
 * strings. The parameterized cases cover each property type and what happens when a value does not
 * fit its type; two more tests pin order, duplicates and the difference between no element and an
 * empty one.
 */
#include "tiled/detail/XmlProperties.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace kestrel::tiled
{
namespace
{

using nlohmann::json;

// The properties of <tile> in xml, as JSON text.
std::string propertiesOf(const std::string& xml)
{
    pugi::xml_document document;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void; a failed load still goes on to the reader.
    EXPECT_TRUE(document.load_string(xml.c_str()));
    // dump with no indent writes compact JSON without spaces, matching the expected strings; a
    // missing properties element dumps as null.
    return readXmlProperties(document.child("tile")).dump();
}

// name becomes the test name, so it may hold only letters, digits and underscores; json is a
// single array element, without the brackets the test adds.
struct XmlPropertyCase
{
    const char* name;
    std::string xml;
    std::string json;
};

// Lets gtest show a failing case by its name and XML instead of as raw bytes.
void PrintTo(const XmlPropertyCase& xmlCase, std::ostream* os)
{
    *os << xmlCase.name << ": " << xmlCase.xml;
}

class XmlProperty : public ::testing::TestWithParam<XmlPropertyCase>
{
};

TEST_P(XmlProperty, BecomesWhatTiledWritesToJson)
{
    // Each case's XML is wrapped in <tile><properties>, and its JSON in brackets, so a case states
    // only its one property.
    EXPECT_EQ(propertiesOf("<tile><properties>" + GetParam().xml + "</properties></tile>"),
              "[" + GetParam().json + "]");
}

// A value that does not fit its type stays text rather than failing: "7 apples", "yes" and 1e999
// keep their strings, while a whole number past int64 becomes the float 1e+20 and 7.5 stays 7.5. A
// class keeps only its name and type, an unknown type keeps its value as text, a missing value
// gives no value field, and a custom entity stays as written.
INSTANTIATE_TEST_SUITE_P(
    TiledTypes, XmlProperty,
    ::testing::Values(
        XmlPropertyCase{"Int", R"(<property name="p" type="int" value="-7"/>)",
                        R"({"name":"p","type":"int","value":-7})"},
        XmlPropertyCase{"IntWithAFraction", R"(<property name="p" type="int" value="7.5"/>)",
                        R"({"name":"p","type":"int","value":7.5})"},
        XmlPropertyCase{"IntBeyondInt64StaysAWholeNumberAsFloat",
                        R"(<property name="p" type="int" value="99999999999999999999"/>)",
                        R"({"name":"p","type":"int","value":1e+20})"},
        XmlPropertyCase{"IntThatIsNoNumberStaysText", R"(<property name="p" type="int" value="7 apples"/>)",
                        R"({"name":"p","type":"int","value":"7 apples"})"},
        XmlPropertyCase{"FloatOutOfRangeStaysText", R"(<property name="p" type="float" value="1e999"/>)",
                        R"({"name":"p","type":"float","value":"1e999"})"},
        XmlPropertyCase{"Float", R"(<property name="p" type="float" value="0.25"/>)",
                        R"({"name":"p","type":"float","value":0.25})"},
        XmlPropertyCase{"Object", R"(<property name="p" type="object" value="12"/>)",
                        R"({"name":"p","type":"object","value":12})"},
        XmlPropertyCase{"BoolTrue", R"(<property name="p" type="bool" value="true"/>)",
                        R"({"name":"p","type":"bool","value":true})"},
        XmlPropertyCase{"BoolFalse", R"(<property name="p" type="bool" value="false"/>)",
                        R"({"name":"p","type":"bool","value":false})"},
        XmlPropertyCase{"BoolOtherwiseStaysText", R"(<property name="p" type="bool" value="yes"/>)",
                        R"({"name":"p","type":"bool","value":"yes"})"},
        XmlPropertyCase{"StringIsTheDefaultType", R"(<property name="p" value="7"/>)",
                        R"({"name":"p","type":"string","value":"7"})"},
        XmlPropertyCase{"MultiLineStringIsTheText", "<property name=\"p\">two\nlines &amp; more</property>",
                        R"({"name":"p","type":"string","value":"two\nlines & more"})"},
        XmlPropertyCase{"ColorAndFileAreText", R"(<property name="p" type="color" value="#ff00ff00"/>)",
                        R"({"name":"p","type":"color","value":"#ff00ff00"})"},
        XmlPropertyCase{"ClassMembersAreLeftOut",
                        R"(<property name="p" type="class" propertytype="Door"><properties>)"
                        R"(<property name="open" type="bool" value="true"/></properties></property>)",
                        R"({"name":"p","type":"class"})"},
        XmlPropertyCase{"UnknownTypeIsText", R"(<property name="p" type="qlonglong" value="5"/>)",
                        R"({"name":"p","type":"qlonglong","value":"5"})"},
        XmlPropertyCase{"WithoutAValueHasNone", R"(<property name="p" type="int"/>)",
                        R"({"name":"p","type":"int"})"},
        XmlPropertyCase{"CustomEntitiesStayUnexpanded", R"(<property name="p" value="&big;"/>)",
                        R"({"name":"p","type":"string","value":"&big;"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Properties keep file order and a repeated name is kept twice, so the result is an array, not a
// map keyed by name.
TEST(XmlProperties, KeepFileOrderAndDuplicates)
{
    EXPECT_EQ(propertiesOf(R"(<tile><properties><property name="b" value="1"/><property name="a" value="2"/>)"
                           R"(<property name="b" value="3"/></properties></tile>)"),
              R"([{"name":"b","type":"string","value":"1"},{"name":"a","type":"string","value":"2"},)"
              R"({"name":"b","type":"string","value":"3"}])");
}

// No <properties> element gives null while an empty one gives an empty array, so a caller can tell
// the two apart.
TEST(XmlProperties, AreNullWithoutAPropertiesElement)
{
    EXPECT_EQ(propertiesOf("<tile/>"), "null");
    EXPECT_EQ(propertiesOf("<tile><properties/></tile>"), "[]");
}

} // namespace
} // namespace kestrel::tiled
