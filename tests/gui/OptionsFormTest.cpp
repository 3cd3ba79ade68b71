// The options screen fixture: sliders, check boxes and combo boxes read from a form, and (with a
// display) their default look in pixels.
#include "GuiTestSupport.h"
#include "gui/CheckBox.h"
#include "gui/ComboBox.h"
#include "gui/Gui.h"
#include "gui/Slider.h"
#include "gui/detail/InertWidget.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace kestrel::gui;
using kestrel::gui::test::fixture;
using kestrel::gui::test::OutputCapture;

TEST(GuiLoad, AFormWithSlidersCheckBoxesAndComboBoxesBuildsWorkingOnes)
{
    Gui gui;
    OutputCapture err;
    ASSERT_TRUE(gui.loadWidgetsFromFile(fixture("options_form.txt")));
    EXPECT_EQ(err.text(), "");
    for (const auto& widget : gui.getWidgets())
    {
        // None of the loaded widgets is an InertWidget, and nothing was written to the error
        // stream.
        EXPECT_EQ(std::dynamic_pointer_cast<InertWidget>(widget), nullptr) << widget->getWidgetName();
    }

    const auto sensitivity = gui.get<Slider>("Sensitivity");
    ASSERT_NE(sensitivity, nullptr);
    EXPECT_EQ(sensitivity->getMinimum(), 1);
    EXPECT_EQ(sensitivity->getMaximum(), 100);
    EXPECT_EQ(sensitivity->getValue(), 51) << "50 is no step from 1";
    EXPECT_EQ(sensitivity->getRenderer()->borderColorHover, Color::Black);
    const auto brightness = gui.get<Slider>("Brightness");
    EXPECT_TRUE(brightness->getVerticalScroll());
    EXPECT_FLOAT_EQ(brightness->getValue(), 0.7f);

    EXPECT_TRUE(gui.get<CheckBox>("Music")->isChecked());
    EXPECT_FALSE(gui.get<CheckBox>("Shake")->isTextClickable());
    EXPECT_EQ(gui.get<CheckBox>("Fullscreen")->getText(), "Fullscreen");

    const auto quality = gui.get<ComboBox>("Quality");
    EXPECT_EQ(quality->getSelectedItem(), "Medium");
    EXPECT_EQ(quality->getSelectedItemId(), "medium");
    const auto resolution = gui.get<ComboBox>("Resolution");
    EXPECT_EQ(resolution->getItems(), (std::vector<std::string>{"1920 x 1080", "1280 x 720"}));
    // -1 means no item is selected.
    EXPECT_EQ(resolution->getSelectedItemIndex(), -1);
    EXPECT_EQ(resolution->getListRenderer()->selectedBackgroundColorHover, Color(30, 150, 255));
}

namespace
{

// The options form drawn on a 640 x 360 target over a dark grey.
class GuiDisplayOptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KESTREL_REQUIRE_DISPLAY();
        // A fatal assertion in SetUp stops the test before its body runs.
        ASSERT_TRUE(m_texture.create(640, 360));
        m_gui.setTarget(m_texture);
        ASSERT_TRUE(m_gui.loadWidgetsFromFile(fixture("options_form.txt")));
        redraw();
    }

    void redraw()
    {
        // Untouched pixels keep this grey, which the slider test reads above the track.
        m_texture.clear(sf::Color(40, 40, 40));
        m_gui.draw();
        m_texture.display();
        // Copied to a CPU image so pixelIs and darkPixels read the latest frame; each change must
        // be followed by redraw.
        m_shot = m_texture.getTexture().copyToImage();
    }

    // Whether the pixel is within a few steps of the colour on every channel.
    ::testing::AssertionResult pixelIs(unsigned x, unsigned y, sf::Color expected) const
    {
        const sf::Color actual = m_shot.getPixel(x, y);
        // Each channel may differ by up to 3 and alpha is ignored, so 247, 243, 245 still counts
        // as Light.
        if (std::abs(actual.r - expected.r) <= 3 && std::abs(actual.g - expected.g) <= 3 &&
            std::abs(actual.b - expected.b) <= 3)
        {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(actual.r)
                                             << ", " << int(actual.g) << ", " << int(actual.b);
    }

    // Pixels of a rectangle darker than 128 on every channel.
    int darkPixels(sf::IntRect area) const
    {
        int count = 0;
        for (int y = area.top; y < area.top + area.height; ++y)
            for (int x = area.left; x < area.left + area.width; ++x)
            {
                const sf::Color c = m_shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                // A pixel counts only when all three channels are below 128.
                count += c.r < 128 && c.g < 128 && c.b < 128 ? 1 : 0;
            }
        return count;
    }

    void click(int x, int y)
    {
        sf::Event event;
        // The move comes first so the widget under the mouse is known, then a press and a release
        // at the same point.
        event.type = sf::Event::MouseMoved;
        event.mouseMove = {x, y};
        m_gui.handleEvent(event);
        for (const auto type : {sf::Event::MouseButtonPressed, sf::Event::MouseButtonReleased})
        {
            event.type = type;
            event.mouseButton = {sf::Mouse::Left, x, y};
            m_gui.handleEvent(event);
        }
    }

    sf::RenderTexture m_texture;
    Gui m_gui;
    sf::Image m_shot;
};

// The default fill and border colours the tests expect.
const sf::Color Light(245, 245, 245);
const sf::Color Dark(60, 60, 60);

} // namespace

TEST_F(GuiDisplayOptions, SlidersShowTheirTrackAndTheThumbAtTheValue)
{
    // The volume slider at (20, 20), 200 x 16, at 5 of 10: the thumb, 8 px long, is centred at x 120.
    EXPECT_TRUE(pixelIs(60, 28, Light));
    EXPECT_TRUE(pixelIs(60, 20, Dark)) << "the track's border";
    // The thumb is centred at 20 + 100 = 120 and 8 px long, so it spans x 116 to 123.
    EXPECT_TRUE(pixelIs(116, 28, Dark)) << "the thumb's left border";
    EXPECT_TRUE(pixelIs(123, 28, Dark)) << "the thumb's right border";
    // y 17 is above the track's top at 20, while the same height at x 60 is background.
    EXPECT_TRUE(pixelIs(120, 17, Light)) << "the thumb sticks out above the track";
    EXPECT_TRUE(pixelIs(60, 17, sf::Color(40, 40, 40)));

    // Under the mouse the track and the thumb light up.
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove = {60, 28};
    // Only a move, no click, so only the hover colours change.
    m_gui.handleEvent(event);
    redraw();
    EXPECT_TRUE(pixelIs(60, 28, sf::Color::White));
    EXPECT_TRUE(pixelIs(60, 20, sf::Color::Black));
}

TEST_F(GuiDisplayOptions, CheckBoxesShowATickWhenCheckedAndTheirText)
{
    // "Music" at (20, 60) is checked: a dark tick across the box's middle; "Screen shake" below is not.
    EXPECT_GT(darkPixels({23, 63, 18, 18}), 25);
    // Inside the box but off the tick, the fill is light.
    EXPECT_TRUE(pixelIs(22, 62, Light));
    EXPECT_EQ(darkPixels({23, 103, 18, 18}), 0);
    EXPECT_TRUE(pixelIs(20, 100, Dark)) << "the box's border";
    // The text begins past the 24 px box, at x 44.
    EXPECT_GT(darkPixels({20 + 24, 60, 60, 24}), 30) << "the text right of the box";
}

TEST_F(GuiDisplayOptions, ACheckBoxsTextTogglesItUnlessItIsNotClickable)
{
    const auto music = m_gui.get<CheckBox>("Music");
    const auto shake = m_gui.get<CheckBox>("Shake");
    // x 64 lies on Music's text, so the click unticks it.
    click(20 + 24 + 20, 72);
    EXPECT_FALSE(music->isChecked());
    // Shake's text is not clickable, so it stays unticked.
    click(20 + 24 + 20, 112);
    EXPECT_FALSE(shake->isChecked());
    // A click on the box itself ticks it.
    click(32, 112);
    EXPECT_TRUE(shake->isChecked());
    // x 444 lies past the text's end, so Music stays unticked.
    click(20 + 24 + 400, 72);
    EXPECT_FALSE(music->isChecked()) << "past the text's end";

    redraw();
    EXPECT_EQ(darkPixels({23, 63, 18, 18}), 0) << "Music's tick went";
    EXPECT_GT(darkPixels({23, 103, 18, 18}), 25);
}

TEST_F(GuiDisplayOptions, AComboBoxShowsItsItemAndArrowAndItsListOverWhatLiesBelow)
{
    // Quality at (20, 140), 150 x 24: the arrow's square fills the right 22 px inside the border.
    EXPECT_TRUE(pixelIs(140, 145, Light));
    EXPECT_TRUE(pixelIs(20, 150, sf::Color::Black)) << "the border";
    // The arrow square spans x 147 to 168.
    EXPECT_GT(darkPixels({20 + 149 - 22, 141, 22, 22}), 10) << "the arrow";
    EXPECT_GT(darkPixels({22, 141, 80, 22}), 20) << "\"Medium\"";
    EXPECT_TRUE(pixelIs(60, 200, sf::Color::Red)) << "the panel under where the list opens";

    // A click on the body opens the list.
    click(60, 150);
    ASSERT_TRUE(m_gui.get<ComboBox>("Quality")->isListOpen());
    redraw();
    // Three rows of 22 px in a 1 px border from y 164: the chosen one (the middle) highlighted.
    EXPECT_TRUE(pixelIs(150, 164 + 1 + 5, Light));
    EXPECT_TRUE(pixelIs(150, 164 + 1 + 22 + 5, sf::Color(0, 110, 255)));
    EXPECT_TRUE(pixelIs(150, 164 + 1 + 44 + 5, Light));
    EXPECT_TRUE(pixelIs(60, 164 + 70 + 5, sf::Color::Red)) << "below the list";
    EXPECT_GT(darkPixels({22, 165, 80, 22}), 20) << "\"Low\"";

    // The middle of the third row, 44 + 11 below the first, picks High and closes the list.
    click(60, 164 + 1 + 44 + 11);
    EXPECT_EQ(m_gui.get<ComboBox>("Quality")->getSelectedItem(), "High");
    redraw();
    EXPECT_TRUE(pixelIs(60, 200, sf::Color::Red)) << "the list closed";
}
