/*
 * Checks DocumentLoader on its two kinds, tilesets and object templates. Each LoadCase row writes
 * its text under a file name in a fresh ScratchFolder and loads it. The test then compares either
 * the tree's JSON dump or the ReadFailure's status and message. The rows show three rules: text
 * that opens with an XML element after leading whitespace is read as XML whatever the name, a .tsx
 * name forces XML for tilesets, and XML input gains a "type" field naming its kind. A separate
 * test pins the XML template size limit to exactly DocumentLoader::MaxXmlTemplateBytes.
 */
#include "tiled/detail/DocumentLoader.h"

#include "support/ScratchFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace kestrel::tiled
{
namespace
{

using kestrel::test::ScratchFolder;
using Kind = DocumentLoader::Kind;

// What loading text, saved as file, gives: the tree as JSON text, or the failure with FILE standing
// for the file's path in quotes, and "*" at the end for the words that pugixml or nlohmann add.
struct LoadCase
{
    // Becomes the generated test name through the lambda at the end of the instantiation, so it
    // must be a valid test identifier.
    const char* name;
    Kind kind;
    // Written inside the scratch folder. Its extension is part of what the loader sees; a.TSX
    // shows that the extension check ignores case.
    const char* file;
    std::string text; // empty: there is no such file
    // OK means the load must succeed and expected is the tree's dump. Any other value is the
    // status that ReadFailure must carry.
    ParseStatus status;
    std::string expected;
};

// Called by the test framework to print a failing parameter, giving the row's name, file and text
// instead of raw bytes.
void PrintTo(const LoadCase& loadCase, std::ostream* os)
{
    *os << loadCase.name << ": " << loadCase.file << " holding " << loadCase.text;
}

class DocumentLoad : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(DocumentLoad, ReadsEachFormOfEachKind)
{
    const LoadCase& loadCase = GetParam();
    // A fresh folder per row, so a missing-file row never sees a file left by another row.
    ScratchFolder folder;
    const std::string file = folder.path() / loadCase.file;
    if (!loadCase.text.empty())
    {
        folder.write(loadCase.file, loadCase.text);
    }
    DocumentLoader loader;
    ReadFailure failure;
    const bool loaded = loader.load(file, loadCase.kind, failure);
    // The loader's message is streamed on a mismatch, so an unexpected success or failure shows
    // the loader's own reason.
    ASSERT_EQ(loaded, loadCase.status == ParseStatus::OK) << failure.problem;
    if (loaded)
    {
        // Compared as compact text, so key order and spacing in expected must match the dump
        // exactly.
        EXPECT_EQ(loader.getRoot().dump(), loadCase.expected);
        return;
    }
    EXPECT_EQ(failure.status, loadCase.status);
    std::string expected = loadCase.expected;
    // Replaces the first FILE with the quoted path, so "FILE was not found" becomes
    // "\"<folder>/gone.tsj\" was not found". Every failing row must contain FILE: without it, find
    // returns npos and replace throws std::out_of_range.
    expected.replace(expected.find("FILE"), 4, "\"" + file + "\"");
    // A trailing '*' turns the check into a prefix match, because the parser libraries' own detail
    // text is not pinned.
    if (expected.back() == '*')
    {
        expected.pop_back();
        // substr with a length past the end returns the whole message, so a too-short problem
        // fails the comparison rather than throwing.
        EXPECT_EQ(failure.problem.substr(0, expected.size()), expected) << failure.problem;
    }
    else
    {
        EXPECT_EQ(failure.problem, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, DocumentLoad,
    ::testing::Values(LoadCase{"JsonTilesetStaysAsWritten", Kind::Tileset, "a.tsj", R"({"name":"a"})",
                               ParseStatus::OK, R"({"name":"a"})"},
                      LoadCase{"TilesetNamedTsxIsXml", Kind::Tileset, "a.tsx", R"(<tileset name="a"/>)",
                               ParseStatus::OK, R"({"name":"a","type":"tileset"})"},
                      LoadCase{"TilesetWhoseTextIsXmlIsXmlWhateverTheName", Kind::Tileset, "a.json",
                               " \n<tileset name=\"a\"/>", ParseStatus::OK,
                               R"({"name":"a","type":"tileset"})"},
                      LoadCase{"TilesetNamedTsxIsXmlWhateverTheText", Kind::Tileset, "a.TSX",
                               R"({"name":"a"})", ParseStatus::NotJson, "FILE is not well-formed XML: *"},
                      LoadCase{"TilesetOfBrokenJson", Kind::Tileset, "a.tsj", "{", ParseStatus::NotJson,
                               "FILE is not valid JSON: parse error*"},
                      LoadCase{"XmlThatIsNoTileset", Kind::Tileset, "a.tsx", "<map/>", ParseStatus::NotAMap,
                               "FILE is not a Tiled tileset: its root element is <map>, not <tileset>"},
                      LoadCase{"MissingTileset", Kind::Tileset, "gone.tsj", "", ParseStatus::FileNotFound,
                               "the tileset file FILE was not found"},
                      LoadCase{"TemplateWhoseTextIsXml", Kind::Template, "t.tj",
                               R"(<template><object name="a"/></template>)", ParseStatus::OK,
                               R"({"object":{"name":"a"},"type":"template"})"},
                      LoadCase{"TemplateNamedTxWhoseTextIsJson", Kind::Template, "t.tx",
                               R"({"object":{"name":"a"}})", ParseStatus::OK, R"({"object":{"name":"a"}})"},
                      LoadCase{"TemplateOfBrokenJson", Kind::Template, "t.tj", "{", ParseStatus::NotJson,
                               "the template file FILE is not valid JSON: parse error*"},
                      LoadCase{"TemplateOfBrokenXml", Kind::Template, "t.tx", "<template>",
                               ParseStatus::NotJson, "the template file FILE is not well-formed XML: *"},
                      LoadCase{"XmlTemplateWithoutObject", Kind::Template, "t.tx", "<template/>",
                               ParseStatus::NotAMap,
                               "FILE is not a Tiled object template: it has no <object>"},
                      LoadCase{"MissingTemplate", Kind::Template, "gone.tx", "", ParseStatus::FileNotFound,
                               "the template file FILE was not found"}),
    [](const auto& info) { return std::string(info.param.name); });

// Templates have a limit of their own; the tilesets' is held by the XML tileset tests.
TEST(DocumentLoader, ReadsAnXmlTemplateUpToItsLimitAndRefusesOneByteMore)
{
    // Fills the file to exactly limit bytes. The 30-character template is followed by limit - 30
    // spaces, and that trailing whitespace keeps the XML well formed.
    ScratchFolder folder;
    const std::size_t limit = DocumentLoader::MaxXmlTemplateBytes;
    const std::string text = "<template><object/></template>";
    const std::string file = folder.write("t.tx", text + std::string(limit - text.size(), ' '));
    ReadFailure failure;
    // A new loader for each call, so no state from the first load carries into the second.
    EXPECT_TRUE(DocumentLoader().load(file, Kind::Template, failure)) << failure.problem;

    // Appends one space, making the file limit + 1 bytes. The temporary stream is flushed and
    // closed at the end of this statement, before the next load reads the file.
    std::ofstream(file, std::ios::app) << ' ';
    ASSERT_FALSE(DocumentLoader().load(file, Kind::Template, failure));
    EXPECT_EQ(failure.status, ParseStatus::Unsupported);
    // The message spells the limit as 16777216, so this also pins the value of
    // MaxXmlTemplateBytes.
    EXPECT_EQ(failure.problem,
              "\"" + file + "\" is larger than 16777216 bytes, too large for an XML template");
}

} // namespace
} // namespace kestrel::tiled
