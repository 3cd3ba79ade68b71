/*
 * Checks FormParser::parse on the form text format from several angles: a table of texts that must
 * parse, each paired with a check on the tree it gives; a table of malformed texts with the error
 * line and message each must report; CRLF against LF line endings; every truncation of a sample
 * form and random texts, which must either parse or report an error; and a deep nesting that must
 * be refused. Each test calls parse and reads the FormParseResult fields success, error, errorLine
 * and root.
 */
#include "gui/detail/FormParser.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

using kestrel::gui::FormNode;
using kestrel::gui::FormParser;
using kestrel::gui::FormParseResult;

namespace
{

// Returns "<missing>" instead of dereferencing a null result, so an absent key fails the EXPECT_EQ
// with a readable differing string rather than crashing the test.
std::string valueOf(const FormNode& node, const std::string& key)
{
    const auto* value = node.findProperty(key);
    return value ? value->text : "<missing>";
}

// One text that must parse: what labels failures through SCOPED_TRACE, and check receives the root
// of the tree.
struct AcceptedCase
{
    const char* what;
    std::string text;
    // Runs only after the loop has asserted success, and the checks use at() on children, so a
    // tree shorter than expected throws inside the test instead of reading out of range.
    std::function<void(const FormNode&)> check;
};

struct RejectedCase
{
    const char* what;
    std::string text;
    int line; // 0: noticed at the end of the text
    // Left empty where only the presence of some error message is checked, not its wording.
    std::string reason;
};

// A multi-section form used by the CRLF and truncation tests; its second top-level section, with
// one nested section below it, is what the CRLF test compares.
const std::string ToolWrittenForm = "Renderer.1 {\n"
                                    "    BackgroundColor = #F5F5F5;\n"
                                    "    TextColor = #3C3C3C;\n"
                                    "}\n"
                                    "\n"
                                    "Panel.Menu {\n"
                                    "    Position = (50% - 150, &.h - 300);\n"
                                    "    Size = (300, 200);\n"
                                    "\n"
                                    "    Button.Start {\n"
                                    "        Text = \"Start game\";\n"
                                    "        Renderer = &1;\n"
                                    "    }\n"
                                    "}\n";

} // namespace

TEST(FormParser, AcceptsEachSyntaxFeature)
{
    const AcceptedCase cases[] = {
        {"empty text", "",
         [](const FormNode& root)
         {
             EXPECT_TRUE(root.children.empty());
         }},
        {"only comments", "// one\n/* two\n three */ // four",
         [](const FormNode& root)
         {
             EXPECT_TRUE(root.children.empty());
         }},
        {"quoted value keeps ; and }", "Button.B { Text = \"a;b}c\"; }",
         [](const FormNode& root)
         {
             // The quotes stay in the stored text, and the ';' and '}' inside them end neither the
             // value nor the section.
             EXPECT_EQ(valueOf(root.children.at(0), "Text"), "\"a;b}c\"");
         }},
        {"white space collapses", "Label.L { Text = Hello   World ; }",
         [](const FormNode& root)
         {
             // Unquoted runs of spaces shrink to one and the space before ';' is dropped: "Hello
             // World " becomes "Hello World".
             EXPECT_EQ(valueOf(root.children.at(0), "Text"), "Hello World");
         }},
        {"quoted white space stays", "Label.L { Text = \"Hello   World\"; }",
         [](const FormNode& root)
         {
             EXPECT_EQ(valueOf(root.children.at(0), "Text"), "\"Hello   World\"");
         }},
        {"value over lines", "W { Position = (10,\n   20); }",
         [](const FormNode& root)
         {
             // The line break and the three spaces after "10," shrink to one space, giving "(10,
             // 20)".
             EXPECT_EQ(valueOf(root.children.at(0), "Position"), "(10, 20)");
         }},
        {"comments inside a value", "W { TextColor = rgb(0,\n 255, // g\n 0 /* b */); }",
         [](const FormNode& root)
         {
             EXPECT_EQ(valueOf(root.children.at(0), "TextColor"), "rgb(0, 255, 0 )");
         }},
        {"line comment before the ;", "W { TextColor = red // note\n; }",
         [](const FormNode& root)
         {
             // The line comment ends at its newline, so the ';' on the next line still closes the
             // value "red".
             EXPECT_EQ(valueOf(root.children.at(0), "TextColor"), "red");
         }},
        {"no ; before }", "Panel.P { A = 1\n}",
         [](const FormNode& root)
         {
             // A '}' also ends a value, so the last property of a section needs no ';'.
             EXPECT_EQ(valueOf(root.children.at(0), "A"), "1");
         }},
        {"; after a section", "Panel.P { };\nButton.B {}",
         [](const FormNode& root)
         {
             // A ';' after a section's '}' is skipped, leaving exactly two sections.
             EXPECT_EQ(root.children.size(), 2u);
         }},
        {"nested section by assignment", "W { Key = { A = 1; }; B = 2; }",
         [](const FormNode& root)
         {
             // "Key = { ... }" makes a child section named Key, not a property, and the property B
             // after it still belongs to W.
             const FormNode& widget = root.children.at(0);
             ASSERT_EQ(widget.children.size(), 1u);
             EXPECT_EQ(widget.children[0].name, "Key");
             EXPECT_EQ(valueOf(widget.children[0], "A"), "1");
             EXPECT_EQ(valueOf(widget, "B"), "2");
         }},
        {"block comment inside a name", "Bu/*x*/tton.B {}",
         [](const FormNode& root)
         {
             // The block comment is removed without leaving a space, so "Bu" and "tton" join.
             EXPECT_EQ(root.children.at(0).name, "Button.B");
         }},
        {"line comment ends a name", "Button.B// c\n{}",
         [](const FormNode& root)
         {
             EXPECT_EQ(root.children.at(0).name, "Button.B");
         }},
        {"quoted name keeps its quotes", "Button.\"Quit button\" {}",
         [](const FormNode& root)
         {
             EXPECT_EQ(root.children.at(0).name, "Button.\"Quit button\"");
         }},
        {"quoted name with special characters", "\"SpecialChars.{}=:;/*#//\\t\\\\\\\"\" {}",
         [](const FormNode& root)
         {
             ASSERT_EQ(root.children.size(), 1u);
             // Inside quotes no character ends the name, and the escapes are stored as written:
             // the C++ literal holds the text \t\\\" and the name keeps it unchanged.
             EXPECT_EQ(root.children[0].name, "\"SpecialChars.{}=:;/*#//\\t\\\\\\\"\"");
         }},
        {"repeated key keeps the last value", "W { A = 1; A = 2; }",
         [](const FormNode& root)
         {
             // A repeated key does not fail; the later assignment replaces the earlier one.
             EXPECT_EQ(valueOf(root.children.at(0), "A"), "2");
         }},
        {"slashes in values", "W { A = \"a//b\"; B = First/Second; }",
         [](const FormNode& root)
         {
             // "//" inside quotes is not a comment, and a single '/' inside an unquoted value is
             // kept as a character.
             EXPECT_EQ(valueOf(root.children.at(0), "A"), "\"a//b\"");
             EXPECT_EQ(valueOf(root.children.at(0), "B"), "First/Second");
         }},
        {"lists stay raw", "W { Items = [\"a, b\", c]; }",
         [](const FormNode& root)
         {
             // The list is not split into items; the comma inside the quotes and the one between
             // items both stay in the raw text.
             EXPECT_EQ(valueOf(root.children.at(0), "Items"), "[\"a, b\", c]");
         }},
        {"assignments at the top level", "Visible = false;\nW {}",
         [](const FormNode& root)
         {
             // The root itself holds properties, so top-level assignments can be mixed with
             // sections.
             EXPECT_EQ(valueOf(root, "Visible"), "false");
             EXPECT_EQ(root.children.size(), 1u);
         }},
        {"sections keep file order", "C {} A {} B {}",
         [](const FormNode& root)
         {
             ASSERT_EQ(root.children.size(), 3u);
             EXPECT_EQ(root.children[0].name, "C");
             EXPECT_EQ(root.children[1].name, "A");
             EXPECT_EQ(root.children[2].name, "B");
         }},
        {"unnamed and empty sections", "{} W {}",
         [](const FormNode& root)
         {
             // A '{' with no name before it is accepted as a section, so both braces pairs become
             // children.
             EXPECT_EQ(root.children.size(), 2u);
         }},
        {"lines of sections and keys", "\n\nPanel.P {\n  A = 1;\n\n  Button.B {\n    Text = x;\n  }\n}",
         [](const FormNode& root)
         {
             const FormNode& panel = root.children.at(0);
             EXPECT_EQ(panel.line, 3);
             EXPECT_EQ(panel.findProperty("A")->line, 4);
             EXPECT_EQ(panel.children.at(0).line, 6);
             EXPECT_EQ(panel.children.at(0).findProperty("Text")->line, 7);
         }},
        {"escaped quote inside a quoted value", "W { Text = \"q\\\"q;\"; }",
         [](const FormNode& root)
         {
             // The backslash-escaped quote does not end the quoted value, so the ';' after it
             // stays inside, and the stored text keeps the backslash.
             EXPECT_EQ(valueOf(root.children.at(0), "Text"), "\"q\\\"q;\"");
         }},
    };

    // ASSERT_TRUE returns from the whole test, so the first case that fails to parse hides every
    // case after it.
    for (const AcceptedCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.what);
        const FormParseResult result = FormParser::parse(testCase.text);
        ASSERT_TRUE(result.success) << result.error << " (line " << result.errorLine << ")";
        testCase.check(result.root);
    }
}

TEST(FormParser, RejectsMalformedTextWithLineAndReason)
{
    const RejectedCase cases[] = {
        {"missing ; noticed at the next key", "A = 1\nB = 2;", 2, "Found '=' while trying to read a value."},
        {"missing ; inside a section", "Label.L {\n  TextColor = red // note\n  Borders = 1;\n}", 3,
         "Found '=' while trying to read a value."},
        {"empty value", "W { A = ; }", 1, "Found empty value."},
        {"open quote", "W { A = \"open", 0, ""},
        {"section never closed", "Button.B {", 0, ""},
        {"section never closed after a key", "B { A = 1;", 0, ""},
        {"stray slash", "/ {}", 1, "Unexpected '/' found."},
        {"stray slash in a section", "W {\n / }", 2, "Unexpected '/' found."},
        {"name without { or =", "Name;", 1, "Expected '{' or '=', found ';' instead."},
        {"property without =", "W { Property }", 1, "Expected '{' or '=', found '}' instead."},
        {"{ inside a value", "W { A = x {", 1, "Found '{' while trying to read a value."},
        {"; at the top level", ";", 1, "Expected section name, found ';' instead."},
        {"} at the top level", "W {}\n}", 2, "Expected section name, found '}' instead."},
        {"; where a key belongs", "{;", 1, "Expected property or nested section name, found ';' instead."},
        {"name running into the end", "name", 0, ""},
        {"comment never closed", "W {} /* open", 0, ""},
    };

    // A refused text must give a line, a non-empty message and a root with no children, so a
    // caller never receives part of a tree.
    for (const RejectedCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.what);
        const FormParseResult result = FormParser::parse(testCase.text);
        ASSERT_FALSE(result.success);
        EXPECT_EQ(result.errorLine, testCase.line);
        EXPECT_FALSE(result.error.empty());
        if (!testCase.reason.empty())
        {
            EXPECT_EQ(result.error, testCase.reason);
        }
        EXPECT_TRUE(result.root.children.empty()) << "a refused text yields no tree";
    }
}

TEST(FormParser, CrlfAndLfGiveTheSameTree)
{
    // Copies the sample with '\r' inserted before each '\n', the CRLF form of the same text.
    std::string crlf;
    for (char c : ToolWrittenForm)
    {
        if (c == '\n')
        {
            crlf += '\r';
        }
        crlf += c;
    }
    const FormParseResult lf = FormParser::parse(ToolWrittenForm);
    const FormParseResult windows = FormParser::parse(crlf);
    ASSERT_TRUE(lf.success);
    ASSERT_TRUE(windows.success) << windows.error;

    // Child 1 is Panel.Menu, since Renderer.1 is child 0; comparing its name, a value, a nested
    // value and a nested line shows that '\r' neither enters values nor shifts line counts.
    const FormNode& a = lf.root.children.at(1);
    const FormNode& b = windows.root.children.at(1);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(valueOf(a, "Position"), valueOf(b, "Position"));
    EXPECT_EQ(valueOf(a.children.at(0), "Text"), valueOf(b.children.at(0), "Text"));
    EXPECT_EQ(b.children.at(0).line, a.children.at(0).line);
}

TEST(FormParser, SurvivesEveryTruncationAndRandomBytes)
{
    // Every prefix from empty to the whole sample; each must either parse or give a message, so no
    // cut-off point may fail silently or crash.
    for (std::size_t length = 0; length <= ToolWrittenForm.size(); ++length)
    {
        const FormParseResult result = FormParser::parse(ToolWrittenForm.substr(0, length));
        EXPECT_TRUE(result.success || !result.error.empty()) << "length " << length;
    }

    // The fixed seed gives the same texts on every run, and a failure prints its text, so it can
    // be repeated.
    std::mt19937 random(1234);
    // Mostly characters that carry syntax in the format, so the random texts reach braces,
    // assignments, comments, quotes and escapes far more often than plain bytes would.
    const std::string alphabet = "{}=;/*\"\\ \n\tAbc.&()[],#%";
    for (int round = 0; round < 2000; ++round)
    {
        std::string text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i)
        {
            text += alphabet[random() % alphabet.size()];
        }
        const FormParseResult result = FormParser::parse(text);
        EXPECT_TRUE(result.success || !result.error.empty()) << text;
    }
}

TEST(FormParser, RefusesHopelessNestingInsteadOfOverflowingTheStack)
{
    // A hundred thousand opening braces with none closed; the only requirement is that parse
    // returns a failure and the process survives.
    const std::string deep = std::string(100000, '{');
    const FormParseResult result = FormParser::parse(deep);
    EXPECT_FALSE(result.success);
}
