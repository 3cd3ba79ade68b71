#include "app/Game.h"
#include "audio/SoundPlayer.h"
#include "input/InputManager.h"
#include "support/Display.h"
#include "support/OutputCapture.h"
#include "support/ScratchFolder.h"
#include "ui/GUIManager.h"

#include <SFML/Window/Event.hpp>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace kestrel
{
namespace
{

using test::OutputCapture;
using test::ScratchFolder;

sf::Event keyPress(sf::Keyboard::Key key, bool alt = false)
{
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key = sf::Event::KeyEvent{key, alt, false, false, false};
    return event;
}

sf::Event leftClickAtPixel(sf::Vector2i pixel)
{
    sf::Event event;
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton = sf::Event::MouseButtonEvent{sf::Mouse::Left, pixel.x, pixel.y};
    return event;
}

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
        if (game)
            game->getStateManager().exitCurrentState();
        game.reset();
        SoundPlayer::getInstance().setMuted(false);
        InputManager::getInstance().reset();
        GUIManager::getInstance().reset();
    }

    void startGame()
    {
        OutputCapture err;
        game = std::make_unique<Game>(1920, 1080, "Wobbleton");
        game->setSettingsPath(settingsFile);
        game->init();
        startMessages = err.text();
    }

    // Where the speaker's centre lies in the window's pixels, whatever the window's size.
    sf::Vector2i speakerPixel()
    {
        const sf::Vector2u size = game->getWindow().getSize();
        const float scale = std::min(size.x / 1920.f, size.y / 1080.f);
        const float left = (size.x - 1920.f * scale) / 2.f;
        const float top = (size.y - 1080.f * scale) / 2.f;
        return {static_cast<int>(left + (1920.f - 24.f - 32.f) * scale),
                static_cast<int>(top + (1080.f - 24.f - 32.f) * scale)};
    }

    ScratchFolder folder;
    std::filesystem::path settingsFile = folder.path() / "wobbleton" / "settings.ini";
    std::unique_ptr<Game> game;
    std::string startMessages;
};

TEST_F(GameSettingsTest, WindowModeAndMuteSwitchAndSurviveARestart)
{
    KESTREL_REQUIRE_DISPLAY();
    startGame();
    EXPECT_NE(startMessages.find("does not exist yet; using the defaults"), std::string::npos)
        << startMessages;
    EXPECT_FALSE(game->isWindowed());
    EXPECT_FALSE(game->isMuted());

    game->handleEvent(keyPress(sf::Keyboard::F11));
    EXPECT_TRUE(game->isWindowed());
    EXPECT_EQ(game->getWindow().getSize(), sf::Vector2u(Game::WindowedWidth, Game::WindowedHeight));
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

TEST_F(GameSettingsTest, AGarbledFileStartsWithTheDefaultsAndAnUnwritableFolderSaysSoOnce)
{
    KESTREL_REQUIRE_DISPLAY();
    folder.write("wobbleton/settings.ini", "window = sideways\nsound = off\n");
    startGame();
    EXPECT_FALSE(game->isWindowed());
    EXPECT_FALSE(game->isMuted());
    EXPECT_NE(startMessages.find("window must be fullscreen or windowed"), std::string::npos)
        << startMessages;

    // A file where the folder should be: nothing can be saved, and the game plays on.
    game->getStateManager().exitCurrentState();
    game.reset();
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
