/*
 * Builds the menu from its form file on each entry, connects every named button to a screen change
 * or an action, and runs the shown screen each frame. init calls buildMenu (form, chairs, hidden
 * screens, buttons, level picker), then fills the high-score lists, attaches the options screen
 * and the online lobby, and may open straight onto the online or play alone screen. m_screen
 * records the shown screen and decides what update, goBack and handleEvent do; switchToScreen is
 * where it changes, and it also refreshes the Space hint. exit removes every widget, so the next
 * visit builds everything again.
 */
#include "ui/MenuState.h"

#include "app/Game.h"
#include "audio/SoundPlayer.h"
#include "core/ProfileScope.h"
#include "gameplay/LevelCatalog.h"
#include "gameplay/LevelLoader.h"
#include "gui/Button.h"
#include "gui/EditBox.h"
#include "gui/Label.h"
#include "gui/ListBox.h"
#include "input/InputManager.h"
#include "ui/GUIManager.h"
#include "ui/HighScoreReader.h"

#include <SFML/Window/VideoMode.hpp>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

namespace kestrel
{
namespace
{

// Both paths are relative, so they are resolved from the process's working directory.
const char* const MenuFormPath = "../assets/mainMenuGui.txt";
const char* const HighScoresPath = "../assets/highScores.txt";

// Degrees per second, scaled by the frame time in spinChairs; the negative speed turns the second
// chair the other way. At deltaTime 0.0167 the first chair turns about 10 degrees in a frame.
constexpr float FirstChairDegreesPerSecond = 600.f;
constexpr float SecondChairDegreesPerSecond = -300.f;

} // namespace

MenuState::MenuState(GameStateManager* gameStateManager, Game* game) : GameState(gameStateManager, game) {}

void MenuState::init()
{
    ProfileScope scope("kestrel::MenuState::init");

    // buildMenu switches to the main screen first, so the online request and the computer match
    // checked afterwards can replace that screen.
    buildMenu();
    loadHighScores();
    attachOptionsScreen();
    openOnlineScreenIfAsked();
    // When takeComputerMatchLeft reports true, the menu opens on the play alone screen instead of
    // the main one.
    if (m_game->takeComputerMatchLeft())
        switchToScreen(MenuScreen::PlayAlone);
}

void MenuState::attachOptionsScreen()
{
    Game* game = m_game;
    // The lambda captures the Game pointer and not this. The desktop's size is passed as the limit
    // on the window sizes offered.
    m_optionsScreen.attach(
        game->getGui(), game->getSettings(),
        [game](const Settings& settings, bool keepInFile) { game->changeSettings(settings, keepInFile); },
        sf::Vector2u(sf::VideoMode::getDesktopMode().width, sf::VideoMode::getDesktopMode().height));
}

void MenuState::openOnlineScreenIfAsked()
{
    net::OnlineSession& session = m_game->getOnlineSession();
    // The fingerprint is asked of the game through this lambda each time the lobby hosts or joins,
    // not once here.
    m_onlineLobby.attach(m_game->getGui(), session,
                         [game = m_game] { return game->getSimulationFingerprint(); });
    // Hosting uses the request's port and the game's match seed; joining builds "ADDRESS:PORT"
    // from the request, the same form the lobby accepts when typed.
    if (const auto request = m_game->takeOnlineRequest())
    {
        switchToScreen(MenuScreen::Online);
        if (request->host)
            m_onlineLobby.host(request->port, m_game->getMatchSeed());
        else
            m_onlineLobby.join(request->address + ":" + std::to_string(request->port));
    }
    else if (session.takeEnded())
        switchToScreen(MenuScreen::Online);
}

void MenuState::buildMenu()
{
    gui::Gui& gui = m_game->getGui();

    // A form that cannot be read has said why; the menu is then empty but Space still starts a match.
    if (!gui.loadWidgetsFromFile(MenuFormPath, true))
        gui.removeAllWidgets();

    GUIManager::getInstance().registerScreens(gui);

    m_spinningChair1 = gui.get("SpinningChair1");
    m_spinningChair2 = gui.get("SpinningChair2");
    // Either chair may be absent from the form; absent ones stay null and spinChairs skips them
    // too.
    for (const auto& chair : {m_spinningChair1, m_spinningChair2})
    {
        if (chair)
            chair->setOrigin(0.5f, 0.021f);
    }

    // Every top-level widget whose user data is not the Always id is hidden; switchToScreen then
    // shows the main screen's widgets.
    for (const auto& widget : gui.getWidgets())
    {
        if (widget->getUserData() != std::to_string(screenIdOf(MenuScreen::Always)))
            widget->setVisible(false);
    }

    const auto spaceHint = gui.get<gui::Label>("SpaceHint");
    // The form's own hint text is kept so switchToScreen can put it back after the play alone
    // screen has replaced it.
    m_spaceHint = spaceHint ? spaceHint->getText() : std::string();
    switchToScreen(MenuScreen::Main);
    connectButtons();
    m_levelPicker.attach(gui);
    Game* game = m_game;
    m_levelPicker.onChoose = [game](const std::filesystem::path& file)
    {
        game->chooseLevel(file);
    };
    // The navigator is reset because the widgets it moved between were removed and loaded again.
    m_controllerNavigator.reset();
}

void MenuState::connectButtons()
{
    gui::Gui& gui = m_game->getGui();
    GameStateManager* stateManager = m_gameStateManager;
    sf::RenderWindow* window = &m_game->getWindow();

    // Each entry pairs a button's name in the form with what a press does; handlers that switch
    // screens capture this, while the start and quit handlers capture only the state manager or
    // the window.
    const std::pair<const char*, std::function<void()>> handlers[] = {
        {"StartGameBtn",
         [stateManager]
         {
             stateManager->changeState("MainState");
         }},
        {"HighScoreBtn",
         [this]
         {
             switchToScreen(MenuScreen::HighScores);
         }},
        {"QuitBtn",
         [this]
         {
             switchToScreen(MenuScreen::QuitQuestion);
         }},
        {"PlayOnlineBtn",
         [this]
         {
             switchToScreen(MenuScreen::Online);
         }},
        {"PlayAloneBtn",
         [this]
         {
             switchToScreen(MenuScreen::PlayAlone);
         }},
        {"ComputerEasyBtn",
         [this]
         {
             playComputer(ComputerStrength::Easy);
         }},
        {"ComputerNormalBtn",
         [this]
         {
             playComputer(ComputerStrength::Normal);
         }},
        {"ComputerHardBtn",
         [this]
         {
             playComputer(ComputerStrength::Hard);
         }},
        {"PlayAloneBackBtn",
         [this]
         {
             switchToScreen(MenuScreen::Main);
         }},
        {"HostBtn",
         [this]
         {
             m_onlineLobby.host(net::OnlineSession::DefaultPort, m_game->getMatchSeed());
         }},
        {"JoinBtn",
         [this]
         {
             m_onlineLobby.join(m_onlineLobby.getTypedAddress());
         }},
        {"OnlineBackBtn",
         [this]
         {
             m_onlineLobby.cancel();
             switchToScreen(MenuScreen::Main);
         }},
        {"BackToMainBtn",
         [this]
         {
             switchToScreen(MenuScreen::Main);
         }},
        {"QuitNoBtn",
         [this]
         {
             switchToScreen(MenuScreen::Main);
         }},
        {"QuitYesBtn",
         [window]
         {
             window->close();
         }},
        {"CreditsBtn",
         [this]
         {
             switchToScreen(MenuScreen::Credits);
         }},
        {"CreditsBackBtn",
         [this]
         {
             switchToScreen(MenuScreen::Main);
         }},
        {"LevelsBtn",
         [this]
         {
             // The level list is read from the folders again on each visit to the screen, with the
             // current level file selected.
             m_levelPicker.show(LevelCatalog::defaultFolders(), levelFile());
             switchToScreen(MenuScreen::Levels);
         }},
        {"LevelsBackBtn",
         [this]
         {
             switchToScreen(MenuScreen::Main);
         }},
        {"OptionsBtn",
         [this]
         {
             switchToScreen(MenuScreen::Options);
         }},
        {"ResetOptionsBtn",
         [this]
         {
             m_optionsScreen.resetToDefaults();
         }},
        {"OptionsBackBtn",
         [this]
         {
             // A key binding in progress is cancelled before leaving, so the screen does not come
             // back still waiting for a key.
             m_optionsScreen.cancelBinding();
             switchToScreen(MenuScreen::Main);
         }},
    };

    // Buttons missing from the form are skipped. Each found button gets two handlers, the click
    // sound connected before the action.
    for (const auto& [name, handler] : handlers)
    {
        if (const auto button = gui.get<gui::Button>(name))
        {
            button->onPress.connect([] { SoundPlayer::getInstance().play(SoundEffect::MenuClick); });
            button->onPress.connect(handler);
        }
    }
    // Return in the address box joins just as the Join button does.
    if (const auto addressBox = gui.get<gui::EditBox>("AddressBox"))
        addressBox->onReturnKeyPress.connect([this] { m_onlineLobby.join(m_onlineLobby.getTypedAddress()); });
}

void MenuState::loadHighScores()
{
    std::vector<HighScoreEntry> entries;
    // Binary mode passes line endings to the reader untranslated. When the file cannot be opened,
    // entries stays empty and both lists end up cleared.
    std::ifstream file(HighScoresPath, std::ios::binary);
    if (file)
        entries = HighScoreReader::read(file, HighScoresPath);

    gui::Gui& gui = m_game->getGui();
    const auto names = gui.get<gui::ListBox>("HighScoreNameLstVw");
    const auto scores = gui.get<gui::ListBox>("HighScoreScoreLstVw");
    if (names)
        names->removeAllItems();
    if (scores)
        scores->removeAllItems();

    // Both lists get the same id for a row, so row i of names and row i of scores are the same
    // record, in the file's order.
    for (std::size_t index = 0; index < entries.size(); ++index)
    {
        const std::string id = std::to_string(index);
        if (names)
            names->addItem(entries[index].name, id);
        if (scores)
            scores->addItem(std::to_string(entries[index].score), id);
    }
}

void MenuState::switchToScreen(MenuScreen screen)
{
    GUIManager& screens = GUIManager::getInstance();
    // Hiding everything first means only the new screen's widgets and those of the Always screen
    // remain visible.
    screens.hideAllScreens();
    screens.showScreen(screenIdOf(screen));
    m_screen = screen;
    // Space types into the address box on the online screen rather than starting a match; on the
    // play alone screen it plays the computer at the strength last chosen.
    if (const auto spaceHint = m_game->getGui().get<gui::Label>("SpaceHint"))
    {
        // Hidden on the online screen, where Space types into the address box.
        spaceHint->setVisible(screen != MenuScreen::Online);
        spaceHint->setText(screen == MenuScreen::PlayAlone ? std::string("Press Space to play against ") +
                                                                 toString(m_game->getKeptComputerStrength())
                                                           : m_spaceHint);
    }
}

void MenuState::playComputer(ComputerStrength strength)
{
    // The strength is kept before the match starts, so the play alone hint and Space on that
    // screen next time use it.
    m_game->keepComputerStrength(strength);
    m_game->requestComputerMatch(strength);
    m_gameStateManager->changeState("MainState");
}

void MenuState::update(float deltaTime)
{
    ProfileScope scope("kestrel::MenuState::update");

    // The GUI's view is the letterbox the game refits on every resize; a match leaves its camera's
    // view on the window.
    m_game->getWindow().setView(m_game->getGui().getView());

    // The chairs turn before the Exit check, so they keep spinning on every screen.
    spinChairs(deltaTime);
    // After Exit nothing else runs this frame, so a Select pressed in the same frame is ignored.
    if (InputManager::getInstance().isKeyPressed("Exit", 0))
    {
        goBack();
        return;
    }
    // The online screen skips the Select check, so Space reaches the address box instead of
    // starting a match.
    if (m_screen == MenuScreen::Online)
    {
        updateOnline();
        return;
    }
    // OptionsScreen::update returns at once while the game's settings equal its own copy, so
    // calling it every frame is cheap.
    if (m_screen == MenuScreen::Options)
        m_optionsScreen.update(m_game->getSettings());
    if (InputManager::getInstance().isKeyPressed("Select", 0))
    {
        // On the play alone screen Space plays the strength kept from last time.
        if (m_screen == MenuScreen::PlayAlone)
            playComputer(m_game->getKeptComputerStrength());
        else
            m_gameStateManager->changeState("MainState");
        return;
    }
    // The controller navigator runs only in frames where neither Exit nor Select acted.
    m_controllerNavigator.update(m_game->getGui());
}

void MenuState::goBack()
{
    // A key being bound is cancelled first (a controller's Back; Escape the options screen takes itself).
    if (m_screen == MenuScreen::Options && m_optionsScreen.cancelBinding())
        return;
    // Pressing a screen's Back button runs its onPress handlers, the click sound included, just as
    // a mouse click does. The main screen's entry is QuitBtn, which opens the quit question.
    const std::pair<MenuScreen, const char*> backButtons[] = {
        {MenuScreen::Main, "QuitBtn"},           {MenuScreen::HighScores, "BackToMainBtn"},
        {MenuScreen::QuitQuestion, "QuitNoBtn"}, {MenuScreen::Credits, "CreditsBackBtn"},
        {MenuScreen::Online, "OnlineBackBtn"},   {MenuScreen::Options, "OptionsBackBtn"},
        {MenuScreen::Levels, "LevelsBackBtn"},   {MenuScreen::PlayAlone, "PlayAloneBackBtn"},
    };
    for (const auto& [screen, name] : backButtons)
    {
        if (screen != m_screen)
            continue;
        // A hidden or missing button is not pressed; the loop goes on and the fallback below runs.
        if (const auto button = m_game->getGui().get<gui::Button>(name); button && button->isVisible())
        {
            button->press();
            return;
        }
    }
    // A form without the button: back to the main screen all the same.
    if (m_screen == MenuScreen::Online)
        m_onlineLobby.cancel();
    // Example: on the Levels screen with no LevelsBackBtn this goes to Main; on Main with no
    // QuitBtn it goes to the quit question.
    switchToScreen(m_screen == MenuScreen::Main ? MenuScreen::QuitQuestion : MenuScreen::Main);
}

bool MenuState::handleEvent(const sf::Event& event)
{
    // Only the options screen takes events; the result says whether it consumed this one.
    return m_screen == MenuScreen::Options && m_optionsScreen.handleEvent(event);
}

void MenuState::updateOnline()
{
    // Space types into the address box here; Escape (in update) stops waiting or connecting.
    net::OnlineSession& session = m_game->getOnlineSession();
    // Its news is on this screen already: nothing to reopen it for next time.
    session.takeEnded();
    m_onlineLobby.update(m_game->getOnlineNews());
    m_controllerNavigator.update(m_game->getGui());
    // As soon as the session reaches Playing, the match state replaces the menu.
    if (session.getPhase() == net::OnlineSession::Phase::Playing)
        m_gameStateManager->changeState("MainState");
}

void MenuState::spinChairs(float deltaTime)
{
    // Rotation accumulates from the widget's current angle; with deltaTime 0.5 the first chair
    // gains 300 degrees and the second loses 150.
    if (m_spinningChair1)
        m_spinningChair1->setRotation(m_spinningChair1->getRotation() +
                                      FirstChairDegreesPerSecond * deltaTime);
    if (m_spinningChair2)
        m_spinningChair2->setRotation(m_spinningChair2->getRotation() +
                                      SecondChairDegreesPerSecond * deltaTime);
}

void MenuState::draw()
{
    // Draws nothing itself.
    ProfileScope scope("kestrel::MenuState::draw");
}

void MenuState::exit()
{
    ProfileScope scope("kestrel::MenuState::exit");
    // Removing the widgets here is why init loads the form again on every visit.
    m_game->getGui().removeAllWidgets();
}

} // namespace kestrel
