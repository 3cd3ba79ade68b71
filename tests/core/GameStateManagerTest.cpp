/*
 * Checks GameStateManager's switching rules, using states that only write their calls into a
 * shared journal. changeState only records a request. The next update runs the old state's exit,
 * then the new state's init, then its update. draw and handleEvent reach only the current state.
 * Before any request nothing runs, repeated requests keep the last one, an unknown name cancels a
 * pending request, and a request for the running state is dropped.
 */
#include "core/GameStateManager.h"

#include <SFML/Window/Event.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestrel
{
namespace
{

// Records every call it receives into a shared journal.
class RecordingState : public GameState
{
public:
    // Both GameState constructor arguments are null; the overrides here use nothing but the name
    // and the journal.
    RecordingState(std::string name, std::vector<std::string>& journal)
        : GameState(nullptr, nullptr)
        , m_name(std::move(name))
        , m_journal(journal)
    {
    }

    void init() override { m_journal.push_back(m_name + ".init"); }
    void exit() override { m_journal.push_back(m_name + ".exit"); }
    void update(float) override { m_journal.push_back(m_name + ".update"); }
    void draw() override { m_journal.push_back(m_name + ".draw"); }
    // The menu keeps the events it is offered; the match lets them go on.
    bool handleEvent(const sf::Event&) override
    {
        m_journal.push_back(m_name + ".event");
        // Only the state named "menu" keeps events, so the answer shows which state the manager
        // asked.
        return m_name == "menu";
    }

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

class GameStateManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager.registerState("MenuState", std::make_shared<RecordingState>("menu", journal));
        manager.registerState("MainState", std::make_shared<RecordingState>("main", journal));
    }

    // One frame is an update followed by a draw, the order in which the switch rules are observed.
    void frame()
    {
        manager.update(0.016f);
        manager.draw();
    }

    GameStateManager manager;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(GameStateManagerTest, NothingRunsBeforeTheFirstRequest)
{
    frame();
    manager.exitCurrentState();
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameStateManagerTest, EventsGoToTheCurrentStateOnlyAndItsAnswerIsPassedOn)
{
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    EXPECT_FALSE(manager.handleEvent(event)) << "no state, nobody keeps it";
    manager.changeState("MenuState");
    EXPECT_FALSE(manager.handleEvent(event)) << "a requested state sees nothing before its switch";
    frame();
    // After the frame the menu is current, and the manager returns its true answer; the later
    // false comes from the main state in the same way.
    EXPECT_TRUE(manager.handleEvent(event));
    manager.changeState("MainState");
    frame();
    EXPECT_FALSE(manager.handleEvent(event));
    EXPECT_EQ(journal, (Journal{"menu.init", "menu.update", "menu.draw", "menu.event", "menu.exit",
                                "main.init", "main.update", "main.draw", "main.event"}));
}

TEST_F(GameStateManagerTest, SwitchRunsExitInitUpdateDrawInThatOrder)
{
    manager.changeState("MenuState");
    frame();
    manager.changeState("MainState");
    frame();
    EXPECT_EQ(journal, (Journal{"menu.init", "menu.update", "menu.draw", "menu.exit", "main.init",
                                "main.update", "main.draw"}));
}

TEST_F(GameStateManagerTest, RequestTakesEffectOnlyAtTheNextUpdate)
{
    manager.changeState("MenuState");
    frame();
    journal.clear();

    manager.update(0.016f);
    // Requested in the middle of a frame, the switch waits for the next update, so this draw still
    // goes to the menu.
    manager.changeState("MainState"); // as a state's update would
    manager.draw();
    EXPECT_EQ(journal, (Journal{"menu.update", "menu.draw"}));
}

TEST_F(GameStateManagerTest, LastRequestWinsAndUnknownNameCancels)
{
    manager.changeState("MainState");
    manager.changeState("MenuState");
    frame();
    EXPECT_EQ(journal.front(), "menu.init");
    journal.clear();

    manager.changeState("MainState");
    // The unknown name clears the pending MainState request instead of being ignored, so the menu
    // keeps running.
    manager.changeState("NoSuchState");
    frame();
    EXPECT_EQ(journal, (Journal{"menu.update", "menu.draw"}));
}

TEST_F(GameStateManagerTest, RequestForTheCurrentStateIsDropped)
{
    manager.changeState("MenuState");
    frame();
    journal.clear();
    manager.changeState("MenuState");
    frame();
    EXPECT_EQ(journal, (Journal{"menu.update", "menu.draw"}));
}

TEST_F(GameStateManagerTest, ExitCurrentStateRunsExitOfTheCurrentStateOnly)
{
    manager.changeState("MenuState");
    frame();
    manager.changeState("MainState");
    frame();
    journal.clear();
    manager.exitCurrentState();
    EXPECT_EQ(journal, (Journal{"main.exit"}));
}

TEST_F(GameStateManagerTest, ReplacingTheCurrentStateLeavesNoDanglingState)
{
    manager.changeState("MenuState");
    frame();
    // Registering again under the running state's name replaces it. The next frame runs no state
    // at all, and the later request inits menu2 without first running an exit of the old menu.
    manager.registerState("MenuState", std::make_shared<RecordingState>("menu2", journal));
    journal.clear();
    frame();
    EXPECT_TRUE(journal.empty());
    manager.changeState("MenuState");
    frame();
    EXPECT_EQ(journal.front(), "menu2.init");
}

} // namespace
} // namespace kestrel
