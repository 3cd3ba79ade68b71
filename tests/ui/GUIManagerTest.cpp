/*
 * Tests for GUIManager, which splits the top-level widgets of a gui::Gui into numbered screens
 * based on each widget's UserData text. The fixture builds panels from a list of user-data
 * strings, calls registerScreens, and reads each screen back as a list of widget names. Other
 * tests then call showScreen and hideAllScreens and check visibility, the slide-in position over
 * time, and the diagnostics printed to standard output, which CoutCapture collects. Each test
 * resets the singleton first, because registrations persist across tests.
 */
#include "ui/GUIManager.h"

#include "gui/Gui.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>

namespace kestrel
{
namespace
{

// Collects standard output while alive.
class CoutCapture
{
public:
    // m_buffer is declared before m_previous, so it is already constructed when its buffer is
    // swapped into std::cout here.
    CoutCapture() : m_previous(std::cout.rdbuf(m_buffer.rdbuf())) {}
    // Restoring the old buffer on destruction is required; otherwise std::cout would keep pointing
    // at a destroyed stream.
    ~CoutCapture() { std::cout.rdbuf(m_previous); }
    std::string text() const { return m_buffer.str(); }

private:
    std::ostringstream m_buffer;
    std::streambuf* m_previous;
};

class GUIManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GUIManager::getInstance().reset();
        gui.setSize({1920, 1080});
    }
    void TearDown() override { GUIManager::getInstance().reset(); }

    // One panel per entry, named after its user data ("none" for a panel without any).
    void load(const std::vector<std::string>& userData)
    {
        std::string form;
        int index = 0;
        for (const std::string& data : userData)
        {
            // Every panel sits at (100, 700), which gives the slide-in test a fixed resting
            // position. A later load replaces the earlier widgets in gui, and the last test
            // depends on that.
            form += "Panel.W" + std::to_string(index++) + " { Position = (100, 700); Size = (50, 50);";
            if (data != "none")
            {
                form += " UserData = \"" + data + "\";";
            }
            form += " }\n";
        }
        ASSERT_TRUE(gui.loadWidgetsFromString(form));
    }

    std::vector<std::string> screenNames(int screenId) const
    {
        std::vector<std::string> names;
        // getScreen returns an empty list for an id with no screen, including ScreenCount.
        for (const auto& widget : GUIManager::getInstance().getScreen(screenId))
        {
            names.push_back(widget->getWidgetName());
        }
        return names;
    }

    gui::Gui gui;
};

// The user data of a widget in no screen: the number after the last screen.
const std::string PastTheLastScreen = std::to_string(GUIManager::ScreenCount);

} // namespace

TEST_F(GUIManagerTest, ScreensComeFromTheUserData)
{
    // By index: "abc", a missing value and "" (W4, W5, W11) fall back to screen 0. " 3 " goes to
    // 3, "2.9" to 2 and "4x" to 4, because leading digits are read and the rest is ignored. "-1"
    // (W7) and PastTheLastScreen (W6) belong to no screen.
    load({"0", "1", "2", "1", "abc", "none", PastTheLastScreen, "-1", " 3 ", "2.9", "4x", "", "5"});
    GUIManager& manager = GUIManager::getInstance();
    manager.registerScreens(gui);

    EXPECT_EQ(manager.getCurrentState(), GUIState::MainMenu);
    EXPECT_EQ(screenNames(0), (std::vector<std::string>{"W0", "W4", "W5", "W11"}));
    EXPECT_EQ(screenNames(1), (std::vector<std::string>{"W1", "W3"}));
    EXPECT_EQ(screenNames(2), (std::vector<std::string>{"W2", "W9"}));
    EXPECT_EQ(screenNames(3), (std::vector<std::string>{"W8"}));
    EXPECT_EQ(screenNames(4), (std::vector<std::string>{"W10"}));
    EXPECT_EQ(screenNames(5), (std::vector<std::string>{"W12"}));
    EXPECT_TRUE(screenNames(GUIManager::ScreenCount).empty()) << PastTheLastScreen << " is in no screen";
}

TEST_F(GUIManagerTest, OnlyTopLevelWidgetsTakePart)
{
    ASSERT_TRUE(
        gui.loadWidgetsFromString("Panel.Outer { UserData = \"2\"; Panel.Inner { UserData = \"1\"; } }"));
    GUIManager::getInstance().registerScreens(gui);
    EXPECT_EQ(screenNames(2), (std::vector<std::string>{"Outer"}));
    EXPECT_TRUE(screenNames(1).empty());
}

TEST_F(GUIManagerTest, ShowingAScreenSlidesItsWidgetsInFromBelow)
{
    load({"0", "1", "2"});
    GUIManager& manager = GUIManager::getInstance();
    manager.registerScreens(gui);
    manager.hideAllScreens();
    const auto second = gui.get("W2");
    EXPECT_FALSE(second->isVisible());

    manager.showScreen(2);
    EXPECT_TRUE(second->isVisible()) << "visible as the effect starts";
    // The slide starts at the gui's bottom edge, y = 1080, which is 380 pixels below the resting y
    // of 700.
    EXPECT_EQ(second->getPosition(), sf::Vector2f(100, 1080));
    gui.updateTime(sf::milliseconds(100));
    // After 100 ms the panel has moved 190 of those 380 pixels, halfway, so the full slide takes
    // 200 ms.
    EXPECT_FLOAT_EQ(second->getPosition().y, 890);
    gui.updateTime(sf::milliseconds(100));
    EXPECT_EQ(second->getPosition(), sf::Vector2f(100, 700));
    EXPECT_FALSE(gui.get("W1")->isVisible());
    EXPECT_EQ(gui.get("W0")->getPosition(), sf::Vector2f(100, 700)) << "screen 0 is not moved";
}

TEST_F(GUIManagerTest, ScreenZeroStaysThroughEveryHide)
{
    // W5 is in no screen, and W6 is a second member of screen 0, so screen 0 is checked with more
    // than one widget.
    load({"0", "1", "2", "3", "4", PastTheLastScreen, "0"});
    GUIManager& manager = GUIManager::getInstance();
    manager.registerScreens(gui);
    for (int screenId = 1; screenId <= 4; ++screenId)
    {
        manager.showScreen(screenId);
        manager.hideAllScreens();
        EXPECT_TRUE(gui.get("W0")->isVisible());
        EXPECT_TRUE(gui.get("W6")->isVisible());
        for (int other = 1; other <= 4; ++other)
        {
            EXPECT_FALSE(gui.get("W" + std::to_string(other))->isVisible()) << other;
        }
    }
    // W5 is only hidden by this direct call; no later showScreen call makes it visible again.
    EXPECT_TRUE(gui.get("W5")->isVisible()) << "a widget in no screen is neither hidden nor shown here";
    gui.get("W5")->setVisible(false);
    for (int screenId = 0; screenId <= 4; ++screenId)
    {
        manager.showScreen(screenId);
    }
    EXPECT_FALSE(gui.get("W5")->isVisible()) << "and once hidden, nothing shows it again";
}

TEST_F(GUIManagerTest, UnknownScreensAreReportedAndEmptyOnesAreNot)
{
    load({"0", "1"});
    GUIManager& manager = GUIManager::getInstance();
    manager.registerScreens(gui);
    manager.hideAllScreens();

    CoutCapture out;
    manager.showScreen(3);
    // Screen 3 is a known screen with no widgets, which is different from an unknown id.
    EXPECT_EQ(out.text(), "") << "an empty screen shows nothing and says nothing";
    EXPECT_TRUE(manager.getScreen(GUIManager::ScreenCount).empty());
    manager.showScreen(GUIManager::ScreenCount);
    // The state printed here is the one set by registration; compare the 0 printed before any
    // registration.
    EXPECT_EQ(out.text(),
              "GUIManager::showScreen - screen id not contained in m_screens / GUIState: 1, Screen: " +
                  PastTheLastScreen + "\n");
    EXPECT_FALSE(gui.get("W1")->isVisible());
}

TEST_F(GUIManagerTest, BeforeAnyRegistrationEveryScreenIsUnknown)
{
    CoutCapture out;
    GUIManager::getInstance().showScreen(1);
    // With no screens registered, hideAllScreens prints nothing, while showScreen reports every id
    // as unknown.
    GUIManager::getInstance().hideAllScreens();
    EXPECT_EQ(out.text(),
              "GUIManager::showScreen - screen id not contained in m_screens / GUIState: 0, Screen: 1\n");
}

TEST_F(GUIManagerTest, RegisteringAgainReplacesTheScreensAndLetsTheOldWidgetsGo)
{
    load({"1", "2"});
    GUIManager& manager = GUIManager::getInstance();
    manager.registerScreens(gui);
    // weak_ptr observes W0's lifetime without keeping it alive, so only the manager's reference
    // can hold the widget.
    std::weak_ptr<gui::Widget> old = gui.get("W0");

    load({"3"});
    EXPECT_FALSE(old.expired()) << "the manager keeps its widgets until they are replaced";
    // Re-registering drops the manager's last reference to the old W0, which the reload has
    // already removed from gui.
    manager.registerScreens(gui);
    EXPECT_TRUE(old.expired());
    EXPECT_TRUE(screenNames(1).empty());
    EXPECT_TRUE(screenNames(2).empty());
    EXPECT_EQ(screenNames(3), (std::vector<std::string>{"W0"}));
    // Screens 1 and 2 are now empty, but they still exist, so showing them prints nothing.
    for (int screenId = 0; screenId < GUIManager::ScreenCount; ++screenId)
    {
        CoutCapture out;
        manager.showScreen(screenId);
        EXPECT_EQ(out.text(), "") << "all five screens exist after a registration: " << screenId;
    }
}

} // namespace kestrel
