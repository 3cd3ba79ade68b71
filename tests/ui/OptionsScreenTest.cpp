/*
 * Tests OptionsScreen on the real main menu form, without a window. The screen shows the Settings
 * it is given, and each change the player makes goes to a callback with a flag saying whether it
 * is to be kept in the file; the fixture records each call in applied. To bind a key, the player
 * presses a binding button and the next key the screen takes becomes the binding, unless it is
 * refused; Escape or a click elsewhere stops the wait. SoundPlayer logging lets tests count the
 * chime played for the effects volume.
 */
#include "ui/OptionsScreen.h"

#include "audio/SoundPlayer.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/ComboBox.h"
#include "gui/Gui.h"
#include "gui/Label.h"
#include "gui/Slider.h"
#include "input/KeyNames.h"
#include "support/WindowEvents.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace kestrel
{
namespace
{

using Slot = KeyBindings::Slot;

// A Slot is {player index, key}: {0, Pump} is player 1's pump key, named PlayerOnePumpKeyBtn.
constexpr std::size_t Pump = 0;
constexpr std::size_t LetGo = 1;

// The real menu form, without a window: the options screen's widgets as the player finds them.
class OptionsScreenTest : public ::testing::Test
{
protected:
    // One call of the screen's callback: the settings it applied and whether they are to be kept
    // in the file.
    struct Applied
    {
        Settings settings;
        bool keepInFile;
    };

    void SetUp() override
    {
        gui.setSize({1920, 1080});
        // The path is relative to the working directory, and the widget names used below must
        // match this form.
        ASSERT_TRUE(gui.loadWidgetsFromFile("../assets/mainMenuGui.txt"));
        // Each test starts from default settings; tests that need others attach again.
        attach(Settings());
        // SoundPlayer has one instance shared by all tests, so TearDown turns logging off again.
        SoundPlayer::getInstance().setLogging(true);
    }

    void TearDown() override { SoundPlayer::getInstance().setLogging(false); }

    void attach(const Settings& settings, sf::Vector2u desktop = {1920, 1080})
    {
        screen.attach(
            gui, settings,
            [this](const Settings& chosen, bool keep) {
                applied.push_back({chosen, keep});
            },
            desktop);
    }

    template<typename T>
    std::shared_ptr<T> get(const std::string& name)
    {
        auto widget = gui.get<T>(name);
        // EXPECT rather than ASSERT, so a missing widget is reported by its name and the test goes
        // on with a null pointer.
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    std::string buttonText(Slot slot)
    {
        return get<gui::Button>(OptionsScreen::bindingButtonName(slot))->getText();
    }
    std::string note() { return get<gui::Label>("OptionsNote")->getText(); }
    const Settings& lastApplied() { return applied.back().settings; }

    // A key pressed and let go, as the game hands the screen its events.
    bool press(sf::Keyboard::Key key)
    {
        // Only the press's answer is returned; the release is still sent so the screen sees a
        // whole keystroke.
        const bool taken = screen.handleEvent(test::keyEvent(key));
        screen.handleEvent(test::keyEvent(key, false, false, sf::Event::KeyReleased));
        return taken;
    }

    std::size_t samplesHeard()
    {
        std::size_t samples = 0;
        for (const PlayedSound& played : SoundPlayer::getInstance().getLog())
            samples += played.effect == SoundEffect::PointChime ? 1 : 0;
        return samples;
    }

    gui::Gui gui;
    OptionsScreen screen;
    std::vector<Applied> applied;
};

TEST_F(OptionsScreenTest, ShowsTheSettingsItIsGivenWithoutApplyingThem)
{
    Settings settings;
    settings.setWindowed(true);
    settings.setWindowSize({1600, 900});
    settings.setMusicVolume(35);
    settings.setEffectsVolume(0);
    KeyBindings bindings;
    // Only player 2's let-go key changes; every other key stays at its default, so player 1's pump
    // key shows "S".
    bindings.setKey({1, LetGo}, sf::Keyboard::RShift);
    settings.setKeyBindings(bindings);
    attach(settings);

    EXPECT_FLOAT_EQ(get<gui::Slider>("MusicVolumeSlider")->getValue(), 35.f);
    EXPECT_EQ(get<gui::Label>("MusicVolumeValue")->getText(), "35");
    EXPECT_FLOAT_EQ(get<gui::Slider>("EffectsVolumeSlider")->getValue(), 0.f);
    EXPECT_FALSE(get<gui::CheckBox>("FullScreenCheck")->isChecked());
    const auto sizes = get<gui::ComboBox>("WindowSizeCombo");
    // A window, not full screen, so the size list is enabled and shows the chosen size.
    EXPECT_TRUE(sizes->isEnabled());
    EXPECT_EQ(sizes->getSelectedItemId(), "1600x900");
    EXPECT_EQ(buttonText({0, Pump}), "S");
    EXPECT_EQ(buttonText({1, LetGo}), "Right Shift");
    EXPECT_EQ(note(), "Click a key, then press the new one");
    // Showing settings must not call the callback.
    EXPECT_TRUE(applied.empty());
}

TEST_F(OptionsScreenTest, AKeyPressedForABindingIsBoundAppliedAndKept)
{
    get<gui::Button>("PlayerOnePumpKeyBtn")->press();
    EXPECT_TRUE(screen.isWaitingForKey());
    EXPECT_EQ(buttonText({0, Pump}), "Press a key");
    EXPECT_EQ(note(), "Press a key for player 1's pump key, or Escape to cancel");

    // true means the screen took the key as the binding, so the game does not see it.
    EXPECT_TRUE(press(sf::Keyboard::J)) << "the key is the binding's, not the game's";
    EXPECT_FALSE(screen.isWaitingForKey());
    EXPECT_EQ(buttonText({0, Pump}), "J");
    EXPECT_EQ(note(), "Player 1's pump key is now J");
    ASSERT_EQ(applied.size(), 1u);
    // A new binding is applied and kept in the file at once.
    EXPECT_TRUE(applied[0].keepInFile);
    EXPECT_EQ(lastApplied().getKeyBindings().getKey({0, Pump}), sf::Keyboard::J);
    EXPECT_FALSE(press(sf::Keyboard::K)) << "no binding waits: keys are the game's again";
}

struct RefusedCase
{
    std::string name;
    Slot slot;
    sf::Keyboard::Key key;
    std::string note;
};

// PrintTo makes gtest print the case's name rather than its bytes.
void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

class OptionsScreenRefuses : public OptionsScreenTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(OptionsScreenRefuses, AKeyTakenWithANoteAndTheBindingWaitsOnUnchanged)
{
    const RefusedCase& c = GetParam();
    const auto noteLabel = get<gui::Label>("OptionsNote");
    // The form's colour is kept to check that Escape brings it back.
    const gui::Color formColor = noteLabel->getRenderer()->textColor;
    get<gui::Button>(OptionsScreen::bindingButtonName(c.slot))->press();

    // A refused key is still taken, so the game does not act on it.
    EXPECT_TRUE(press(c.key));
    EXPECT_EQ(note(), c.note);
    EXPECT_EQ(noteLabel->getRenderer()->textColor, gui::Color(0xD2, 0x43, 0x4E)) << "a refusal is red";
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(screen.isWaitingForKey());
    EXPECT_EQ(buttonText(c.slot), "Press a key");

    // Escape gives up: the key shown is the one the binding had.
    EXPECT_TRUE(press(sf::Keyboard::Escape));
    EXPECT_FALSE(screen.isWaitingForKey());
    EXPECT_EQ(note(), "Click a key, then press the new one");
    EXPECT_EQ(noteLabel->getRenderer()->textColor, formColor);
    // The fixture starts from the defaults, so the key the binding had is its default key.
    EXPECT_EQ(buttonText(c.slot), keyName(KeyBindings::getDefaultKey(c.slot)));
    EXPECT_TRUE(applied.empty());
}

// Refused keys: one already bound to any slot, including the same player's other key; keys the
// game uses for itself; and Unknown. The last lambda names each case from its name field, which
// must be a valid test name.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsScreenRefuses,
    ::testing::Values(
        RefusedCase{
            "TheOtherPlayersKey", {0, Pump}, sf::Keyboard::L, "L is player 2's pump key: choose another"},
        RefusedCase{
            "ItsOwnOtherKey", {1, Pump}, sf::Keyboard::K, "K is player 2's let go key: choose another"},
        RefusedCase{"Space", {0, LetGo}, sf::Keyboard::Space, "Space starts a match: choose another key"},
        RefusedCase{"F5", {0, LetGo}, sf::Keyboard::F5, "F5 reloads the level: choose another key"},
        RefusedCase{"F11", {1, LetGo}, sf::Keyboard::F11, "F11 switches the window: choose another key"},
        RefusedCase{"M", {1, LetGo}, sf::Keyboard::M, "M mutes the sound: choose another key"},
        RefusedCase{"A", {0, Pump}, sf::Keyboard::A, "A shows the debug lines: choose another key"},
        RefusedCase{"AKeyWithoutACode",
                    {0, Pump},
                    sf::Keyboard::Unknown,
                    "That key cannot be told apart from others: choose another"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(OptionsScreenTest, AClickElsewhereCancelsAndAnotherBindingTakesOver)
{
    get<gui::Button>("PlayerOnePumpKeyBtn")->press();
    // A second binding button takes over the wait, and the first button shows its key again.
    get<gui::Button>("PlayerTwoLetGoKeyBtn")->press();
    EXPECT_EQ(buttonText({0, Pump}), "S");
    EXPECT_EQ(buttonText({1, LetGo}), "Press a key");

    // A click while waiting cancels the wait but returns false, so the widgets still get it.
    EXPECT_FALSE(screen.handleEvent(test::mouseButtonEvent(sf::Event::MouseButtonPressed, 10, 10)))
        << "the click goes on to the widgets";
    EXPECT_FALSE(screen.isWaitingForKey());
    // The cancelled binding shows its default key again.
    EXPECT_EQ(buttonText({1, LetGo}), "K");
    EXPECT_FALSE(screen.cancelBinding()) << "nothing waits any more";
}

TEST_F(OptionsScreenTest, ADraggedSliderAppliesAtEveryStepAndIsKeptAndHeardOnceLetGo)
{
    const auto effects = get<gui::Slider>("EffectsVolumeSlider");
    // With the mouse button held the slider is being dragged: each step is applied but not kept
    // and plays no sound. Two steps give two calls with keepInFile false and no chime.
    screen.handleEvent(test::mouseButtonEvent(sf::Event::MouseButtonPressed, 700, 580));
    effects->setValue(70.f);
    effects->setValue(40.f);
    EXPECT_EQ(get<gui::Label>("EffectsVolumeValue")->getText(), "40");
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_FALSE(applied[1].keepInFile);
    EXPECT_EQ(lastApplied().getEffectsVolume(), 40);
    EXPECT_EQ(samplesHeard(), 0u);

    // Letting go applies once more, this time kept, and plays the chime once: three calls and one
    // sample.
    screen.handleEvent(test::mouseButtonEvent(sf::Event::MouseButtonReleased, 700, 580));
    ASSERT_EQ(applied.size(), 3u);
    EXPECT_TRUE(applied[2].keepInFile);
    EXPECT_EQ(lastApplied().getEffectsVolume(), 40);
    EXPECT_EQ(samplesHeard(), 1u);

    // Keys and a controller move it a step at a time, each step kept and heard; the music is heard
    // already.
    effects->setValue(41.f);
    EXPECT_TRUE(applied.back().keepInFile);
    EXPECT_EQ(samplesHeard(), 2u);
    // The music slider plays no chime, so the count stays at 2 while the effects volume stays 41.
    get<gui::Slider>("MusicVolumeSlider")->setValue(12.f);
    EXPECT_EQ(lastApplied().getMusicVolume(), 12);
    EXPECT_EQ(lastApplied().getEffectsVolume(), 41);
    EXPECT_EQ(samplesHeard(), 2u);
}

TEST_F(OptionsScreenTest, TheWindowsSizeIsChosenOnlyForAWindow)
{
    const auto fullScreen = get<gui::CheckBox>("FullScreenCheck");
    const auto sizes = get<gui::ComboBox>("WindowSizeCombo");
    // Default settings are full screen, so the size list starts disabled.
    EXPECT_TRUE(fullScreen->isChecked());
    EXPECT_FALSE(sizes->isEnabled());

    // Unchecking full screen applies a window at once and enables the size list.
    fullScreen->setChecked(false);
    EXPECT_TRUE(lastApplied().isWindowed());
    EXPECT_TRUE(sizes->isEnabled());
    ASSERT_EQ(sizes->getItemIds(), (std::vector<std::string>{"640x360", "960x540", "1280x720", "1366x768",
                                                             "1600x900", "1920x1080"}));
    // Index 4 is "1600x900" in the list checked above.
    sizes->setSelectedItemByIndex(4);
    EXPECT_EQ(lastApplied().getWindowSize(), sf::Vector2u(1600, 900));
    EXPECT_TRUE(applied.back().keepInFile);
}

TEST_F(OptionsScreenTest, FollowsChangesMadeElsewhereAndResetsToTheDefaultsButTheMute)
{
    Settings elsewhere;
    elsewhere.setWindowed(true);
    elsewhere.setMuted(true);
    elsewhere.setMusicVolume(20);
    // update only shows the settings, without calling the callback.
    screen.update(elsewhere);
    EXPECT_FALSE(get<gui::CheckBox>("FullScreenCheck")->isChecked());
    EXPECT_FLOAT_EQ(get<gui::Slider>("MusicVolumeSlider")->getValue(), 20.f);
    EXPECT_TRUE(applied.empty()) << "showing what the game has changes nothing";

    get<gui::Button>("PlayerOnePumpKeyBtn")->press();
    press(sf::Keyboard::J);
    // Reset applies default settings except the mute, which stays on, and undoes the J binding
    // made above.
    screen.resetToDefaults();
    Settings expected;
    expected.setMuted(true);
    EXPECT_EQ(lastApplied(), expected);
    EXPECT_EQ(buttonText({0, Pump}), "S");
    EXPECT_TRUE(get<gui::CheckBox>("FullScreenCheck")->isChecked());
    EXPECT_FLOAT_EQ(get<gui::Slider>("MusicVolumeSlider")->getValue(), 100.f);
}

struct DesktopCase
{
    std::string name;
    sf::Vector2u desktop;
    std::vector<sf::Vector2u> sizes;
};

void PrintTo(const DesktopCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowSizesFitting : public ::testing::TestWithParam<DesktopCase>
{
};

TEST_P(WindowSizesFitting, AreTheUsualSizesNoLargerThanTheDesktop)
{
    // The sizes are the usual list, keeping those no wider and no taller than the desktop: at 1280
    // by 1024 the list stops at 1280x720 because 1366 is too wide. A desktop smaller than every
    // size still gets 640x360.
    EXPECT_EQ(OptionsScreen::windowSizesFitting(GetParam().desktop), GetParam().sizes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowSizesFitting,
    ::testing::Values(DesktopCase{"Small", {1280, 1024}, {{640, 360}, {960, 540}, {1280, 720}}},
                      DesktopCase{"Laptop", {1366, 768}, {{640, 360}, {960, 540}, {1280, 720}, {1366, 768}}},
                      DesktopCase{
                          "Wide",
                          {2560, 1080},
                          {{640, 360}, {960, 540}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}}},
                      DesktopCase{"Tiny", {320, 240}, {{640, 360}}}),
    [](const ::testing::TestParamInfo<DesktopCase>& info) { return info.param.name; });

TEST(OptionsScreen, NamesItsBindingButtonsAsTheFormDoes)
{
    // These names must match the button names in the form file, or the screen cannot find its
    // buttons.
    EXPECT_EQ(OptionsScreen::bindingButtonName({0, Pump}), "PlayerOnePumpKeyBtn");
    EXPECT_EQ(OptionsScreen::bindingButtonName({1, LetGo}), "PlayerTwoLetGoKeyBtn");
}

} // namespace
} // namespace kestrel
