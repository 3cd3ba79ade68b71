/*
 * Loads widget forms from strings and files into a Gui and checks what comes out. It checks widget
 * names and order, lookup by name and type, common and renderer properties, list box and text area
 * keys, image paths, and the bounding of text sizes. It also checks widget types kept as
 * InertWidget or InertContainer, and how errors are reported. Failed loads must leave the root's
 * widgets unchanged and print a single line that quotes the file and gives the line. namesOf
 * flattens top-level names for comparison, WorkingFolder changes the current folder for one scope,
 * and TwoButtons is a small valid form loaded as a baseline.
 */
#include "GuiTestSupport.h"
#include "gui/Button.h"
#include "gui/Gui.h"
#include "gui/Label.h"
#include "gui/ListBox.h"
#include "gui/Panel.h"
#include "gui/Picture.h"
#include "gui/TextArea.h"
#include "gui/detail/InertContainer.h"
#include "gui/detail/InertWidget.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace kestrel::gui;
using kestrel::gui::test::fixture;
using kestrel::gui::test::OutputCapture;
using kestrel::test::ScratchFolder;

namespace
{

// Collects getWidgetName of each widget in order, so a whole list of names can be compared in one
// expectation.
std::vector<std::string> namesOf(const std::vector<Widget::Ptr>& widgets)
{
    std::vector<std::string> names;
    for (const auto& widget : widgets)
    {
        names.push_back(widget->getWidgetName());
    }
    return names;
}

// Runs in a folder and comes back, so that names relative to the working folder can be tried.
class WorkingFolder
{
public:
    // The previous folder is read in the initializer, before the change. The destructor can then
    // restore it whenever the object leaves scope, including on an early return from a failed
    // ASSERT.
    explicit WorkingFolder(const std::filesystem::path& folder) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

// Two top-level buttons, A and B. Tests load this first, so a later load can be checked against
// the widgets it must keep or replace.
const std::string TwoButtons = "Button.A { Size = (10, 10); }\nButton.B { Size = (10, 10); }\n";

} // namespace

TEST(GuiLoad, ToolWrittenFormLoadsWithEverythingInPlace)
{
    Gui gui;
    gui.setSize({1280, 720});
    OutputCapture err;
    // builder_form.txt comes from the test fixtures; a clean load must print nothing at all.
    ASSERT_TRUE(gui.loadWidgetsFromFile(fixture("builder_form.txt")));
    EXPECT_EQ(err.text(), "");

    EXPECT_EQ(namesOf(gui.getWidgets()), (std::vector<std::string>{"MenuBar", "Toolbox", "Form", "Chair"}));
    EXPECT_EQ(gui.getWidgets()[0]->getWidgetType(), "MenuBar");
    // MenuBar is loaded as an InertWidget and Toolbox as an InertContainer. Both still report the
    // type named in the form.
    EXPECT_NE(std::dynamic_pointer_cast<InertWidget>(gui.getWidgets()[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<InertContainer>(gui.getWidgets()[1]), nullptr);

    // Layouts: the menu bar spans the window, the toolbox sits under it ("menubar" in any case).
    EXPECT_EQ(gui.getWidgets()[0]->getSize(), sf::Vector2f(1280, 22));
    EXPECT_EQ(gui.getWidgets()[1]->getPosition(), sf::Vector2f(0, 22));
    const auto form = gui.get<Panel>("Form");
    ASSERT_NE(form, nullptr);
    // The form's layout gives x = (1280 - 215) / 2 + 198 = 730.5 and y = 720 - 100 + 3 = 623.
    EXPECT_EQ(form->getPosition(), sf::Vector2f((1280 - 215) / 2.f + 198, 720 - 100 + 3));
    const auto inner = gui.get<Panel>("Inner");
    ASSERT_NE(inner, nullptr);
    // Inner is 398 - 20 = 378 wide. That width centres BtnSave below at ((378 - 100) / 2, (150 -
    // 30) / 2) = (139, 60).
    EXPECT_EQ(inner->getSize(), sf::Vector2f(398 - 20, 150));

    // A button two containers deep, with a shared renderer defined at the top.
    const auto save = gui.get<Button>("BtnSave");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->getText(), "Save file");
    EXPECT_EQ(save->getPosition(), sf::Vector2f((378 - 100) / 2.f, (150 - 30) / 2.f));
    EXPECT_EQ(save->getRenderer()->backgroundColor[WidgetState::Hover], Color::White);
    // FileName sits at y 60 + 30 + 10 = 100, which follows from a 30 high widget at y 60 and a gap
    // of 10.
    EXPECT_EQ(gui.get("FileName")->getPosition(), sf::Vector2f(10, 60 + 30 + 10));

    const auto files = gui.get<ListBox>("Files");
    ASSERT_NE(files, nullptr);
    // The third item shows that a quoted item keeps its comma instead of being split.
    EXPECT_EQ(files->getItems(), (std::vector<std::string>{"a.txt", "b.txt", "with, comma.txt"}));
    EXPECT_EQ(files->getPosition(), sf::Vector2f(10, 160 + 10));
    EXPECT_EQ(files->getItemHeight(), 20u);

    const auto notes = gui.get<TextArea>("Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->getText(), "Line one\nLine two");
    EXPECT_EQ(notes->getPosition(), sf::Vector2f(200, 170));
    // The text area is 398 - 190 - 20 = 188 wide.
    EXPECT_EQ(notes->getSize(), sf::Vector2f(398 - 190 - 20, 100));

    // Images relative to the form, also through "..".
    const auto logo = gui.get<Picture>("Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->getRenderer()->texture.isLoaded());
    EXPECT_EQ(logo->getSize(), sf::Vector2f(24, 24));
    const auto chair = gui.get<Picture>("Chair");
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->getSize(), sf::Vector2f(64, 128));
    // The picture is 64 by 128 while its image is 32 by 64, so an explicit size scales the picture
    // and leaves the image size as read.
    EXPECT_EQ(chair->getRenderer()->texture.getImageSize(), sf::Vector2f(32, 64));
}

TEST(GuiLoad, LookupByNameAndType)
{
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString("Label.Label1 { Text = Hi; }\n"
                                          "Panel.Outer { Size = (100, 100);\n"
                                          "  Panel.Middle { Size = (50, 50);\n"
                                          "    Button.Deep { Size = (10, 10); }\n"
                                          "    Label.Twin { Text = deeper; }\n"
                                          "  }\n"
                                          "  Label.Twin { Text = shallower; }\n"
                                          "}\n"
                                          "BitmapButton.Bitmap { Size = (10, 10); }\n"
                                          "ToggleButton.Toggle { Size = (10, 10); }\n"));
    // get<T> returns null when the name exists with another type, as for Label1 asked for as a
    // Button.
    EXPECT_EQ(gui.get<Button>("Label1"), nullptr);
    EXPECT_NE(gui.get<Label>("Label1"), nullptr);
    EXPECT_EQ(gui.get<Button>("missing"), nullptr);
    EXPECT_EQ(gui.get("missing"), nullptr);
    EXPECT_NE(gui.get<Button>("Deep"), nullptr);
    EXPECT_EQ(gui.get("deep"), nullptr) << "lookup is case-sensitive";
    // At each level the direct children come before anything deeper.
    ASSERT_NE(gui.get<Label>("Twin"), nullptr);
    EXPECT_EQ(gui.get<Label>("Twin")->getText(), "shallower");
    EXPECT_NE(gui.get<Button>("Bitmap"), nullptr) << "a bitmap button is a button";
    EXPECT_EQ(gui.get<Button>("Toggle"), nullptr) << "a toggle button is not";
    EXPECT_EQ(namesOf(gui.getWidgets()), (std::vector<std::string>{"Label1", "Outer", "Bitmap", "Toggle"}));
}

TEST(GuiLoad, NamesAreStringValues)
{
    Gui gui;
    // A name may be quoted to hold a space. Everything after the first dot is the name, so
    // Panel.A.B is named "A.B", and both a bare type and a type with a trailing dot give an empty
    // name.
    ASSERT_TRUE(gui.loadWidgetsFromString("Label.\"High score\" {}\nPanel.A.B {}\nButton {}\nButton. {}\n"));
    EXPECT_EQ(namesOf(gui.getWidgets()), (std::vector<std::string>{"High score", "A.B", "", ""}));
}

TEST(GuiLoad, CommonProperties)
{
    Gui gui;
    // Enabled accepts "no" as false, and the misspelt Visble is ignored rather than refused. An
    // unquoted UserData of 3 is stored as "3". A non-numeric Rotation silently becomes 0, whereas
    // a bad boolean refuses the whole form.
    ASSERT_TRUE(gui.loadWidgetsFromString("Panel.P {\n"
                                          "  Visible = false; Enabled = no; Visble = true;\n"
                                          "  Position = (300, 200); Size = (100, 400);\n"
                                          "  Origin = (0.5, 0.021); Rotation = 30; UserData = \"2\";\n"
                                          "  MouseCursor = Hand;\n"
                                          "}\n"
                                          "Panel.Q { UserData = 3; Rotation = abc; }\n"
                                          "Panel.R {}\n"));
    const auto p = gui.get("P");
    EXPECT_FALSE(p->isVisible()) << "unknown keys such as Visble are ignored";
    EXPECT_FALSE(p->isEnabled());
    EXPECT_EQ(p->getPosition(), sf::Vector2f(300, 200));
    EXPECT_EQ(p->getSize(), sf::Vector2f(100, 400));
    EXPECT_EQ(p->getOrigin(), sf::Vector2f(0.5f, 0.021f));
    EXPECT_EQ(p->getRotation(), 30);
    EXPECT_EQ(p->getUserData(), "2");
    EXPECT_EQ(gui.get("Q")->getUserData(), "3");
    EXPECT_TRUE(gui.get("Q")->hasUserData());
    EXPECT_EQ(gui.get("Q")->getRotation(), 0) << "a rotation that is no number counts as 0";
    EXPECT_FALSE(gui.get("R")->hasUserData());
    EXPECT_EQ(gui.get("R")->getUserData(), "");
    EXPECT_EQ(gui.get("R")->getSize(), sf::Vector2f(0, 0)) << "a panel without a size is empty";
}

TEST(GuiLoad, RenderersFromTheForm)
{
    Gui gui;
    // Renderer.1 comes last yet is referenced by &1 in earlier lines, so references are resolved
    // only after the whole form is read.
    ASSERT_TRUE(
        gui.loadWidgetsFromString("Button.Plain { Size = (10, 10); }\n"
                                  "Button.Red { Size = (10, 10); Renderer { BackgroundColor = red; } }\n"
                                  "Button.One { Size = (10, 10); Renderer = &1; }\n"
                                  "Button.Two { Size = (10, 10); Renderer = &1; }\n"
                                  "Renderer.1 { TextColor = rgba(1, 2, 3, 4); Borders = (2); }\n"));
    const auto plain = gui.get<Button>("Plain");
    // Without a renderer in the form the button keeps its default look: border 1 and a white hover
    // background.
    EXPECT_EQ(plain->getRenderer()->borders.left, 1) << "no renderer in the form: the default look";
    EXPECT_EQ(plain->getRenderer()->backgroundColor[WidgetState::Hover], Color::White);

    // A renderer section replaces the look; what it leaves out takes the plain fallback.
    const auto red = gui.get<Button>("Red");
    EXPECT_EQ(red->getRenderer()->backgroundColor[WidgetState::Normal], Color::Red);
    EXPECT_EQ(red->getRenderer()->borders.left, 0);
    EXPECT_EQ(red->getRenderer()->textColor[WidgetState::Normal], Color::Black);
    EXPECT_FALSE(red->getRenderer()->backgroundColor[WidgetState::Hover].isSet());

    // A shared renderer, defined after its users; changing one widget's look leaves the other's.
    const auto one = gui.get<Button>("One");
    const auto two = gui.get<Button>("Two");
    EXPECT_EQ(one->getRenderer()->textColor[WidgetState::Normal], Color(1, 2, 3, 4));
    EXPECT_EQ(two->getRenderer()->borders.top, 2);
    // After loading, the two buttons do not share renderer state, so changing One's text colour
    // leaves Two's as loaded.
    one->getRenderer()->setTextColor(Color::Green);
    EXPECT_EQ(two->getRenderer()->textColor[WidgetState::Normal], Color(1, 2, 3, 4));
}

// Each case is written to a file and loaded with replacement requested. The load must fail, leave
// the earlier widgets in place, and print exactly one line quoting the path with the expected
// fragment.
TEST(GuiLoad, MalformedFormsAreRefusedWholeWithFileAndLine)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::string expected; // in the message, with the line
    };
    const Case cases[] = {
        {"syntax", "Button.B {\n  Text = Hi\n  Size = (1, 1);\n}", "line 3: Found '='"},
        {"unknown renderer key", "Button.B {\n  Renderer {\n    BackgroundColour = red;\n  }\n}",
         "line 3: Could not set property 'BackgroundColour', widget of type 'Button'"},
        {"renderer key of another widget", "Label.L {\n Renderer { Texture = None; }\n}",
         "line 2: Could not set property 'Texture'"},
        {"missing shared renderer", "Button.B {\n  Renderer = &9;\n}",
         "line 2: Widget refers to renderer with name '9'"},
        {"renderer without &", "Button.B {\n  Renderer = 1;\n}", "line 2: Expected reference to renderer"},
        {"shared renderer inside a panel", "Panel.P {\n  Renderer.1 { }\n}",
         "line 2: No construct function exists for widget type 'Renderer'"},
        {"unknown type", "\nTextBox.T {}", "line 2: No construct function exists for widget type 'TextBox'"},
        {"unknown type in a panel", "Panel.P {\n  TextBox.T {}\n}",
         "line 2: No construct function exists for widget type 'TextBox'"},
        {"unnamed section", "{}", "No construct function exists for widget type ''"},
        {"bad boolean", "Button.B {\n  Visible = maybe;\n}",
         "line 2: Failed to deserialize boolean from 'maybe'"},
        {"bad colour", "Button.B {\n Renderer {\n  TextColor = orange;\n }\n}",
         "line 3: Failed to deserialize color 'orange'"},
        {"origin without comma", "Button.B {\n  Origin = (0.5);\n}",
         "line 2: Failed to parse Vector2f string"},
        {"unbalanced bracket", "Button.B {\n  Position = (10) + 5), 3);\n}",
         "line 2: Failed to parse layout"},
        {"single layout value", "Button.B {\n  Position = 25;\n}", "line 2: Failed to parse layout '25'"},
        {"bad cursor", "Button.B {\n  MouseCursor = Pointer;\n}",
         "line 2: Failed to parse 'MouseCursor' property. Invalid cursor 'Pointer'"},
        {"bad alignment", "Label.L {\n  HorizontalAlignment = Middle;\n}",
         "line 2: Failed to parse HorizontalAlignment property, found unknown value 'Middle'."},
        {"bad vertical alignment", "Label.L {\n  VerticalAlignment = Centre;\n}",
         "line 2: Failed to parse VerticalAlignment property, found unknown value 'Centre'."},
        {"bad list alignment", "ListBox.L {\n  TextAlignment = Top;\n}",
         "line 2: Failed to parse TextAlignment property, found unknown value 'Top'."},
        {"bad label scrollbar policy", "Label.L {\n  ScrollbarPolicy = Sometimes;\n}",
         "line 2: Failed to parse ScrollbarPolicy property, found unknown value 'Sometimes'."},
        {"bad text area scrollbar policy", "TextArea.T {\n  HorizontalScrollbarPolicy = Sometimes;\n}",
         "line 2: Failed to parse 'HorizontalScrollbarPolicy' property, found unknown value 'Sometimes'."},
        {"items not a list", "ListBox.L {\n  Items = a;\n}",
         "Failed to parse 'Items' property, expected a list as value"},
        {"ids of another length", "ListBox.L {\n  Items = [a, b];\n  ItemIds = [x];\n}",
         "Amounts of values for 'Items' differs"},
        {"ids without items", "ListBox.L {\n  ItemIds = [x];\n}",
         "Found 'ItemIds' property while there is no 'Items' property"},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "Button.B {}",
         "byte order mark"},
        {"truncated", "Button.B {\n  Text = Hi;\n", "at the end of the file: Found EOF"},
    };

    // One scratch folder serves every case; each case overwrites broken.txt in it.
    ScratchFolder folder;
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.what);
        Gui gui;
        // Each case gets a fresh Gui holding the two baseline buttons, so the cases do not see
        // each other's widgets.
        ASSERT_TRUE(gui.loadWidgetsFromString(TwoButtons));
        const auto before = gui.getWidgets();
        const std::string path = folder.write("broken.txt", testCase.text);

        OutputCapture err;
        // true asks for the old widgets to be replaced, so keeping them shows the bad form was
        // refused whole.
        EXPECT_FALSE(gui.loadWidgetsFromFile(path, true));
        EXPECT_EQ(gui.getWidgets(), before) << "the root keeps its widgets";
        EXPECT_NE(err.text().find("\"" + path + "\""), std::string::npos) << err.text();
        EXPECT_NE(err.text().find(testCase.expected), std::string::npos) << err.text();
        const std::string message = err.text();
        // Exactly one newline in the captured output means one message and no follow-on errors.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "one message: " << message;
    }
}

TEST(GuiLoad, MissingFormFileKeepsTheWidgets)
{
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString(TwoButtons));
    OutputCapture err;
    // This call uses the default second argument; the two baseline widgets survive, and the
    // message quotes the missing path.
    EXPECT_FALSE(gui.loadWidgetsFromFile("no/such/form.txt"));
    EXPECT_EQ(gui.getWidgets().size(), 2u);
    EXPECT_NE(err.text().find("\"no/such/form.txt\""), std::string::npos);
}

TEST(GuiLoad, ReplacingAndAdding)
{
    ScratchFolder folder;
    const std::string path = folder.write("form.txt", TwoButtons);
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromFile(path));
    const auto first = gui.getWidgets();
    // Passing true removes the two loaded widgets first and adds fresh ones; the old ones lose
    // their parent.
    ASSERT_TRUE(gui.loadWidgetsFromFile(path, true));
    EXPECT_EQ(gui.getWidgets().size(), 2u);
    EXPECT_NE(gui.getWidgets()[0], first[0]) << "new widgets replace the old";
    EXPECT_EQ(first[0]->getParent(), nullptr) << "replaced widgets are let go";

    const auto second = gui.getWidgets();
    // Passing false appends the new widgets after the existing two, which keep their places at 0
    // and 1.
    ASSERT_TRUE(gui.loadWidgetsFromFile(path, false));
    ASSERT_EQ(gui.getWidgets().size(), 4u);
    EXPECT_EQ(gui.getWidgets()[0], second[0]);
    EXPECT_EQ(gui.getWidgets()[1], second[1]);

    gui.removeAllWidgets();
    EXPECT_TRUE(gui.getWidgets().empty());
    // The pointers saved in second keep the removed widgets alive and readable.
    EXPECT_EQ(second[0]->getWidgetName(), "A") << "widgets held elsewhere stay usable";
}

// An image named in a form is looked for first in the form's folder and then in the working
// folder. A missing image is reported with the form's line, yet the form still loads.
TEST(GuiLoad, ImagesBesideTheFormThenInTheWorkingFolder)
{
    ScratchFolder folder;
    sf::Image image;
    image.create(6, 4, sf::Color::Red);
    std::filesystem::create_directories(folder.path() / "dir");
    ASSERT_TRUE(image.saveToFile((folder.path() / "dir" / "beside.png").string()));
    ASSERT_TRUE(image.saveToFile((folder.path() / "working.png").string()));
    folder.write("dir/form.txt", "Picture.Beside { Renderer { Texture = \"beside.png\"; } }\n"
                                 "Picture.Working { Renderer { Texture = \"working.png\"; } }\n"
                                 "Picture.Nowhere {\n  Renderer { Texture = \"nowhere.png\"; }\n}\n"
                                 "Picture.Sized { Size = (20, 30); Renderer { Texture = \"beside.png\"; } }\n"
                                 "Picture.Zero { Size = (0, 0); Renderer { Texture = \"beside.png\"; } }\n");

    // The working folder becomes the scratch folder, so dir/form.txt and working.png resolve
    // against it.
    WorkingFolder working(folder.path());
    Gui gui;
    OutputCapture err;
    ASSERT_TRUE(gui.loadWidgetsFromFile("dir/form.txt")) << "a missing image costs the picture, not the form";

    const auto beside = gui.get<Picture>("Beside");
    EXPECT_EQ(beside->getRenderer()->texture.getPath(), "dir/beside.png");
    // Without a size, or with size (0, 0) as for Zero, a picture takes its image's 6 by 4.
    EXPECT_EQ(beside->getSize(), sf::Vector2f(6, 4)) << "without a size, a picture takes its image's";
    EXPECT_EQ(gui.get<Picture>("Working")->getRenderer()->texture.getPath(), "working.png");
    EXPECT_FALSE(gui.get<Picture>("Nowhere")->getRenderer()->texture.isLoaded());
    EXPECT_EQ(gui.get<Picture>("Sized")->getSize(), sf::Vector2f(20, 30));
    EXPECT_EQ(gui.get<Picture>("Zero")->getSize(), sf::Vector2f(6, 4));
    EXPECT_NE(err.text().find("\"dir/form.txt\", line 4: cannot read the image \"dir/nowhere.png\""),
              std::string::npos)
        << err.text();
}

TEST(GuiLoad, ListBoxItemsFromTheForm)
{
    Gui gui;
    // Items and ItemIds are parallel lists of equal length. SelectedItemIndex picks "Bob", quoted
    // items keep their commas, and MaximumItems 2 keeps only the first two of three items.
    ASSERT_TRUE(gui.loadWidgetsFromString("ListBox.Names {\n"
                                          "  Items = [\"Alice\", Bob, \"a, b\"];\n"
                                          "  ItemIds = [\"0\", \"1\", \"2\"];\n"
                                          "  SelectedItemIndex = 1;\n"
                                          "}\n"
                                          "ListBox.Short { Items = [a, b, c]; MaximumItems = 2; }\n"
                                          "ListBox.Empty { Items = []; }\n"));
    const auto names = gui.get<ListBox>("Names");
    EXPECT_EQ(names->getItems(), (std::vector<std::string>{"Alice", "Bob", "a, b"}));
    EXPECT_EQ(names->getItemIds(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(names->getSelectedItemIndex(), 1);
    EXPECT_EQ(gui.get<ListBox>("Short")->getItems(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(gui.get<ListBox>("Empty")->getItemCount(), 0u);
}

TEST(GuiLoad, TextAreaKeys)
{
    Gui gui;
    // MaximumCharacters 3 cuts "abcdef" to "abc". #102030 reads as the hex pairs 0x10, 0x20 and
    // 0x30, that is 16, 32 and 48. The escaped \n in the C++ literal reaches the form as a
    // backslash and an n, which the loader turns into a newline.
    ASSERT_TRUE(gui.loadWidgetsFromString(
        "TextArea.Score { Text = \"abcdef\"; MaximumCharacters = 3; ReadOnly = true;\n"
        "  Renderer { TextColor = #102030; } }\n"
        "TextArea.Lines { Text = \"one\\ntwo\"; }\n"));
    EXPECT_EQ(gui.get<TextArea>("Score")->getText(), "abc");
    EXPECT_TRUE(gui.get<TextArea>("Score")->isReadOnly());
    EXPECT_EQ(gui.get<TextArea>("Score")->getRenderer()->getTextColor(), Color(16, 32, 48));
    EXPECT_EQ(gui.get<TextArea>("Lines")->getText(), "one\ntwo");
}

TEST(GuiLoad, TextSizesBeyondAnyScreenAreBoundedWithANote)
{
    // SFML cannot draw glyphs of these sizes: the first draw would exhaust the memory or abort.
    Gui gui;
    OutputCapture err;
    ASSERT_TRUE(gui.loadWidgetsFromString("Label.Huge { Text = \"W\"; TextSize = 100000; }\n"
                                          "Button.Largest { Text = \"W\"; TextSize = 2147483647; }\n"
                                          "ListBox.Big { Items = [W]; TextSize = 20000; }\n"
                                          "TextArea.Bound { Text = \"W\"; TextSize = 500; }\n"
                                          "Label.Beyond { Text = \"W\"; TextSize = 99999999999; }\n"));
    EXPECT_EQ(gui.get<Label>("Huge")->getTextSize(), 500u);
    EXPECT_EQ(gui.get<Button>("Largest")->getTextSize(), 500u);
    EXPECT_EQ(gui.get<ListBox>("Big")->getTextSize(), 500u);
    EXPECT_EQ(gui.get<TextArea>("Bound")->getTextSize(), 500u);
    // 99999999999 does not fit in an int, so it is read as no number and the text size is 0, with
    // no note.
    EXPECT_EQ(gui.get<Label>("Beyond")->getTextSize(), 0u) << "a number beyond int is no number";
    EXPECT_NE(err.text().find("\"(text)\", line 1: text size 100000 is too large; 500 is used."),
              std::string::npos)
        << err.text();
    EXPECT_NE(err.text().find("line 2: text size 2147483647 is too large"), std::string::npos) << err.text();
    EXPECT_EQ(err.text().find("line 4"), std::string::npos) << err.text();
}

TEST(GuiLoad, InertTypesKeepWhatEveryWidgetHas)
{
    Gui gui;
    // For types loaded as inert widgets, unknown renderer keys such as WhateverTheyHave are
    // accepted, unlike on a Button. The common keys still apply, and children of an inert
    // container are still built and found by name.
    ASSERT_TRUE(
        gui.loadWidgetsFromString("ListView.Name { Position = (5, 6); Size = (100, 20); UserData = \"4\";\n"
                                  "  Renderer { CaretColor = red; WhateverTheyHave = 1; } }\n"
                                  "ChildWindow.Window { Visible = false;\n"
                                  "  Renderer { TitleBarColor = white; }\n"
                                  "  Button.Inside { Size = (10, 10); }\n"
                                  "}\n"));
    const auto name = gui.get("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getWidgetType(), "ListView");
    EXPECT_EQ(name->getPosition(), sf::Vector2f(5, 6));
    EXPECT_EQ(name->getUserData(), "4");
    EXPECT_FALSE(gui.get("Window")->isVisible());
    EXPECT_NE(gui.get<Button>("Inside"), nullptr);
}
