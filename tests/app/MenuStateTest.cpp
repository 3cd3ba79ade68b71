/*
 * Tests MenuState against the real game, GUI and input singletons, drawn into an off-screen
 * 1920x1080 target. Each test starts with both singletons reset, settings pointed at a scratch
 * folder, and the menu entered and settled. A RecordingState stands in for the gameplay state, and
 * its initCount shows each switch to it. Input reaches the menu in three ways: clicks as GUI mouse
 * events at a button's centre, keys sent through Game::handleEvent so a focused widget may take
 * them, and keys sent straight to InputManager. visibleScreens reports which numbered screens
 * show; by the steps here, 1 is the main screen, 2 high scores, 3 the quit question, 4 credits, 6
 * levels, 7 options and 8 play alone.
 */
#include "ui/MenuState.h"

#include "app/Game.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/Label.h"
#include "gui/ListBox.h"
#include "input/InputManager.h"
#include "support/Display.h"
#include "support/ScratchFolder.h"
#include "ui/GUIManager.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Event.hpp>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace kestrel
{
namespace
{

// Stands in for the gameplay so that a switch to it can be seen.
class RecordingState : public GameState
{
public:
    using GameState::GameState;
    // Each switch to the gameplay state runs init once, so the count shows how many switches
    // happened.
    void init() override { ++initCount; }
    void update(float) override {}
    void draw() override {}
    int initCount = 0;
};

// The real menu over the real form, drawn into an off-screen target; runs from bin/ like the game.
class MenuStateTest : public ::testing::Test
{
protected:
    // The singletons outlive each fixture, so they are reset before and after every test to keep
    // one test's state from reaching the next.
    void SetUp() override
    {
        InputManager::getInstance().reset();
        GUIManager::getInstance().reset();
        game.bindKeys();
        // Choosing the computer's strength keeps it in the settings.
        game.setSettingsPath(settingsFolder.path() / "settings.ini");
        // The click helper sends widget coordinates as mouse pixels, which relies on the target
        // having the game's own 1920x1080 size.
        ASSERT_TRUE(target.create(1920, 1080));
        game.getGui().setTarget(target);

        menu = std::make_shared<MenuState>(&game.getStateManager(), &game);
        gameplay = std::make_shared<RecordingState>(&game.getStateManager(), &game);
        game.getStateManager().registerState("MenuState", menu);
        game.getStateManager().registerState("MainState", gameplay);
        enterMenu();
    }

    void TearDown() override
    {
        InputManager::getInstance().reset();
        GUIManager::getInstance().reset();
    }

    void enterMenu()
    {
        // changeState only asks for the switch; the update applies it and runs the new state's
        // init.
        game.getStateManager().changeState("MenuState");
        game.getStateManager().update(0.f);
        settle();
    }

    // Lets the slide-in effects finish so that widgets stand where they end up.
    void settle() { game.getGui().updateTime(sf::seconds(1)); }

    void click(const std::string& buttonName)
    {
        const auto button = game.getGui().get<gui::Button>(buttonName);
        // The button must exist and show; otherwise the click would land on whatever is drawn at
        // its place.
        ASSERT_TRUE(button) << buttonName;
        ASSERT_TRUE(button->isVisible()) << buttonName;
        // The centre of the button in GUI coordinates, found through its absolute transform.
        const sf::Vector2f centre =
            button->getAbsoluteTransform().transformPoint(button->getSize().x / 2, button->getSize().y / 2);
        sf::Event event;
        // The pointer moves onto the button first, then presses and releases at the same spot, as
        // a real click would.
        event.type = sf::Event::MouseMoved;
        event.mouseMove = {static_cast<int>(centre.x), static_cast<int>(centre.y)};
        game.getGui().handleEvent(event);
        for (const auto type : {sf::Event::MouseButtonPressed, sf::Event::MouseButtonReleased})
        {
            event.type = type;
            event.mouseButton = {sf::Mouse::Left, static_cast<int>(centre.x), static_cast<int>(centre.y)};
            game.getGui().handleEvent(event);
        }
        // Settling afterwards lets the next screen finish sliding in before anything is checked.
        settle();
    }

    // The screens whose widgets are showing, screen 0 aside.
    std::vector<int> visibleScreens()
    {
        std::vector<int> screens;
        // Screen 0 is left out of the scan. A screen counts as showing when any one of its widgets
        // is visible.
        for (int screenId = 1; screenId < GUIManager::ScreenCount; ++screenId)
        {
            for (const auto& widget : GUIManager::getInstance().getScreen(screenId))
            {
                if (widget->isVisible())
                {
                    screens.push_back(screenId);
                    // One visible widget is enough, so each screen is listed at most once.
                    break;
                }
            }
        }
        return screens;
    }

    // Space as the window hands it over: the focused widget may take it before the game does.
    void pressSpaceThroughTheGame()
    {
        InputManager& input = InputManager::getInstance();
        // Press and release each go through the game's event handling, then an input update and a
        // state update, so the state sees each change in its own frame.
        for (bool down : {true, false})
        {
            game.handleEvent(keyEvent(sf::Keyboard::Space, down));
            input.update();
            game.getStateManager().update(0.016f);
        }
        game.getStateManager().update(0.016f);
    }

    static sf::Event keyEvent(sf::Keyboard::Key key, bool down)
    {
        sf::Event event;
        event.type = down ? sf::Event::KeyPressed : sf::Event::KeyReleased;
        // Only the key itself is set; the remaining fields are false.
        event.key = sf::Event::KeyEvent{key, false, false, false, false};
        return event;
    }

    // Goes straight to InputManager, so no focused widget can take the key. The key stays down
    // across two state updates, one on each side of input.update, and a third update follows its
    // release.
    void pressKey(sf::Keyboard::Key key)
    {
        InputManager& input = InputManager::getInstance();
        input.handleKeyEvent(key, true);
        game.getStateManager().update(0.016f);
        input.update();
        game.getStateManager().update(0.016f);
        input.handleKeyEvent(key, false);
        input.update();
        game.getStateManager().update(0.016f);
    }

    void pressSpace() { pressKey(sf::Keyboard::Space); }

    // Reads the whole settings file as one string, so tests can search it for a saved entry.
    std::string settingsText()
    {
        std::ifstream file(settingsFolder.path() / "settings.ini");
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // Declared before game, so the folder is made before the game and removed after it is
    // destroyed.
    test::ScratchFolder settingsFolder;
    Game game{1920, 1080, "test"};
    sf::RenderTexture target;
    std::shared_ptr<MenuState> menu;
    std::shared_ptr<RecordingState> gameplay;
};

using Screens = std::vector<int>;

TEST_F(MenuStateTest, StartsOnTheMainScreenWithEveryScreenRegistered)
{
    // Only the main screen shows at first, yet every screen from 0 up has widgets registered.
    EXPECT_EQ(visibleScreens(), Screens{1});
    for (int screenId = 0; screenId < GUIManager::ScreenCount; ++screenId)
        EXPECT_FALSE(GUIManager::getInstance().getScreen(screenId).empty()) << screenId;
}

TEST_F(MenuStateTest, ButtonsSwitchScreens)
{
    // Each button and the one screen that must then show; the steps go into each screen and back.
    const std::pair<const char*, int> steps[] = {
        {"HighScoreBtn", 2}, {"BackToMainBtn", 1},  {"QuitBtn", 3},      {"QuitNoBtn", 1},
        {"CreditsBtn", 4},   {"CreditsBackBtn", 1}, {"OptionsBtn", 7},   {"OptionsBackBtn", 1},
        {"LevelsBtn", 6},    {"LevelsBackBtn", 1},  {"PlayAloneBtn", 8}, {"PlayAloneBackBtn", 1},
        {"HighScoreBtn", 2},
    };
    for (const auto& [button, screen] : steps)
    {
        click(button);
        EXPECT_EQ(visibleScreens(), Screens{screen}) << "after " << button;
    }
}

TEST_F(MenuStateTest, StartButtonRequestsTheGameplayInTheSameFrame)
{
    // The click only asks for the gameplay state; the one update that follows must apply it.
    click("StartGameBtn");
    game.getStateManager().update(0.016f);
    EXPECT_EQ(gameplay->initCount, 1);
}

TEST_F(MenuStateTest, SpaceStartsTheGameFromTheQuitAndCreditsScreens)
{
    // The menu is entered afresh for each button, and the count is compared with its value just
    // before, since the first round already started one match.
    for (const char* button : {"QuitBtn", "CreditsBtn"})
    {
        enterMenu();
        click(button);
        const int before = gameplay->initCount;
        pressSpace();
        EXPECT_EQ(gameplay->initCount, before + 1) << "from the screen of " << button;
    }
}

// A screen opened by a button, and where Escape leads from it.
struct EscapeCase
{
    std::string name;
    // Empty for the main screen.
    std::string openedBy;
    // The only screen expected to show after Escape.
    int screenAfterEscape;
    // A widget that has the focus as Escape is pressed, if any.
    std::string focused = "";
};

// Lets gtest print a case by its name.
void PrintTo(const EscapeCase& c, std::ostream* out)
{
    *out << c.name;
}

class MenuStateEscape : public MenuStateTest, public ::testing::WithParamInterface<EscapeCase>
{
};

TEST_P(MenuStateEscape, DoesWhatTheScreensBackButtonDoes)
{
    // An empty openedBy keeps the test on the main screen.
    if (!GetParam().openedBy.empty())
        click(GetParam().openedBy);
    if (!GetParam().focused.empty())
        game.getGui().get(GetParam().focused)->setFocused(true);
    InputManager& input = InputManager::getInstance();
    for (bool down : {true, false})
    {
        // Escape goes through the game's event handling, so a focused widget gets the first chance
        // at it; the expected screen shows Escape still going back.
        game.handleEvent(keyEvent(sf::Keyboard::Escape, down));
        input.update();
        game.getStateManager().update(0.016f);
    }
    settle();
    EXPECT_EQ(visibleScreens(), Screens{GetParam().screenAfterEscape});
    // Escape never starts a match from any of these screens.
    EXPECT_EQ(gameplay->initCount, 0);
}

// On the main screen Escape opens the quit question (3); on the quit question it answers stay,
// returning to 1. The focused text box and slider must not keep Escape from going back.
INSTANTIATE_TEST_SUITE_P(
    Screens, MenuStateEscape,
    ::testing::Values(EscapeCase{"MainAsksWhetherToQuit", "", 3}, EscapeCase{"HighScores", "HighScoreBtn", 1},
                      EscapeCase{"QuitQuestionMeansStay", "QuitBtn", 1},
                      EscapeCase{"Credits", "CreditsBtn", 1}, EscapeCase{"Online", "PlayOnlineBtn", 1},
                      EscapeCase{"OnlineWhileTyping", "PlayOnlineBtn", 1, "AddressBox"},
                      EscapeCase{"OptionsOnAFocusedSlider", "OptionsBtn", 1, "MusicVolumeSlider"},
                      EscapeCase{"Options", "OptionsBtn", 1}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

TEST_F(MenuStateTest, OnTheOptionsScreenSpaceStartsAMatchUnlessAFocusedBoxTakesIt)
{
    click("OptionsBtn");
    const auto fullScreen = game.getGui().get<gui::CheckBox>("FullScreenCheck");
    ASSERT_TRUE(fullScreen);
    // With the box focused, Space reaches it through the game's event handling.
    fullScreen->setFocused(true);
    const bool checked = fullScreen->isChecked();
    pressSpaceThroughTheGame();
    EXPECT_NE(fullScreen->isChecked(), checked) << "Space ticks the focused box";
    EXPECT_EQ(gameplay->initCount, 0) << "and starts no match";

    // Once the box loses focus, the same Space starts a match.
    fullScreen->setFocused(false);
    pressSpaceThroughTheGame();
    EXPECT_EQ(gameplay->initCount, 1);
}

TEST_F(MenuStateTest, EscapeWhileAKeyIsBeingBoundCancelsTheBindingOnly)
{
    click("OptionsBtn");
    click("PlayerOnePumpKeyBtn");
    // Clicking the binding button leaves the options screen waiting for a key.
    ASSERT_TRUE(menu->getOptionsScreen().isWaitingForKey());
    InputManager& input = InputManager::getInstance();
    for (bool down : {true, false})
    {
        game.handleEvent(keyEvent(sf::Keyboard::Escape, down));
        input.update();
        game.getStateManager().update(0.016f);
    }
    // Escape only ends the wait; the test then expects the options screen (7) to still be the one
    // showing.
    EXPECT_FALSE(menu->getOptionsScreen().isWaitingForKey());
    EXPECT_EQ(visibleScreens(), Screens{7});
}

TEST_F(MenuStateTest, AControllerChoosesAndPressesTheButtonsTopToBottom)
{
    InputManager& input = InputManager::getInstance();
    // Two controllers are connected, and either one can move the choice.
    input.handleControllerConnected(2);
    input.handleControllerConnected(5);
    // One frame with the change, one to let go again.
    const auto padFrame = [&](const std::function<void(bool)>& change)
    {
        // Each padFrame is two frames, the change and then its release, with the menu updated
        // directly instead of through the state manager.
        for (bool down : {true, false})
        {
            change(down);
            input.update();
            menu->update(0.016f);
        }
        settle();
    };
    const auto stick = [&](unsigned int controller, float position)
    {
        // Controller and position are copied into the returned lambda because stick's parameters
        // are gone once it returns; input is captured by reference.
        return [&input, controller, position](bool down)
        {
            input.handleControllerAxis(controller, true, down ? position : 0.f);
        };
    };
    const auto buttonZero = [&](unsigned int controller)
    {
        return [&input, controller](bool down)
        {
            input.handleControllerButton(controller, 0, down);
        };
    };
    const auto chosen = [this]() -> std::string
    {
        // Matches the navigator's choice against the listed visible buttons; "" means none of them
        // is chosen.
        const auto current = menu->getControllerNavigator().getChosen(game.getGui());
        for (const char* name : {"StartGameBtn", "PlayAloneBtn", "PlayOnlineBtn", "LevelsBtn", "OptionsBtn",
                                 "HighScoreBtn", "CreditsBtn", "QuitBtn", "BackToMainBtn"})
        {
            const auto candidate = game.getGui().get<gui::Button>(name);
            if (candidate && candidate->isVisible() && candidate == current)
                return name;
        }
        return "";
    };

    // The first touch shows the top button; down and up move, row by row and left to right in a row,
    // wrapping round; either player's pad.
    for (const char* expected :
         {"StartGameBtn", "PlayAloneBtn", "PlayOnlineBtn", "LevelsBtn", "OptionsBtn", "HighScoreBtn"})
    {
        // The first push of the stick only shows StartGameBtn; each later push moves one step on,
        // to HighScoreBtn after five moves.
        padFrame(stick(2, 100.f));
        EXPECT_EQ(chosen(), expected);
    }
    for (int move = 0; move < 6; ++move)
        padFrame(stick(5, -100.f));
    EXPECT_EQ(chosen(), "QuitBtn");
    for (int move = 0; move < 6; ++move)
        padFrame(stick(2, 100.f));
    EXPECT_EQ(chosen(), "HighScoreBtn");
    EXPECT_EQ(visibleScreens(), Screens{1}) << "moving presses nothing";

    // Button 0 presses the chosen button; on the next screen the choice starts afresh.
    padFrame(buttonZero(2));
    // Button 0 pressed the chosen high score button, and on the new screen nothing is chosen yet.
    EXPECT_EQ(visibleScreens(), Screens{2});
    EXPECT_EQ(chosen(), "");
    // The other pad's first button 0 only shows BackToMainBtn; the second one presses it.
    padFrame(buttonZero(5));
    EXPECT_EQ(chosen(), "BackToMainBtn");
    padFrame(buttonZero(5));
    EXPECT_EQ(visibleScreens(), Screens{1});
    EXPECT_EQ(gameplay->initCount, 0);
}

TEST_F(MenuStateTest, EachStrengthButtonPlaysTheComputerAtItsStrengthAndKeepsIt)
{
    // Each strength differs from the one before it, so every round has to overwrite the kept
    // strength.
    const std::pair<const char*, ComputerStrength> buttons[] = {
        {"ComputerEasyBtn", ComputerStrength::Easy},
        {"ComputerHardBtn", ComputerStrength::Hard},
        {"ComputerNormalBtn", ComputerStrength::Normal}};
    for (const auto& [button, strength] : buttons)
    {
        enterMenu();
        click("PlayAloneBtn");
        const int before = gameplay->initCount;
        click(button);
        // One update applies the switch that the strength button asked for.
        game.getStateManager().update(0.016f);
        EXPECT_EQ(gameplay->initCount, before + 1) << button;
        // Taking the request also clears it, as the check after the loop shows.
        EXPECT_EQ(game.takeComputerMatchRequest(), strength) << button;
        EXPECT_EQ(game.getKeptComputerStrength(), strength) << button;
        // The settings file must hold a line of the form "computer = " followed by the strength's
        // lower-case name.
        EXPECT_NE(settingsText().find(std::string("computer = ") + toLowerCaseName(strength)),
                  std::string::npos)
            << settingsText();
    }
    // The request is taken once: the next match is the two players' again.
    EXPECT_EQ(game.takeComputerMatchRequest(), std::nullopt);
}

TEST_F(MenuStateTest, OnThePlayAloneScreenSpacePlaysTheStrengthLastChosenAndEscapeGoesBack)
{
    const auto hint = game.getGui().get<gui::Label>("SpaceHint");
    ASSERT_TRUE(hint);
    // The form's own hint text is kept to check that leaving the play alone screen restores it.
    const std::string formHint = hint->getText();
    game.keepComputerStrength(ComputerStrength::Hard);

    click("PlayAloneBtn");
    EXPECT_EQ(hint->getText(), "Press Space to play against Hard");
    // Escape is sent straight to the input, with no widget focus involved.
    pressKey(sf::Keyboard::Escape);
    EXPECT_EQ(visibleScreens(), Screens{1});
    EXPECT_EQ(hint->getText(), formHint);
    EXPECT_EQ(gameplay->initCount, 0);

    click("PlayAloneBtn");
    pressSpace();
    EXPECT_EQ(gameplay->initCount, 1);
    EXPECT_EQ(game.takeComputerMatchRequest(), ComputerStrength::Hard);
}

TEST_F(MenuStateTest, ComingBackFromAMatchAgainstTheComputerOpensThePlayAloneScreenOnce)
{
    // A kept strength and a noted computer match leave are set up as a finished match against the
    // computer would leave them.
    game.keepComputerStrength(ComputerStrength::Easy);
    game.getStateManager().changeState("MainState");
    game.getStateManager().update(0.016f);
    game.noteComputerMatchLeft();
    enterMenu();
    // The note sends the menu to the play alone screen (8), with the hint naming the kept
    // strength.
    EXPECT_EQ(visibleScreens(), Screens{8});
    EXPECT_EQ(game.getGui().get<gui::Label>("SpaceHint")->getText(), "Press Space to play against Easy");

    // A match between two players comes back to the main screen.
    game.getStateManager().changeState("MainState");
    game.getStateManager().update(0.016f);
    enterMenu();
    EXPECT_EQ(visibleScreens(), Screens{1});
}

TEST_F(MenuStateTest, ChairsTurnAtTheirOwnSteadySpeeds)
{
    const auto first = game.getGui().get("SpinningChair1");
    const auto second = game.getGui().get("SpinningChair2");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getOrigin(), sf::Vector2f(0.5f, 0.021f));

    // 100 steps of 0.01 s make one second, so each expected angle is that chair's turn per second:
    // 600 one way and 300 the other.
    for (int frame = 0; frame < 100; ++frame)
        menu->update(0.01f);
    EXPECT_NEAR(first->getRotation(), 600.f, 0.01f);
    EXPECT_NEAR(second->getRotation(), -300.f, 0.01f);
}

TEST_F(MenuStateTest, ComingBackRebuildsTheMenuOnTheMainScreenWithTheTableReadAgain)
{
    click("HighScoreBtn");
    const auto names = game.getGui().get<gui::ListBox>("HighScoreNameLstVw");
    ASSERT_TRUE(names);
    const std::size_t rows = names->getItemCount();
    EXPECT_GT(rows, 0u);

    // Leaving the menu removes every widget from the GUI.
    game.getStateManager().changeState("MainState");
    game.getStateManager().update(0.016f);
    EXPECT_TRUE(game.getGui().getWidgets().empty());
    enterMenu();

    EXPECT_EQ(visibleScreens(), Screens{1});
    const auto namesAgain = game.getGui().get<gui::ListBox>("HighScoreNameLstVw");
    ASSERT_TRUE(namesAgain);
    // A different widget shows the menu was built anew, and equal row counts show the table was
    // read again.
    EXPECT_NE(namesAgain, names);
    EXPECT_EQ(namesAgain->getItemCount(), rows);
    EXPECT_EQ(game.getGui().get<gui::ListBox>("HighScoreScoreLstVw")->getItemCount(), rows);
}

// A window size the game is resized to, and where the 1920 x 1080 picture must then be shown.
struct ResizedWindow
{
    std::string name;
    sf::Vector2u size;
    // Expected viewport as fractions of the window.
    sf::FloatRect viewport;
};

void PrintTo(const ResizedWindow& window, std::ostream* out)
{
    *out << window.name << " (" << window.size.x << "x" << window.size.y << ")";
}

class MenuStateAfterResize : public MenuStateTest, public ::testing::WithParamInterface<ResizedWindow>
{
};

TEST_P(MenuStateAfterResize, SceneGuiAndMouseShareTheNewLetterbox)
{
    // Unlike the rest of this suite, this test needs a real window.
    KESTREL_REQUIRE_DISPLAY();
    sf::RenderWindow& window = game.getWindow();
    // The window starts at the game's own size, and a matching Resized event sets a full-window
    // letterbox before the real resize.
    window.create(sf::VideoMode(1920, 1080), "menu test", sf::Style::None);
    game.getGui().setTarget(window);
    sf::Event resized;
    resized.type = sf::Event::Resized;
    resized.size = {1920, 1080};
    game.handleEvent(resized);
    // Back from a match, which leaves its camera's view on the window.
    game.getStateManager().changeState("MainState");
    game.getStateManager().update(0.016f);
    // A view far down the level is left on the window, as a match's camera would leave it;
    // entering the menu must replace it.
    window.setView(sf::View(sf::FloatRect(0.f, 3445.f, 1920.f, 1080.f)));
    enterMenu();

    // setSize followed by a Resized event mirrors what the window system reports. The update lets
    // the state respond to it.
    window.setSize(GetParam().size);
    resized.size = {GetParam().size.x, GetParam().size.y};
    game.handleEvent(resized);
    game.getStateManager().update(0.016f);

    const sf::View scene = window.getView();
    const sf::FloatRect& expected = GetParam().viewport;
    EXPECT_NEAR(scene.getViewport().left, expected.left, 1e-4f);
    EXPECT_NEAR(scene.getViewport().top, expected.top, 1e-4f);
    EXPECT_NEAR(scene.getViewport().width, expected.width, 1e-4f);
    EXPECT_NEAR(scene.getViewport().height, expected.height, 1e-4f);
    EXPECT_EQ(scene.getCenter(), sf::Vector2f(960.f, 540.f));
    EXPECT_EQ(scene.getSize(), sf::Vector2f(1920.f, 1080.f));

    // A click where the button is drawn reaches it, and the scene puts the same point under it.
    const auto button = game.getGui().get<gui::Button>("HighScoreBtn");
    ASSERT_TRUE(button);
    const sf::Vector2f centre =
        button->getAbsoluteTransform().transformPoint(button->getSize().x / 2, button->getSize().y / 2);
    // The button's centre goes to a pixel through the GUI's view and back through the window's
    // view; landing within 2 units means the scene and the GUI share one letterbox.
    const sf::Vector2i pixel = window.mapCoordsToPixel(centre, game.getGui().getView());
    const sf::Vector2f underPixel = window.mapPixelToCoords(pixel);
    EXPECT_NEAR(underPixel.x, centre.x, 2.f);
    EXPECT_NEAR(underPixel.y, centre.y, 2.f);

    sf::Event mouse;
    mouse.type = sf::Event::MouseMoved;
    mouse.mouseMove = {pixel.x, pixel.y};
    // The click goes through the game's event handling at that pixel, so it must hit the high
    // score button and open screen 2.
    game.handleEvent(mouse);
    for (const auto type : {sf::Event::MouseButtonPressed, sf::Event::MouseButtonReleased})
    {
        mouse.type = type;
        mouse.mouseButton = {sf::Mouse::Left, pixel.x, pixel.y};
        game.handleEvent(mouse);
    }
    settle();
    EXPECT_EQ(visibleScreens(), Screens{2});
}

// Each case's numbers follow from the scale, the smaller of the two window-to-picture ratios.
// 1280x1024 scales by 2/3 to a height of 720/1024 = 0.703125, centred at top (1 - 0.703125)/2 =
// 0.1484375. 2560x1080 scales by 1, giving a width of 1920/2560 = 0.75 and a left edge of 0.125.
// 1280x720 keeps the aspect and fills the window.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MenuStateAfterResize,
    ::testing::Values(ResizedWindow{"BarsAboveAndBelow", {1280, 1024}, {0.f, 0.1484375f, 1.f, 0.703125f}},
                      ResizedWindow{"BarsLeftAndRight", {2560, 1080}, {0.125f, 0.f, 0.75f, 1.f}},
                      ResizedWindow{"SameAspectSmaller", {1280, 720}, {0.f, 0.f, 1.f, 1.f}}),
    [](const ::testing::TestParamInfo<ResizedWindow>& info) { return info.param.name; });

} // namespace
} // namespace kestrel
