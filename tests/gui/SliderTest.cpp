/*
 * Exercises Slider through form text, its renderer keys, direct setters and events routed by a
 * Gui. Form cases load a Slider.S section and compare minimum, maximum, value and step after the
 * value is clamped into the range and snapped to steps counted from the minimum. The SliderInput
 * fixture places one slider in a Gui and collects each value the change signal reports, so mouse,
 * wheel and key tests can assert the exact sequence of changes. Keyboard cases start at 5 and
 * check a single press against orientation and inversion.
 */
#include "gui/Slider.h"

#include "WidgetTestSupport.h"
#include "gui/Gui.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace kestrel::gui;
using namespace kestrel::gui::test;

namespace
{

struct SliderKeysCase
{
    const char* name;
    const char* keys;
    float minimum;
    float maximum;
    float value;
    float step;
};

// gtest prints a failing parameter through this, showing the form text rather than raw bytes.
std::ostream& operator<<(std::ostream& out, const SliderKeysCase& c)
{
    return out << c.keys;
}

class SliderFormKeys : public ::testing::TestWithParam<SliderKeysCase>
{
};

} // namespace

TEST_P(SliderFormKeys, AreReadAndClamped)
{
    const SliderKeysCase& c = GetParam();
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString(std::string("Slider.S { ") + c.keys + " }"));
    const auto slider = gui.get<Slider>("S");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->getMinimum(), c.minimum);
    EXPECT_FLOAT_EQ(slider->getMaximum(), c.maximum);
    EXPECT_FLOAT_EQ(slider->getValue(), c.value);
    EXPECT_FLOAT_EQ(slider->getStep(), c.step);
}

// Step 2 gives 0, 2, 4, 6, so 4.9 (0.9 from 4, 1.1 from 6) becomes 4. With minimum 1 the steps are
// 1, 3, 5, so 4.2 becomes 5. Step 3 stops at 9, short of the maximum 10. A minimum above the
// maximum is pulled down to it. A step of zero, below zero or not a number means no snapping. NaN,
// infinity and 1e39, beyond float's range, leave the defaults. 1.04e38 with step 1e37 snaps to
// 1e38.
INSTANTIATE_TEST_SUITE_P(
    Slider, SliderFormKeys,
    ::testing::Values(
        SliderKeysCase{"Defaults", "", 0, 10, 0, 1},
        SliderKeysCase{"AllGiven", "Minimum = 2; Maximum = 8; Value = 5; Step = 0.5;", 2, 8, 5, 0.5f},
        SliderKeysCase{"ValueAboveTheMaximum", "Value = 50;", 0, 10, 10, 1},
        SliderKeysCase{"ValueBelowTheMinimum", "Minimum = 3; Value = -4;", 3, 10, 3, 1},
        SliderKeysCase{"ValueBetweenStepsTakesTheNearest", "Step = 2; Value = 4.9;", 0, 10, 4, 2},
        SliderKeysCase{"StepsCountFromTheMinimum", "Minimum = 1; Step = 2; Value = 4.2;", 1, 10, 5, 2},
        SliderKeysCase{"AMaximumOffTheStepsIsNotReached", "Step = 3; Value = 10;", 0, 10, 9, 3},
        SliderKeysCase{"AStepBeyondTheRangeLeavesTheMinimum", "Step = 100; Value = 7;", 0, 10, 0, 100},
        SliderKeysCase{"MinimumAboveMaximumMeetsIt", "Minimum = 8; Maximum = 5; Value = 7;", 5, 5, 5, 1},
        SliderKeysCase{"NoStepTakesAnyValue", "Step = 0; Value = 3.3;", 0, 10, 3.3f, 0},
        SliderKeysCase{"ANegativeStepIsNoStep", "Step = -2; Value = 3.3;", 0, 10, 3.3f, 0},
        SliderKeysCase{"AStepThatIsNoNumberIsNoStep", "Step = abc; Value = 3.3;", 0, 10, 3.3f, 0},
        SliderKeysCase{"NotANumberKeepsTheDefault", "Minimum = nan; Maximum = -inf; Value = nan;", 0, 10, 0,
                       1},
        SliderKeysCase{"NumbersBeyondFloatKeepTheDefault", "Maximum = 1e39; Value = 1e39;", 0, 10, 0, 1},
        SliderKeysCase{"TheWidestRange", "Minimum = -3e38; Maximum = 3e38; Value = 1e38;", -3e38f, 3e38f,
                       1e38f, 1},
        SliderKeysCase{"AHugeStep", "Maximum = 3e38; Step = 1e37; Value = 1.04e38;", 0, 3e38f, 1e38f, 1e37f},
        SliderKeysCase{"ATinyStepInAWideRange", "Maximum = 1e30; Step = 1e-30; Value = 5e29;", 0, 1e30f,
                       5e29f, 1e-30f}),
    [](const ::testing::TestParamInfo<SliderKeysCase>& info) { return info.param.name; });

// A size wider than tall makes the slider horizontal. VerticalScroll set against the shape swaps
// width and height, as Turned and Laid show. With no size the slider is 200 by 16 and horizontal.
TEST(Slider, OrientationFollowsTheShapeAndVerticalScrollTurnsIt)
{
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString("Slider.Lying { Size = (200, 16); }\n"
                                          "Slider.Turned { Size = (200, 16); VerticalScroll = true; }\n"
                                          "Slider.Standing { Size = (16, 200); }\n"
                                          "Slider.Laid { Size = (16, 200); VerticalScroll = false; }\n"
                                          "Slider.Default { }\n"));
    EXPECT_FALSE(gui.get<Slider>("Lying")->getVerticalScroll());
    EXPECT_TRUE(gui.get<Slider>("Turned")->getVerticalScroll());
    EXPECT_EQ(gui.get<Slider>("Turned")->getSize(), sf::Vector2f(16, 200));
    EXPECT_TRUE(gui.get<Slider>("Standing")->getVerticalScroll());
    EXPECT_EQ(gui.get<Slider>("Laid")->getSize(), sf::Vector2f(200, 16));
    EXPECT_EQ(gui.get<Slider>("Default")->getSize(), sf::Vector2f(200, 16));
}

// InvertedDirection and ChangeValueOnScroll sit on the widget, while Opacity inside the Renderer
// section ends up as the widget's opacity; Borders = (2) gives one value for all sides.
TEST(Slider, RendererKeys)
{
    Gui gui;
    ASSERT_TRUE(gui.loadWidgetsFromString(
        "Slider.S { InvertedDirection = true; ChangeValueOnScroll = false; Renderer {\n"
        "  Borders = (2); BorderColor = red; BorderColorHover = blue; TrackColor = #102030;\n"
        "  TrackColorHover = white; ThumbColor = green; ThumbColorHover = yellow; ThumbWithinTrack = true;\n"
        "  TextureTrack = None; TextureTrackHover = None; TextureThumb = None; TextureThumbHover = None;\n"
        "  Opacity = 0.5; } }"));
    const auto slider = gui.get<Slider>("S");
    EXPECT_TRUE(slider->getInvertedDirection());
    EXPECT_FALSE(slider->getChangeValueOnScroll());
    const SliderRenderer& look = *slider->getRenderer();
    EXPECT_EQ(look.borders.left, 2);
    EXPECT_EQ(look.borderColor, Color::Red);
    EXPECT_EQ(look.borderColorHover, Color::Blue);
    EXPECT_EQ(look.trackColor, Color(16, 32, 48));
    EXPECT_EQ(look.thumbColorHover, Color::Yellow);
    EXPECT_TRUE(look.thumbWithinTrack);
    EXPECT_FLOAT_EQ(slider->getOpacity(), 0.5f);

    // Only TrackColor is given here, so trackColorHover stays unset and borders fall back to 0;
    // the white hover colour and the border of 2 from the first load are not kept.
    ASSERT_TRUE(gui.loadWidgetsFromString("Slider.S { Renderer { TrackColor = red; } }"));
    EXPECT_FALSE(gui.get<Slider>("S")->getRenderer()->trackColorHover.isSet())
        << "a renderer section replaces the default look";
    EXPECT_EQ(gui.get<Slider>("S")->getRenderer()->borders.left, 0);
}

TEST(Slider, BadValuesOfKnownKeysFailTheLoad)
{
    // An unknown renderer key such as ThumbColorDown gets its own message, distinct from a bad
    // value for a known key; grey is refused as a colour name.
    expectRefused({
        {"Slider.S { VerticalScroll = maybe; }", "Failed to deserialize boolean from 'maybe'"},
        {"Slider.S { InvertedDirection = 2; }", "Failed to deserialize boolean from '2'"},
        {"Slider.S { Renderer { ThumbWithinTrack = yes please; } }",
         "Failed to deserialize boolean from 'yes please'"},
        {"Slider.S { Renderer { ThumbColorDown = red; } }",
         "Could not set property 'ThumbColorDown', widget of type 'Slider' does not have this property."},
        {"Slider.S { Renderer { TrackColor = grey; } }", "Failed to deserialize color 'grey'."},
    });
}

// NaN leaves the value at 4. Minimum 1 and step 0.5 keep 3 on a step, so neither fires. Step 1
// keeps 2 on the steps 1, 2, 3. With maximum 3 and minimum 2.5, the only step left is 2.5.
TEST(Slider, ValueChangeFiresOncePerChangeWhateverMadeIt)
{
    Slider slider;
    std::vector<float> values;
    slider.onValueChange([&values](float value) { values.push_back(value); });

    slider.setValue(4);
    slider.setValue(4);
    slider.setValue(4.2f); // the nearest step is 4 again
    slider.setValue(std::nanf(""));
    EXPECT_EQ(values, (std::vector<float>{4}));

    slider.setMaximum(3); // pulls the value down with it
    slider.setMinimum(1);
    slider.setStep(0.5f);
    slider.setValue(1.75f); // half way between the steps 1.5 and 2: the higher one
    slider.setStep(1);
    EXPECT_EQ(values, (std::vector<float>{4, 3, 2}));

    slider.setMinimum(2.5f); // the steps now run from 2.5: 2 goes to 2.5
    EXPECT_EQ(values, (std::vector<float>{4, 3, 2, 2.5f}));
}

namespace
{

// A slider from 0 to 10 in steps of 1, 200 px long at (100, 100): each step is 20 px, and the thumb
// (8 px long) is centred on the value's place.
struct SliderInput : ::testing::Test
{
    // Attaches the slider at (100, 100) under the name S in an 800 by 600 Gui and records each
    // value the change signal reports.
    SliderInput()
    {
        gui.setSize({800, 600});
        slider->setPosition(100, 100);
        gui.add(slider, "S");
        slider->onValueChange([this](float value) { values.push_back(value); });
    }

    void move(float x, float y) { gui.handleEvent(mouseAt(sf::Event::MouseMoved, x, y)); }
    // Sends a move to the same point first, so the press arrives with the mouse already over that
    // spot, then returns whether the Gui took the press.
    bool press(float x, float y)
    {
        move(x, y);
        return gui.handleEvent(mouseAt(sf::Event::MouseButtonPressed, x, y));
    }
    void release(float x, float y) { gui.handleEvent(mouseAt(sf::Event::MouseButtonReleased, x, y)); }
    bool key(sf::Keyboard::Key code) { return gui.handleEvent(keyPress(code)); }
    bool wheel(float delta) { return gui.handleEvent(wheelAt(delta, 150, 108)); }

    Gui gui;
    Slider::Ptr slider = Slider::create(0, 10);
    std::vector<float> values;
};

} // namespace

// 151 of the 200 px is 7.55 of the range; a click on the track also gives the slider focus.
TEST_F(SliderInput, AClickOnTheTrackMovesTheThumbThere)
{
    EXPECT_TRUE(press(100 + 151, 108));
    release(100 + 151, 108);
    EXPECT_EQ(values, (std::vector<float>{8})) << "7.55 rounds to the step 8";
    EXPECT_TRUE(slider->isFocused());
}

// The 3 px grab offset is kept while dragging. At x 144 the centre is 41 px in, 2.05 steps, so 2.
// At 148 it is 45 px in, still 2, so nothing fires. At 164 it is 61 px in, so 3. At 1000 the value
// clamps to 10. The move after the release changes nothing.
TEST_F(SliderInput, DraggingTheThumbFollowsTheMouseEvenOffTheSliderUntilTheRelease)
{
    press(100 + 3, 108); // on the thumb, 3 px right of its centre: it does not jump
    EXPECT_EQ(values, std::vector<float>{});
    move(100 + 3 + 41, 108);
    move(100 + 3 + 45, 300); // far below the slider, still dragging
    move(100 + 3 + 61, 300);
    move(1000, 300); // past the end
    release(1000, 300);
    move(100, 108);
    EXPECT_EQ(values, (std::vector<float>{2, 3, 10}));
}

// At value 5 the thumb is centred at x 200. y 96 is 4 px above the track, so the press at x 200
// hits the thumb and the one at x 150 hits nothing; neither moves the value.
TEST_F(SliderInput, TheThumbSticksOutOverTheTrackAndCatchesTheMouseThere)
{
    slider->setValue(5);
    values.clear();
    EXPECT_TRUE(press(200, 100 - 4)) << "the thumb reaches 4.8 px above the track";
    release(200, 100 - 4);
    EXPECT_FALSE(press(150, 100 - 4)) << "beside the thumb, above the track, is nothing";
    EXPECT_EQ(values, std::vector<float>{});
}

// y 140 is 40 px below the top and 160 px above the bottom of the 200 px slider. 160 / 20 gives 8
// with the minimum at the bottom; once inverted, 40 / 20 gives 2.
TEST_F(SliderInput, VerticalSlidersHaveTheirMinimumAtTheBottomUnlessInverted)
{
    slider->setSize(16, 200);
    press(108, 100 + 40);
    release(108, 100 + 40);
    EXPECT_EQ(slider->getValue(), 8);
    slider->setInvertedDirection(true);
    press(108, 100 + 40);
    release(108, 100 + 40);
    EXPECT_EQ(slider->getValue(), 2);
}

// (200 - 104) / 192 is exactly half the range, hence 5.
TEST_F(SliderInput, AThumbWithinTheTrackStopsAtItsEnds)
{
    slider->getRenderer()->setThumbWithinTrack(true);
    // The thumb's centre runs from 4 to 196: the middle is still 5, a click 4 px in is the minimum.
    press(200, 108);
    release(200, 108);
    EXPECT_EQ(slider->getValue(), 5);
    press(100 + 4, 108);
    release(100 + 4, 108);
    EXPECT_EQ(slider->getValue(), 0);
}

// Each wheel event moves exactly one step whatever its size: 2.5 raises 1 to 2, not to 3.5. With
// scrolling turned off, the event is not consumed.
TEST_F(SliderInput, TheWheelMovesAStepWhenAllowed)
{
    EXPECT_TRUE(wheel(1));
    EXPECT_TRUE(wheel(2.5f));
    EXPECT_TRUE(wheel(-1));
    EXPECT_EQ(values, (std::vector<float>{1, 2, 1}));
    slider->setChangeValueOnScroll(false);
    EXPECT_FALSE(wheel(1));
    EXPECT_EQ(slider->getValue(), 1);
}

// Focus is set before disabling, so the key press is refused for being disabled, not for lack of
// focus.
TEST_F(SliderInput, ADisabledSliderIgnoresTheMouseAndKeys)
{
    slider->setFocused(true);
    slider->setEnabled(false);
    EXPECT_FALSE(press(250, 108));
    EXPECT_FALSE(key(sf::Keyboard::Right));
    EXPECT_EQ(values, std::vector<float>{});
}

namespace
{

struct SliderKeyCase
{
    const char* name;
    bool vertical;
    bool inverted;
    sf::Keyboard::Key key;
    float value; // from 5
};

std::ostream& operator<<(std::ostream& out, const SliderKeyCase& c)
{
    return out << c.name;
}

class SliderKeys : public ::testing::TestWithParam<SliderKeyCase>
{
};

} // namespace

TEST_P(SliderKeys, MoveTheThumbAStepWhileFocused)
{
    const SliderKeyCase& c = GetParam();
    Gui gui;
    const auto slider = Slider::create(0, 10);
    gui.add(slider);
    slider->setSize(c.vertical ? sf::Vector2f(16, 200) : sf::Vector2f(200, 16));
    slider->setInvertedDirection(c.inverted);
    slider->setValue(5);
    slider->setFocused(true);

    EXPECT_TRUE(gui.handleEvent(keyPress(c.key)));
    EXPECT_EQ(slider->getValue(), c.value);
}

// On a horizontal slider Up and Down raise and lower even when inverted; inversion flips only Left
// and Right. On a vertical slider inversion flips Up and Down, while Right still raises an
// inverted one. Home and End reach the minimum and maximum.
INSTANTIATE_TEST_SUITE_P(
    Slider, SliderKeys,
    ::testing::Values(SliderKeyCase{"RightRaises", false, false, sf::Keyboard::Right, 6},
                      SliderKeyCase{"LeftLowers", false, false, sf::Keyboard::Left, 4},
                      SliderKeyCase{"UpRaisesAcross", false, false, sf::Keyboard::Up, 6},
                      SliderKeyCase{"DownLowersAcross", false, false, sf::Keyboard::Down, 4},
                      SliderKeyCase{"RightLowersWhenInverted", false, true, sf::Keyboard::Right, 4},
                      SliderKeyCase{"UpStillRaisesWhenInverted", false, true, sf::Keyboard::Up, 6},
                      SliderKeyCase{"UpRaisesAVerticalOne", true, false, sf::Keyboard::Up, 6},
                      SliderKeyCase{"UpLowersAnInvertedVerticalOne", true, true, sf::Keyboard::Up, 4},
                      SliderKeyCase{"RightRaisesAVerticalOne", true, true, sf::Keyboard::Right, 6},
                      SliderKeyCase{"HomeGoesToTheMinimum", false, true, sf::Keyboard::Home, 0},
                      SliderKeyCase{"EndGoesToTheMaximum", true, false, sf::Keyboard::End, 10}),
    [](const ::testing::TestParamInfo<SliderKeyCase>& info) { return info.param.name; });

// The braces fill SFML's key event as code, alt, control, shift, system, so the last call is
// Alt+Right. Unused keys and modified arrows return false, leaving them to the game.
TEST(Slider, KeysItDoesNotUseAreLeftToTheGame)
{
    Slider slider;
    for (const sf::Keyboard::Key code : {sf::Keyboard::Space, sf::Keyboard::Return, sf::Keyboard::Escape})
    {
        EXPECT_FALSE(slider.keyPressed({code, false, false, false, false}));
    }
    EXPECT_FALSE(slider.keyPressed({sf::Keyboard::Right, true, false, false, false})) << "Alt+Right";
    EXPECT_EQ(slider.getValue(), 0);
}

// With step 0 each key moves a twentieth of the range: 1 / 20 = 0.05 on the range 0 to 1.
TEST(Slider, WithoutAStepKeysMoveByATwentiethOfTheRange)
{
    Slider slider;
    slider.setMaximum(1);
    slider.setStep(0);
    slider.keyPressed({sf::Keyboard::Right, false, false, false, false});
    EXPECT_FLOAT_EQ(slider.getValue(), 0.05f);
}

// Left and Right count as handled even when the value cannot move; Up, Down and Press return false
// so the navigator can use them.
TEST(Slider, AControllerMovesItWithLeftAndRightAndLeavesTheRestToTheNavigator)
{
    Slider slider;
    INavigable& navigable = slider;
    EXPECT_TRUE(navigable.navigate(NavigationKey::Right));
    EXPECT_TRUE(navigable.navigate(NavigationKey::Right));
    EXPECT_TRUE(navigable.navigate(NavigationKey::Left));
    EXPECT_EQ(slider.getValue(), 1);
    EXPECT_TRUE(navigable.navigate(NavigationKey::Left));
    EXPECT_TRUE(navigable.navigate(NavigationKey::Left)) << "at the minimum it stays there";
    EXPECT_EQ(slider.getValue(), 0);
    EXPECT_FALSE(navigable.navigate(NavigationKey::Up));
    EXPECT_FALSE(navigable.navigate(NavigationKey::Down));
    EXPECT_FALSE(navigable.navigate(NavigationKey::Press));
}
