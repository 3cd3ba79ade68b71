// Tests that draw or measure text; they need a display and are skipped without one.
#include "GuiTestSupport.h"
#include "gui/Button.h"
#include "gui/DefaultFont.h"
#include "gui/EditBox.h"
#include "gui/Gui.h"
#include "gui/Label.h"
#include "gui/Picture.h"
#include "gui/TextArea.h"
#include "support/WindowEvents.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Clipboard.hpp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

using namespace kestrel::gui;
using namespace kestrel::gui::test;
using namespace kestrel::test;

namespace
{

// Compares red, green and blue within the tolerance each and ignores alpha; the default of 3
// absorbs small differences in drawn colours.
bool near(sf::Color actual, sf::Color expected, int tolerance = 3)
{
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

// Used only in failure messages; alpha is left out, matching what near compares.
std::string describe(sf::Color color)
{
    return "(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " + std::to_string(color.b) +
           ")";
}

// Counts matching pixels in [left, left + width) by [top, top + height); the area must lie inside
// the image. Capture-less lambdas convert to the function pointer, which is why the tests pass
// them here.
int countPixels(const sf::Image& image, sf::IntRect area, bool (*match)(sf::Color))
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
    {
        for (int x = area.left; x < area.left + area.width; ++x)
        {
            count += match(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))) ? 1 : 0;
        }
    }
    return count;
}

// The dark grey clear colour is what the tests read as "nothing drawn". display() must run before
// copyToImage so the copy holds the finished frame.
sf::Image render(Gui& gui, sf::RenderTexture& texture)
{
    texture.clear(sf::Color(40, 40, 40));
    gui.draw();
    texture.display();
    return texture.getTexture().copyToImage();
}

} // namespace

TEST(GuiDisplay, EveryWidgetTypeOnOneScreen)
{
    KESTREL_REQUIRE_DISPLAY();
    sf::RenderTexture texture;
    ASSERT_TRUE(texture.create(760, 520));
    Gui gui(texture);
    // Loading must write nothing to the captured output, so a fixture property the loader does not
    // accept fails the test here.
    OutputCapture err;
    ASSERT_TRUE(gui.loadWidgetsFromFile(fixture("all_widgets.txt")));
    EXPECT_EQ(err.text(), "");

    sf::Image shot = render(gui, texture);
    // The screenshot goes to the googletest temporary folder and its path is printed, so the drawn
    // screen can be inspected by hand.
    const std::string path = ::testing::TempDir() + "gui_all_widgets.png";
    ASSERT_TRUE(shot.saveToFile(path));
    std::cout << "screenshot: " << path << std::endl;

    // The card's content starts at (40, 40) + border 2 + padding 10.
    const sf::Color start = shot.getPixel(52 + 8, 112 + 25);
    EXPECT_TRUE(near(start, sf::Color(0x2E, 0x34, 0x40))) << describe(start);
    const sf::Color disabled = shot.getPixel(52 + 170 + 4, 52 + 130 + 4);
    EXPECT_TRUE(near(disabled, sf::Color(230, 230, 230))) << describe(disabled);
    // Both samples share x and lie 30 px apart, one in the selected row and one in another, so the
    // selection colour is told apart from the plain row colour.
    const sf::Color selectedRow = shot.getPixel(422, 40 + 1 + 30 + 15);
    EXPECT_TRUE(near(selectedRow, sf::Color(0, 110, 255))) << describe(selectedRow);
    const sf::Color otherRow = shot.getPixel(422, 40 + 1 + 15);
    EXPECT_TRUE(near(otherRow, sf::Color(245, 245, 245))) << describe(otherRow);

    // The title is drawn, in dark text, on the light card.
    const int darkTitlePixels =
        countPixels(shot, {52, 52, 200, 40}, [](sf::Color c) { return c.r < 100 && c.g < 100 && c.b < 100; });
    // More than 100 dark pixels in a 200 by 40 area from the card's content origin show that the
    // title text was drawn there.
    EXPECT_GT(darkTitlePixels, 100);
    // The text area does not fit its text, so a thumb shows in its scrollbar's column.
    const int thumbPixels = countPixels(shot, {720 - 1 - 14, 221, 14, 118},
                                        [](sf::Color c) { return c.r >= 190 && c.r <= 230 && c.r == c.b; });
    // The column is 14 px wide ending just inside a 1 px border at x = 720; the predicate accepts
    // greys with red equal to blue between 190 and 230.
    EXPECT_GT(thumbPixels, 50);
    // The edit box: its default background right of its text, its dark text at the left.
    const sf::Color field = shot.getPixel(700, 370);
    EXPECT_TRUE(near(field, sf::Color(245, 245, 245))) << describe(field);
    const int addressPixels = countPixels(shot, {428, 358, 150, 24},
                                          [](sf::Color c) { return c.r < 120 && c.g < 120 && c.b < 120; });
    // At least 60 dark pixels in the left part of the edit box show its text is drawn there.
    EXPECT_GT(addressPixels, 60);

    // Hovering the start button gives it its hover colour.
    gui.handleEvent(mouseMoveEvent(52 + 8, 112 + 25));
    // The move event alone changes the button's state; the test draws again to see the new colour.
    shot = render(gui, texture);
    const sf::Color hovered = shot.getPixel(52 + 8, 112 + 25);
    EXPECT_TRUE(near(hovered, sf::Color(0x3B, 0x42, 0x52))) << describe(hovered);
}

TEST(GuiDisplay, DrawingLeavesTheTargetsViewAsItWas)
{
    KESTREL_REQUIRE_DISPLAY();
    sf::RenderTexture texture;
    ASSERT_TRUE(texture.create(200, 100));
    Gui gui(texture);
    ASSERT_TRUE(gui.loadWidgetsFromString("Panel.P { Position = (10, 10); Size = (20, 20); "
                                          "Renderer { BackgroundColor = red; } }"));
    // The camera looks far from the origin, so a panel drawn through it would not land at (15,
    // 15).
    const sf::View camera(sf::FloatRect(3000, 4000, 50, 50));
    texture.setView(camera);
    const sf::Image shot = render(gui, texture);
    // After the GUI has drawn, the target's own view must be back as the test set it.
    EXPECT_EQ(texture.getView().getCenter(), camera.getCenter());
    EXPECT_EQ(texture.getView().getSize(), camera.getSize());
    EXPECT_EQ(shot.getPixel(15, 15), sf::Color::Red)
        << "the GUI draws in window pixels, not through the camera";
}

TEST(GuiDisplay, AScaledViewShowsTheWholeFormInItsViewportAndKeepsClicksOnTheirWidgets)
{
    KESTREL_REQUIRE_DISPLAY();
    sf::RenderTexture texture;
    ASSERT_TRUE(texture.create(400, 400));
    Gui gui(texture);
    // A 200 x 100 form shown twice as large in the middle band of a square target.
    sf::View view(sf::FloatRect(0, 0, 200, 100));
    view.setViewport(sf::FloatRect(0.f, 0.25f, 1.f, 0.5f));
    gui.setView(view);
    ASSERT_TRUE(gui.loadWidgetsFromString(
        "Panel.Red { Position = (10, 10); Size = (20, 20); Renderer { BackgroundColor = red; } }"
        "Panel.Box { Position = (100, 50); Size = (40, 20); Renderer { BackgroundColor = blue; }"
        "  Panel.Spill { Size = (80, 80); Renderer { BackgroundColor = green; } } }"
        "Button.Go { Position = (150, 10); Size = (40, 20); Text = \"\"; }"));
    // getSize reports the view's size, not the 400 by 400 target.
    EXPECT_EQ(gui.getSize(), sf::Vector2f(200, 100));
    int presses = 0;
    gui.get<Button>("Go")->onPress([&presses] { ++presses; });

    const sf::Image shot = render(gui, texture);
    EXPECT_EQ(shot.getPixel(40, 140), sf::Color::Red);
    EXPECT_NE(shot.getPixel(15, 15), sf::Color::Red) << "the form is not drawn in target pixels";
    // Spill is 80 by 80 but only the part inside its 40 by 20 parent shows: (220, 210) is inside
    // Box, (220, 250) is below it.
    EXPECT_EQ(shot.getPixel(220, 210), sf::Color::Green);
    EXPECT_NE(shot.getPixel(220, 250), sf::Color::Green)
        << "a child is clipped to its panel in the scaled view";
    // (200, 50) is in the band above the viewport, which must keep the clear colour.
    EXPECT_EQ(shot.getPixel(200, 50), sf::Color(40, 40, 40)) << "nothing is drawn in the bars";

    // Moves the mouse first so the widget under it is known, then presses and releases the left
    // button at the same spot.
    const auto click = [&gui](int x, int y)
    {
        gui.handleEvent(mouseMoveEvent(x, y));
        for (const auto type : {sf::Event::MouseButtonPressed, sf::Event::MouseButtonReleased})
        {
            sf::Event event;
            event.type = type;
            event.mouseButton = {sf::Mouse::Left, x, y};
            gui.handleEvent(event);
        }
    };
    // (170, 20) would hit the button in form units, but in target pixels it maps to form (85,
    // -40), outside every widget.
    click(170, 20);
    EXPECT_EQ(presses, 0) << "the button's form position is not where it shows";
    click(340, 140);
    EXPECT_EQ(presses, 1);
}

TEST(GuiDisplay, PicturesDrawTheSamePixelsAsASmoothedTextureWhereverTheyLand)
{
    KESTREL_REQUIRE_DISPLAY();
    // Noise in colour and alpha: any sampling that strays from the texel centres shows.
    sf::Image noise;
    noise.create(37, 23);
    std::mt19937 random(7);
    for (unsigned y = 0; y < 23; ++y)
    {
        for (unsigned x = 0; x < 37; ++x)
        {
            const auto channel = [&random]
            {
                return static_cast<sf::Uint8>(random() % 256);
            };
            noise.setPixel(x, y, sf::Color(channel(), channel(), channel(), channel()));
        }
    }
    ScratchFolder folder;
    // The picture is loaded from the saved file, while the reference texture is built from the
    // same image in memory with smoothing turned on.
    const std::string path = (folder.path() / "noise.png").string();
    ASSERT_TRUE(noise.saveToFile(path));
    sf::Texture smoothed;
    ASSERT_TRUE(smoothed.loadFromImage(noise));
    smoothed.setSmooth(true);

    struct Placement
    {
        const char* name;
        sf::Vector2f position;
        sf::Vector2f size;
        float viewScale;
    };
    const Placement placements[] = {
        {"whole pixels, own size", {13, 7}, {37, 23}, 1.f},
        {"half a pixel off", {13.5f, 7}, {37, 23}, 1.f},
        {"stretched", {13, 7}, {55.5f, 23}, 1.f},
        {"whole pixels in a view shown twice as large", {13, 7}, {37, 23}, 2.f},
    };
    for (const Placement& placement : placements)
    {
        SCOPED_TRACE(placement.name);
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(160, 100));
        // The view size is the target size divided by the scale, so a scale of 2 gives an 80 by 50
        // view stretched over 160 by 100 pixels.
        const sf::View view(sf::FloatRect(0, 0, 160 / placement.viewScale, 100 / placement.viewScale));

        Gui gui(target);
        gui.setView(view);
        const auto picture = Picture::create(path);
        ASSERT_NE(picture, nullptr);
        picture->setPosition(placement.position);
        picture->setSize(placement.size);
        gui.add(picture);
        const sf::Image drawn = render(gui, target);

        // The reference is a quad over the same rectangle with texture coordinates spanning the
        // whole 37 by 23 image; the picture must match it pixel for pixel, with no tolerance.
        sf::VertexArray quad(sf::Quads, 4);
        const sf::Vector2f corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (std::size_t i = 0; i < 4; ++i)
        {
            quad[i].position = {placement.position.x + corners[i].x * placement.size.x,
                                placement.position.y + corners[i].y * placement.size.y};
            quad[i].texCoords = {corners[i].x * 37, corners[i].y * 23};
        }
        // The GUI leaves the target's view as it found it, so the reference needs the same view
        // set on the target directly.
        target.setView(view);
        // Same clear colour as render, since the noise's alpha blends with whatever lies below.
        target.clear(sf::Color(40, 40, 40));
        target.draw(quad, &smoothed);
        target.display();
        const sf::Image expected = target.getTexture().copyToImage();

        int different = 0;
        for (unsigned y = 0; y < 100; ++y)
        {
            for (unsigned x = 0; x < 160; ++x)
            {
                different += drawn.getPixel(x, y) != expected.getPixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(different, 0);
    }
}

TEST(GuiDisplay, ButtonsAndLabelsSizeThemselvesToTheirText)
{
    KESTREL_REQUIRE_DISPLAY();
    ASSERT_NE(DefaultFont::get(), nullptr)
        << "the default font " << DefaultFont::getFile() << " is installed";

    const auto shortButton = Button::create("Go");
    const auto longButton = Button::create("Go somewhere far away");
    // A much longer text must make the button more than 50 px wider while a single line keeps the
    // height equal.
    EXPECT_GT(longButton->getSize().x, shortButton->getSize().x + 50);
    EXPECT_EQ(longButton->getSize().y, shortButton->getSize().y);
    // An explicit size replaces the size taken from the text.
    longButton->setSize(50, 20);
    EXPECT_EQ(longButton->getSize(), sf::Vector2f(50, 20));

    const auto label = Label::create("Hi");
    const float small = label->getSize().x;
    label->setText("Hello there");
    EXPECT_GT(label->getSize().x, small);
    label->setText("one\ntwo\nthree");
    // Three lines must make the label taller than 3 × 13 = 39 px.
    EXPECT_GT(label->getSize().y, 3 * 13);
}

TEST(GuiDisplay, TextAreasWrapAtTheirWidthAndScroll)
{
    KESTREL_REQUIRE_DISPLAY();
    const auto area = TextArea::create();
    area->setSize(120, 60);
    area->setText("one two three four five six seven eight nine ten eleven twelve");
    const std::vector<std::string> lines = area->getLines();
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    // Joining the wrapped lines with single spaces must give back the original text, so wrapping
    // only replaced spaces with breaks and dropped no word.
    for (const std::string& line : lines)
    {
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, area->getText()) << "wrapping only breaks at spaces here";

    // A value far beyond the end must still leave a positive scroll position when the text is
    // taller than the area.
    area->setScrollbarValue(1000);
    EXPECT_GT(area->getScrollbarValue(), 0) << "text taller than the area scrolls";

    // New text that fits resets the scroll position to 0, and '\n' alone decides the two lines.
    area->setText("a\nb");
    EXPECT_EQ(area->getLines(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(area->getScrollbarValue(), 0);
}

TEST(GuiDisplay, EffectsRunOnTimeMeasuredBetweenDrawsWhileTheWindowHasFocus)
{
    KESTREL_REQUIRE_DISPLAY();
    sf::RenderTexture texture;
    ASSERT_TRUE(texture.create(400, 300));
    Gui gui(texture);
    ASSERT_TRUE(gui.loadWidgetsFromString("Panel.W { Position = (10, 100); Size = (20, 20); }"));
    const auto widget = gui.get("W");
    // Over 100 s the widget starts at the target's bottom, y = 300, and moves towards its own y =
    // 100.
    widget->showWithEffect(ShowEffectType::SlideFromBottom, sf::seconds(100));

    gui.draw();
    EXPECT_EQ(widget->getPosition().y, 300) << "the first draw only starts the clock";

    sf::Event event;
    // While focus is lost, draws do not advance the effect's clock.
    event.type = sf::Event::LostFocus;
    gui.handleEvent(event);
    sf::sleep(sf::milliseconds(20));
    gui.draw();
    EXPECT_EQ(widget->getPosition().y, 300) << "no time passes while the window is in the background";

    event.type = sf::Event::GainedFocus;
    gui.handleEvent(event);
    sf::sleep(sf::milliseconds(20));
    gui.draw();
    // 20 ms out of 100 s moves the widget only a little, so it must lie strictly between 300 and
    // 100.
    EXPECT_LT(widget->getPosition().y, 300);
    EXPECT_GT(widget->getPosition().y, 100);
}

namespace
{

sf::Event lostFocus()
{
    sf::Event event;
    event.type = sf::Event::LostFocus;
    return event;
}

// Press and release at the same spot without a move event first, unlike the click lambda above.
void leftClick(Gui& gui, int x, int y)
{
    gui.handleEvent(mouseButtonEvent(sf::Event::MouseButtonPressed, x, y));
    gui.handleEvent(mouseButtonEvent(sf::Event::MouseButtonReleased, x, y));
}

// The columns of a row where the caret's colour is, inside [from, to).
std::vector<int> caretColumns(const sf::Image& shot, int y, int from, int to)
{
    // Requires exact white, which only the caret uses in EditBoxPicture; edge pixels blended with
    // other colours do not count.
    std::vector<int> columns;
    for (int x = from; x < to; ++x)
    {
        if (shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) == sf::Color::White)
        {
            columns.push_back(x);
        }
    }
    return columns;
}

// A box at (20, 20), 3 px borders and 5 px padding at the sides, so its text starts at x = 28; a
// white caret 2 px wide; time only moves on through updateTime.
struct EditBoxPicture
{
    // The lost-focus event stops draws from advancing time, so the blink only moves through
    // updateTime. The width becomes text such as "200.000000", and keys is put into the EditBox
    // section before its Renderer.
    explicit EditBoxPicture(float width, const std::string& keys = "")
    {
        // A constructor cannot ASSERT, so the results go into created and loaded and the tests
        // check them.
        created = texture.create(320, 80);
        gui.setTarget(texture);
        gui.handleEvent(lostFocus());
        loaded = gui.loadWidgetsFromString(
            "EditBox.Box { Position = (20, 20); Size = (" + std::to_string(width) + ", 30); TextSize = 16; " +
            keys +
            " Renderer { BackgroundColor = rgb(0, 0, 200); BackgroundColorFocused = rgb(0, 200, 0);"
            " BorderColor = red; Borders = (3); Padding = (5, 0, 5, 0); CaretColor = white; CaretWidth = 2;"
            " TextColor = yellow; } }");
        box = gui.get<EditBox>("Box");
    }

    // Members are built in declaration order and destroyed in reverse, so the texture outlives the
    // Gui that draws into it.
    sf::RenderTexture texture;
    bool created = false;
    Gui gui;
    bool loaded = false;
    EditBox::Ptr box;
};

} // namespace

TEST(GuiDisplay, EditBoxesDrawTheirFrameAndABlinkingCaretWhileFocused)
{
    KESTREL_REQUIRE_DISPLAY();
    EditBoxPicture picture(200);
    ASSERT_TRUE(picture.created && picture.loaded && picture.box);
    Gui& gui = picture.gui;

    sf::Image shot = render(gui, picture.texture);
    // x = 21 lies inside the 3 px red border, which runs from 20 to 22.
    EXPECT_EQ(shot.getPixel(21, 35), sf::Color::Red) << describe(shot.getPixel(21, 35));
    EXPECT_EQ(shot.getPixel(120, 35), sf::Color(0, 0, 200));
    EXPECT_EQ(caretColumns(shot, 35, 20, 220), std::vector<int>{}) << "no caret without the focus";

    leftClick(gui, 120, 35);
    shot = render(gui, picture.texture);
    EXPECT_EQ(shot.getPixel(120, 35), sf::Color(0, 200, 0)) << "the focused background";
    // The caret is 2 px wide at the text's start, x = 28 and 29.
    EXPECT_EQ(caretColumns(shot, 35, 20, 220), (std::vector<int>{28, 29}));

    // 500 ms hides the caret and 500 ms more shows it again.
    gui.updateTime(sf::milliseconds(500));
    shot = render(gui, picture.texture);
    EXPECT_EQ(caretColumns(shot, 35, 20, 220), std::vector<int>{}) << "the blink's hidden half";
    gui.updateTime(sf::milliseconds(500));
    shot = render(gui, picture.texture);
    EXPECT_EQ(caretColumns(shot, 35, 20, 220), (std::vector<int>{28, 29}));

    for (const char c : std::string("WWW"))
    {
        gui.handleEvent(textEvent(static_cast<sf::Uint32>(c)));
    }
    shot = render(gui, picture.texture);
    // Yellow pixels inside the borders, x 23 to 216 and y 23 to 46, show the typed text.
    const int yellowPixels =
        countPixels(shot, {23, 23, 194, 24}, [](sf::Color c) { return c.r > 200 && c.g > 200 && c.b < 60; });
    EXPECT_GT(yellowPixels, 40) << "the typed text is drawn";
    const std::vector<int> caret = caretColumns(shot, 35, 20, 220);
    ASSERT_EQ(caret.size(), 2u);
    EXPECT_GT(caret.front(), 28 + 30) << "the caret follows the text";
}

TEST(GuiDisplay, EditBoxesScrollLongTextToKeepTheCaretInside)
{
    KESTREL_REQUIRE_DISPLAY();
    EditBoxPicture picture(90);
    ASSERT_TRUE(picture.created && picture.loaded && picture.box);
    Gui& gui = picture.gui;
    picture.box->setFocused(true);
    for (const char c : std::string("192.168.100.200:47001"))
    {
        gui.handleEvent(textEvent(static_cast<sf::Uint32>(c)));
    }

    // The text area runs from x = 28 to x = 102 (box 20 to 110, borders and padding 8 each side).
    sf::Image shot = render(gui, picture.texture);
    std::vector<int> caret = caretColumns(shot, 35, 0, 320);
    // The 2 px caret ends at 102, the text area's right edge, so the text has scrolled left to
    // keep it inside.
    EXPECT_EQ(caret, (std::vector<int>{100, 101})) << "at the right end of the text area";
    // Everything right of the box, from x = 111, must keep the clear colour.
    const int outside =
        countPixels(shot, {111, 20, 209, 30}, [](sf::Color c) { return c != sf::Color(40, 40, 40); });
    EXPECT_EQ(outside, 0) << "the text is cut off at the box";
    // x = 109 lies in the right border, 107 to 109, so the text is not drawn over it.
    EXPECT_EQ(shot.getPixel(109, 35), sf::Color::Red) << "nor drawn over the border";

    // Home and End move the caret between the text area's two ends, scrolling the text with it.
    gui.handleEvent(keyEvent(sf::Keyboard::Home));
    shot = render(gui, picture.texture);
    EXPECT_EQ(caretColumns(shot, 35, 0, 320), (std::vector<int>{28, 29}));
    gui.handleEvent(keyEvent(sf::Keyboard::End));
    shot = render(gui, picture.texture);
    EXPECT_EQ(caretColumns(shot, 35, 0, 320), (std::vector<int>{100, 101}));
}

TEST(GuiDisplay, AnEditBoxsHintTooLongForItIsCutOff)
{
    KESTREL_REQUIRE_DISPLAY();
    EditBoxPicture picture(90, "DefaultText = \"the address of the host and its port\"; Alignment = Right;");
    ASSERT_TRUE(picture.created && picture.loaded && picture.box);
    const sf::Image shot = render(picture.gui, picture.texture);
    // Grey pixels inside the 74 px text area show the hint, and the check after it finds nothing
    // right of the box.
    const int greyPixels = countPixels(shot, {28, 23, 74, 24},
                                       [](sf::Color c) { return c.r > 100 && c.r == c.g && c.g == c.b; });
    EXPECT_GT(greyPixels, 40) << "the hint shows";
    const int outside =
        countPixels(shot, {111, 20, 209, 30}, [](sf::Color c) { return c != sf::Color(40, 40, 40); });
    EXPECT_EQ(outside, 0);
}

TEST(GuiDisplay, EditBoxesAlignTextThatFits)
{
    KESTREL_REQUIRE_DISPLAY();
    EditBoxPicture picture(200, "Text = \"ab\"; Alignment = Right;");
    ASSERT_TRUE(picture.created && picture.loaded && picture.box);
    // The caret is only drawn while focused.
    picture.box->setFocused(true);
    const sf::Image shot = render(picture.gui, picture.texture);
    // Box 20 to 220, text area 28 to 212: the caret after the text touches its right edge.
    EXPECT_EQ(caretColumns(shot, 35, 0, 320), (std::vector<int>{210, 211}));
}

TEST(GuiDisplay, AClickPutsTheEditBoxCaretAtTheNearestCharacter)
{
    KESTREL_REQUIRE_DISPLAY();
    EditBoxPicture picture(200, "Text = \"abcdef\";");
    ASSERT_TRUE(picture.created && picture.loaded && picture.box);
    render(picture.gui, picture.texture);

    const auto font = DefaultFont::get();
    ASSERT_NE(font, nullptr);
    // Measures with the same font and size 16 that the box uses; adding the text start 28 gives
    // the x of the boundary between 'c' and 'd'.
    const sf::Text text("abcdef", *font, 16);
    const int textLeft = 28;
    const int third = textLeft + static_cast<int>(text.findCharacterPos(3).x);
    // A click 1 px on either side of that boundary must give position 3, the nearest one.
    leftClick(picture.gui, third + 1, 35);
    EXPECT_EQ(picture.box->getCaretPosition(), 3u);
    leftClick(picture.gui, third - 1, 35);
    EXPECT_EQ(picture.box->getCaretPosition(), 3u);
    // A click past the end of the text gives 6, the text's length; one in the left border gives 0.
    leftClick(picture.gui, 200, 35);
    EXPECT_EQ(picture.box->getCaretPosition(), 6u);
    leftClick(picture.gui, 22, 35);
    EXPECT_EQ(picture.box->getCaretPosition(), 0u);
}

TEST(GuiDisplay, CtrlVPastesTheClipboardsPrintableCharactersIntoTheEditBox)
{
    KESTREL_REQUIRE_DISPLAY();
    EditBoxPicture picture(200, "Text = \"[]\"; MaximumCharacters = 14;");
    ASSERT_TRUE(picture.created && picture.loaded && picture.box);
    picture.box->setFocused(true);
    picture.box->setCaretPosition(1);
    sf::Clipboard::setString("10.0.0.7:47001\n");
    // handleEvent returns true because the box used the key.
    EXPECT_TRUE(picture.gui.handleEvent(keyEvent(sf::Keyboard::V, false, true)));
    EXPECT_EQ(picture.box->getText(), "[10.0.0.7:470]") << "cut at the maximum, line break dropped";
    // The caret sits after the pasted text: 1 + 12 = 13.
    EXPECT_EQ(picture.box->getCaretPosition(), 13u);
}
