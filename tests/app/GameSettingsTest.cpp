/*
 * Starts the real Game with its settings file in a scratch folder and drives it with hand-built
 * SFML events: F11, Alt+Enter and M key presses, clicks on the speaker and on the options screen's
 * widgets, a lost focus, and a frame-by-frame key script. Each test checks the game's state and
 * the text that reaches the settings file. Several tests end the game and start it again to see
 * the saved settings read back. SetUp and TearDown reset the InputManager and GUIManager
 * singletons and unmute the SoundPlayer, because these outlive a Game and would otherwise carry
 * one test's state into the next.
 */
#include "app/Game.h"
#include "app/KeyScript.h"
#include "audio/SoundPlayer.h"
#include "gameplay/TurnManager.h"
#include "gui/Label.h"
#include "gui/Slider.h"
#include "input/InputManager.h"
#include "support/Display.h"
#include "support/OutputCapture.h"
#include "support/ScratchFolder.h"
#include "ui/GUIManager.h"

#include <SFML/Window/Event.hpp>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace kestrel
{
namespace
{

using test::OutputCapture;
using test::ScratchFolder;

// The KeyEvent's fields are code, alt, control, shift and system, in that order, so only Alt can
// be set. Callers that need a release copy the event and change its type to KeyReleased.
sf::Event keyPress(sf::Keyboard::Key key, bool alt = false)
{
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key = sf::Event::KeyEvent{key, alt, false, false, false};
    return event;
}

// A left-button press at a window pixel. click() and the speaker test reuse it, and click() turns
// a copy into the release.
sf::Event leftClickAtPixel(sf::Vector2i pixel)
{
    sf::Event event;
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton = sf::Event::MouseButtonEvent{sf::Mouse::Left, pixel.x, pixel.y};
    return event;
}

// Gives the whole file as one string, or an empty string when the file cannot be opened, so a
// find() on it then gives npos.
std::string readText(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The real game started on the test's screen, with its settings in a scratch folder.
class GameSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InputManager::getInstance().reset();
        GUIManager::getInstance().reset();
    }

    void TearDown() override
    {
        // The current state is exited before the Game is destroyed, in the same order restartGame
        // and the tests use. The SoundPlayer is unmuted by hand because the file's "sound = off"
        // can leave it muted after the game is gone.
        if (game)
            game->getStateManager().exitCurrentState();
        game.reset();
        SoundPlayer::getInstance().setMuted(false);
        InputManager::getInstance().reset();
        GUIManager::getInstance().reset();
    }

    // A key script, if given, fixes every frame at 1/60 s and seeds the matches.
    void startGame(std::optional<KeyScript> script = std::nullopt)
    {
        // Captures what init() writes to the error stream, so tests can check the settings
        // messages. The settings path and the key script are set before init(), which reads both.
        OutputCapture err;
        game = std::make_unique<Game>(1920, 1080, "Wobbleton");
        game->setSettingsPath(settingsFile);
        if (script)
            game->playKeyScript(std::move(*script));
        game->init();
        startMessages = err.text();
    }

    void restartGame()
    {
        game->getStateManager().exitCurrentState();
        game.reset();
        // Unmutes the SoundPlayer so the next start's mute state comes only from the settings
        // file.
        SoundPlayer::getInstance().setMuted(false);
        startGame();
    }

    // A click in the middle of a widget, where the window shows it; the slides finish first.
    void click(const std::string& name)
    {
        // A one-second time step lets any sliding widget reach its resting place. The widget's
        // centre is then taken in GUI coordinates and mapped to window pixels through the GUI's
        // view, so the click lands right at any window size. The move comes before the press so
        // the GUI sees the pointer over the widget first.
        game->getGui().updateTime(sf::seconds(1));
        const auto widget = game->getGui().get(name);
        ASSERT_TRUE(widget && widget->isVisible()) << name;
        const sf::Vector2f centre =
            widget->getAbsoluteTransform().transformPoint(widget->getSize().x / 2, widget->getSize().y / 2);
        const sf::Vector2i pixel = game->getWindow().mapCoordsToPixel(centre, game->getGui().getView());
        sf::Event move;
        move.type = sf::Event::MouseMoved;
        move.mouseMove = {pixel.x, pixel.y};
        game->handleEvent(move);
        game->handleEvent(leftClickAtPixel(pixel));
        sf::Event release = leftClickAtPixel(pixel);
        release.type = sf::Event::MouseButtonReleased;
        game->handleEvent(release);
    }

    void pressKey(sf::Keyboard::Key key)
    {
        game->handleEvent(keyPress(key));
        sf::Event release = keyPress(key);
        release.type = sf::Event::KeyReleased;
        game->handleEvent(release);
    }

    std::string optionsNote() { return game->getGui().get<gui::Label>("OptionsNote")->getText(); }

    // Where the speaker's centre lies in the window's pixels, whatever the window's size.
    sf::Vector2i speakerPixel()
    {
        const sf::Vector2u size = game->getWindow().getSize();
        // The 1920 x 1080 layout is scaled to fit the window and centred, and the speaker's centre
        // sits 24 + 32 units in from the bottom-right corner. For a 2560 x 1080 window the scale
        // is min(1.333, 1) = 1 and left is 320, giving the pixel (2184, 1024). For 1280 x 720 the
        // scale is 2/3, giving (1242, 682).
        const float scale = std::min(size.x / 1920.f, size.y / 1080.f);
        const float left = (size.x - 1920.f * scale) / 2.f;
        const float top = (size.y - 1080.f * scale) / 2.f;
        return {static_cast<int>(left + (1920.f - 24.f - 32.f) * scale),
                static_cast<int>(top + (1080.f - 24.f - 32.f) * scale)};
    }

    ScratchFolder folder;
    // The "wobbleton" subfolder does not exist at first, so the first start reports a missing file
    // and the first save has to create the folder. The member is declared after folder so that
    // folder.path() is ready when it is initialised.
    std::filesystem::path settingsFile = folder.path() / "wobbleton" / "settings.ini";
    std::unique_ptr<Game> game;
    std::string startMessages;
};

TEST_F(GameSettingsTest, WindowModeAndMuteSwitchAndSurviveARestart)
{
    KESTREL_REQUIRE_DISPLAY();
    startGame();
    // With no file, the defaults are full screen and sound on.
    EXPECT_NE(startMessages.find("does not exist yet; using the defaults"), std::string::npos)
        << startMessages;
    EXPECT_FALSE(game->isWindowed());
    EXPECT_FALSE(game->isMuted());

    game->handleEvent(keyPress(sf::Keyboard::F11));
    EXPECT_TRUE(game->isWindowed());
    EXPECT_EQ(game->getWindow().getSize(), sf::Vector2u(Game::WindowedWidth, Game::WindowedHeight));
    // Each switch is written at once, so the file already holds the new value before any restart.
    EXPECT_NE(readText(settingsFile).find("window = windowed"), std::string::npos);

    game->handleEvent(keyPress(sf::Keyboard::M));
    EXPECT_TRUE(game->isMuted());
    EXPECT_TRUE(SoundPlayer::getInstance().isMuted());
    EXPECT_NE(readText(settingsFile).find("sound = off"), std::string::npos);

    // Alt+Enter goes back and forth; Enter alone does not.
    game->handleEvent(keyPress(sf::Keyboard::Enter, true));
    EXPECT_FALSE(game->isWindowed());
    game->handleEvent(keyPress(sf::Keyboard::Enter));
    EXPECT_FALSE(game->isWindowed()) << "Enter without Alt";
    game->handleEvent(keyPress(sf::Keyboard::Enter, true));
    EXPECT_TRUE(game->isWindowed());

    // The next start opens as it was left.
    game->getStateManager().exitCurrentState();
    game.reset();
    SoundPlayer::getInstance().setMuted(false);
    startGame();
    // No "Settings:" message means every line of the written file was read without complaint.
    EXPECT_EQ(startMessages.find("Settings:"), std::string::npos) << startMessages;
    EXPECT_TRUE(game->isWindowed());
    EXPECT_TRUE(game->isMuted());
    EXPECT_TRUE(SoundPlayer::getInstance().isMuted());
    EXPECT_EQ(game->getWindow().getSize(), sf::Vector2u(Game::WindowedWidth, Game::WindowedHeight));
}

TEST_F(GameSettingsTest, AClickOnTheSpeakerTogglesTheSoundAndAClickBesideItDoesNot)
{
    KESTREL_REQUIRE_DISPLAY();
    startGame();
    // The game starts in full screen, so the second pass presses F11 to switch to a window. Each
    // pass mutes and then unmutes, so every pass starts with the sound on. A click 80 pixels to
    // the left of the speaker must not toggle it.
    for (bool windowed : {false, true})
    {
        SCOPED_TRACE(windowed ? "windowed" : "full screen");
        if (game->isWindowed() != windowed)
            game->handleEvent(keyPress(sf::Keyboard::F11));
        const sf::Vector2i speaker = speakerPixel();
        game->handleEvent(leftClickAtPixel(speaker));
        EXPECT_TRUE(game->isMuted());
        game->handleEvent(leftClickAtPixel(speaker - sf::Vector2i(80, 0)));
        EXPECT_TRUE(game->isMuted());
        game->handleEvent(leftClickAtPixel(speaker));
        EXPECT_FALSE(game->isMuted());
    }
}

TEST_F(GameSettingsTest, AGarbledLineGivesItsDefaultAndAnUnwritableFolderSaysSoOnce)
{
    KESTREL_REQUIRE_DISPLAY();
    folder.write("wobbleton/settings.ini", "window = sideways\nsound = off\n");
    startGame();
    EXPECT_FALSE(game->isWindowed());
    EXPECT_TRUE(game->isMuted()) << "the good line is kept";
    EXPECT_NE(startMessages.find("window must be fullscreen or windowed"), std::string::npos)
        << startMessages;
    game->getStateManager().exitCurrentState();
    game.reset();
    SoundPlayer::getInstance().setMuted(false);

    // A file where the folder should be: nothing can be saved, and the game plays on.
    settingsFile = folder.path() / "blocked" / "wobbleton" / "settings.ini";
    folder.write("blocked/wobbleton", "a file, not a folder");
    startGame();
    OutputCapture err;
    game->handleEvent(keyPress(sf::Keyboard::M));
    game->handleEvent(keyPress(sf::Keyboard::M));
    EXPECT_FALSE(game->isMuted());
    EXPECT_EQ(err.lines().size(), 1u) << err.text();
}

TEST_F(GameSettingsTest, LosingTheFocusLetsGoOfEveryKeyAndButton)
{
    KESTREL_REQUIRE_DISPLAY();
    startGame();
    InputManager& input = InputManager::getInstance();
    sf::Event button;
    // Controller 0 is connected before its button 1 is pressed. Together with S, this holds player
    // 0's Impulse and ReleaseChair. Both become visible only after input.update().
    button.type = sf::Event::JoystickConnected;
    button.joystickConnect.joystickId = 0;
    game->handleEvent(button);
    button.type = sf::Event::JoystickButtonPressed;
    button.joystickButton = sf::Event::JoystickButtonEvent{0, 1};
    game->handleEvent(keyPress(sf::Keyboard::S));
    game->handleEvent(button);
    input.update();
    ASSERT_TRUE(input.isKeyDown("Impulse", 0));
    ASSERT_TRUE(input.isKeyDown("ReleaseChair", 0));

    sf::Event lostFocus;
    lostFocus.type = sf::Event::LostFocus;
    game->handleEvent(lostFocus);
    input.update();
    EXPECT_FALSE(input.isKeyDown("Impulse", 0));
    EXPECT_FALSE(input.isKeyDown("ReleaseChair", 0));
}

} // namespace
} // namespace kestrel

namespace kestrel
{
namespace
{

// Player 1's scoring throw of tests/e2e/player_one_scores.keys (seed 4 gives player 1 the first
// turn), counted from the frame Space is pressed, with the pump on the key the player bound.
struct ScriptedKey
{
    // The frame is counted from the first pass of the test's loop, not from the game's start.
    int frame;
    sf::Keyboard::Key key;
    bool down;
};

TEST_F(GameSettingsTest, ABindingChangedOnTheOptionsScreenDrivesTheThrowAndOutlivesARestart)
{
    KESTREL_REQUIRE_DISPLAY();
    KeyScript seedOnly;
    ASSERT_TRUE(seedOnly.loadFromString("seed 4\n", "seed"));
    startGame(std::move(seedOnly));
    // One frame runs before the first click.
    game->update();
    click("OptionsBtn");
    click("PlayerOnePumpKeyBtn");

    // Player 2's key is refused, and the binding waits for another.
    pressKey(sf::Keyboard::L);
    EXPECT_EQ(optionsNote(), "L is player 2's pump key: choose another");
    EXPECT_EQ(InputManager::getInstance().getKeyForAction("Impulse", 0), sf::Keyboard::S);
    EXPECT_FALSE(std::filesystem::exists(settingsFile)) << "nothing changed, nothing written";
    pressKey(sf::Keyboard::J);
    EXPECT_EQ(optionsNote(), "Player 1's pump key is now J");
    EXPECT_EQ(InputManager::getInstance().getKeyForAction("Impulse", 0), sf::Keyboard::J);
    EXPECT_NE(readText(settingsFile).find("player 1 pump = J\n"), std::string::npos)
        << readText(settingsFile);

    // The volumes, as keys or a controller move the sliders.
    game->getGui().get<gui::Slider>("MusicVolumeSlider")->setValue(25.f);
    game->getGui().get<gui::Slider>("EffectsVolumeSlider")->setValue(60.f);
    EXPECT_FLOAT_EQ(SoundPlayer::getInstance().getVolume(), 60.f);

    // Space is held for frames 0 to 4 to start the throw, J (the new pump key) for frames 310 to
    // 356, and D for frames 432 to 436 to let go.
    const ScriptedKey script[] = {
        {0, sf::Keyboard::Space, true}, {4, sf::Keyboard::Space, false}, {310, sf::Keyboard::J, true},
        {356, sf::Keyboard::J, false},  {432, sf::Keyboard::D, true},    {436, sf::Keyboard::D, false},
    };
    TurnManager& turns = TurnManager::getInstance();
    // The loop stops as soon as player 1 scores, or after 900 frames. Each frame's key changes are
    // fed before update() so that the frame sees them.
    for (int frame = 0; frame < 900 && turns.getScore(0) == 0; ++frame)
    {
        for (const ScriptedKey& change : script)
        {
            if (change.frame != frame)
                continue;
            sf::Event event = keyPress(change.key);
            event.type = change.down ? sf::Event::KeyPressed : sf::Event::KeyReleased;
            game->handleEvent(event);
        }
        game->update();
    }
    EXPECT_EQ(turns.getScore(0), 1) << "the throw pumped with J scores";

    restartGame();
    // An empty message string means the file written during the match was read back cleanly.
    EXPECT_EQ(startMessages, "");
    EXPECT_EQ(InputManager::getInstance().getKeyForAction("Impulse", 0), sf::Keyboard::J);
    EXPECT_EQ(InputManager::getInstance().getKeyForAction("ReleaseChair", 0), sf::Keyboard::D);
    EXPECT_EQ(game->getSettings().getMusicVolume(), 25);
    EXPECT_FLOAT_EQ(SoundPlayer::getInstance().getVolume(), 60.f);

    // A line spoilt by hand gives its own default and one message; the other lines are kept.
    std::string text = readText(settingsFile);
    // "player 1 pump = J" is exactly 17 characters, so only that value becomes "Jay". That line
    // falls back to S, while the music volume on another line stays at 25.
    text.replace(text.find("player 1 pump = J"), 17, "player 1 pump = Jay");
    folder.write("wobbleton/settings.ini", text);
    restartGame();
    EXPECT_EQ(startMessages,
              "Settings: \"" + settingsFile.string() +
                  "\" line 7: player 1 pump must be a key's name, not \"Jay\"; using the default "
                  "for that line\n");
    EXPECT_EQ(InputManager::getInstance().getKeyForAction("Impulse", 0), sf::Keyboard::S);
    EXPECT_EQ(game->getSettings().getMusicVolume(), 25);
}

} // namespace
} // namespace kestrel
