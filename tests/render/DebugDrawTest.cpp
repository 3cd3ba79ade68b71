/*
 * Tests the debug overlay singleton, covering five behaviours: how drawLine turns a segment into a
 * filled four-corner shape, which segments it drops, how a release of A switches it on and off
 * through the input singleton, what it prints when its font is missing, and how draw renders
 * collected shapes once and then forgets them. The fixture resets both singletons before and after
 * every test, because each is a process-wide instance whose enabled state, collected shapes and
 * key state would otherwise carry into the next test. Pixel tests need a display. Font tests
 * change the working directory and restore it afterwards.
 */
#include "render/DebugDraw.h"

#include "RenderTestSupport.h"
#include "input/InputManager.h"
#include "support/OutputCapture.h"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace kestrel
{
// Builds overlays of its own, so a test can watch the construction from another folder.
struct DebugDrawTestAccess
{
    // Each call runs the constructor again, so its font loading happens under whatever working
    // directory the test has set at that moment.
    static DebugDraw make() { return DebugDraw(); }
};
} // namespace kestrel

using namespace kestrel;
using kestrel::test::capture;
using kestrel::test::OutputCapture;

namespace
{

class DebugDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resetting both here means each test starts enabled with no shapes and no keys held,
        // whatever order the tests run in.
        debugDraw.reset();
        InputManager::getInstance().reset();
    }
    void TearDown() override
    {
        debugDraw.reset();
        InputManager::getInstance().reset();
    }

    // One frame of key handling as the game does it: events, then the input step, then the overlay.
    void frame(const std::vector<std::pair<sf::Keyboard::Key, bool>>& keyEvents = {})
    {
        // Events go in before InputManager::update so that this frame's update sees them. The
        // overlay updates last so it reads this frame's press and release state.
        for (const auto& [key, isDown] : keyEvents)
        {
            InputManager::getInstance().handleKeyEvent(key, isDown);
        }
        InputManager::getInstance().update();
        debugDraw.update();
    }

    std::vector<sf::Vector2f> corners(std::size_t shapeIndex) const
    {
        // at() throws on an index past the collected shapes. A shape that is not a ConvexShape
        // gives a null pointer, and the loop then yields an empty vector.
        auto shape = std::dynamic_pointer_cast<sf::ConvexShape>(debugDraw.getShapes().at(shapeIndex));
        std::vector<sf::Vector2f> points;
        for (std::size_t i = 0; shape && i < shape->getPointCount(); ++i)
        {
            points.push_back(shape->getPoint(i));
        }
        return points;
    }

    // A reference to the shared instance, so every test in this fixture works on the same object;
    // this is why SetUp and TearDown reset it.
    DebugDraw& debugDraw = DebugDraw::getInstance();
};

} // namespace

TEST_F(DebugDrawTest, ALineBecomesARectangleOfItsThicknessCentredOnIt)
{
    struct Case
    {
        sf::Vector2f from;
        sf::Vector2f to;
        float thickness;
        std::vector<sf::Vector2f> expected;
    };
    // Each corner lies half the thickness to either side of an end point. The line at y 300 with
    // thickness 2 gives y 301 and 299. The vertical line from the origin with thickness 4 gives x
    // -2 and 2.
    const std::vector<Case> cases = {
        {{420.f, 300.f},
         {1532.f, 300.f},
         2.f,
         {{420.f, 301.f}, {420.f, 299.f}, {1532.f, 299.f}, {1532.f, 301.f}}},
        {{0.f, 0.f}, {0.f, 10.f}, 4.f, {{-2.f, 0.f}, {2.f, 0.f}, {2.f, 10.f}, {-2.f, 10.f}}},
    };
    // Nothing clears the shapes between cases, so case i's shape is the i-th collected, which lets
    // corners(i) find it.
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        debugDraw.drawLine(cases[i].from, cases[i].to, sf::Color(150, 106, 57, 255), cases[i].thickness);
        EXPECT_EQ(corners(i), cases[i].expected);
        auto shape = std::dynamic_pointer_cast<sf::ConvexShape>(debugDraw.getShapes().at(i));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->getFillColor(), sf::Color(150, 106, 57, 255));
        EXPECT_EQ(shape->getOutlineThickness(), 0.f);
    }
}

TEST_F(DebugDrawTest, LinesShorterThanOneUnitAreDropped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The lengths are 0, about 0.85 (the square root of 0.72), 0.999 and NaN; a NaN length fails
    // any comparison with 1. The line drawn after these has length exactly 1 and is kept, so only
    // lengths below 1 are dropped.
    const std::vector<std::pair<sf::Vector2f, sf::Vector2f>> shortLines = {
        {{5.f, 5.f}, {5.f, 5.f}},
        {{0.f, 0.f}, {0.6f, 0.6f}},
        {{0.f, 0.f}, {0.f, 0.999f}},
        {{nan, 0.f}, {10.f, 0.f}},
    };
    for (const auto& [from, to] : shortLines)
    {
        debugDraw.drawLine(from, to, sf::Color::Red, 2.f);
    }
    EXPECT_TRUE(debugDraw.getShapes().empty());
    debugDraw.drawLine({0.f, 0.f}, {0.f, 1.f}, sf::Color::Red, 2.f);
    EXPECT_EQ(debugDraw.getShapes().size(), 1u);
}

TEST_F(DebugDrawTest, ReleasingAToggles)
{
    // The overlay starts enabled. It flips on the frame a release of A is seen, and never on the
    // press or while A is held.
    EXPECT_TRUE(debugDraw.isEnabled());
    frame({{sf::Keyboard::A, true}});
    EXPECT_TRUE(debugDraw.isEnabled()) << "a press alone does not toggle";
    frame();
    EXPECT_TRUE(debugDraw.isEnabled()) << "holding does not toggle";
    frame({{sf::Keyboard::A, false}});
    EXPECT_FALSE(debugDraw.isEnabled());
    frame();
    EXPECT_FALSE(debugDraw.isEnabled()) << "a release is seen in one frame only";
    frame({{sf::Keyboard::S, true}});
    frame({{sf::Keyboard::S, false}});
    EXPECT_FALSE(debugDraw.isEnabled()) << "other keys do not toggle";
    frame({{sf::Keyboard::A, true}});
    frame({{sf::Keyboard::A, false}});
    EXPECT_TRUE(debugDraw.isEnabled());
}

TEST_F(DebugDrawTest, WhileOffNothingIsCollected)
{
    frame({{sf::Keyboard::A, true}});
    frame({{sf::Keyboard::A, false}});
    ASSERT_FALSE(debugDraw.isEnabled());
    // While off, drawLine adds nothing at all; the shapes are not just hidden at draw time.
    debugDraw.drawLine({0.f, 0.f}, {100.f, 0.f}, sf::Color::Red, 2.f);
    EXPECT_TRUE(debugDraw.getShapes().empty());
}

TEST_F(DebugDrawTest, AMissingFontGivesOnlyTheGamesMessage)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path elsewhere =
        std::filesystem::temp_directory_path() / "wobbleton-no-assets" / "bin";
    // The folder is created first so that changing into it cannot fail. create_directories does
    // not fail when the folder already exists from an earlier run.
    std::filesystem::create_directories(elsewhere);
    std::filesystem::current_path(elsewhere);
    {
        OutputCapture err;
        DebugDraw fresh = DebugDrawTestAccess::make();
        // EXPECT rather than ASSERT here and below, so a failure still reaches the line that
        // restores the working directory.
        EXPECT_EQ(err.text(), "Could not load font\n");
        fresh.drawLine({0.f, 0.f}, {10.f, 0.f}, sf::Color::Red, 1.f);
        EXPECT_EQ(fresh.getShapes().size(), 1u) << "the overlay works without its font";
    }
    std::filesystem::current_path(previous);
}

TEST_F(DebugDrawTest, TheGamesFontLoadsQuietly)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    // The bin folder beside the assets folder is where the constructor finds its font, which shows
    // as empty error output.
    std::filesystem::current_path(std::filesystem::path(WOBBLETON_ASSETS_DIR).parent_path() / "bin");
    {
        OutputCapture err;
        DebugDraw fresh = DebugDrawTestAccess::make();
        EXPECT_EQ(err.text(), "");
    }
    std::filesystem::current_path(previous);
}

TEST_F(DebugDrawTest, DrawsCollectedLinesInOrderThenForgetsThem)
{
    KESTREL_REQUIRE_DISPLAY();
    auto window = kestrel::test::makeWindow();
    // Two crossing lines: the second is drawn over the first where they meet.
    debugDraw.drawLine({0.f, 10.f}, {64.f, 10.f}, sf::Color::Red, 4.f);
    debugDraw.drawLine({30.f, 0.f}, {30.f, 64.f}, sf::Color::Blue, 4.f);

    window->clear(sf::Color::Black);
    debugDraw.draw(*window);
    sf::Image shot = capture(*window);
    EXPECT_EQ(shot.getPixel(5, 10), sf::Color::Red);
    EXPECT_EQ(shot.getPixel(30, 10), sf::Color::Blue);
    EXPECT_EQ(shot.getPixel(30, 40), sf::Color::Blue);
    // draw empties the collection, so the second draw below has nothing to render.
    EXPECT_TRUE(debugDraw.getShapes().empty());

    // The next frame shows nothing unless asked again.
    window->clear(sf::Color::Black);
    debugDraw.draw(*window);
    shot = capture(*window);
    EXPECT_EQ(shot.getPixel(5, 10), sf::Color::Black);
}

TEST_F(DebugDrawTest, SwitchedOffItDrawsNothingAndShowsNewLinesOnceOnAgain)
{
    KESTREL_REQUIRE_DISPLAY();
    auto window = kestrel::test::makeWindow();
    debugDraw.drawLine({0.f, 10.f}, {64.f, 10.f}, sf::Color::Red, 4.f);
    frame({{sf::Keyboard::A, true}});
    frame({{sf::Keyboard::A, false}});
    ASSERT_FALSE(debugDraw.isEnabled());

    window->clear(sf::Color::Black);
    debugDraw.draw(*window);
    EXPECT_EQ(capture(*window).getPixel(5, 10), sf::Color::Black);
    // Switched off, draw still throws away what was collected while it was on, so the red line
    // never shows up after the overlay is switched on again.
    EXPECT_TRUE(debugDraw.getShapes().empty()) << "collected shapes are dropped even while off";

    frame({{sf::Keyboard::A, true}});
    frame({{sf::Keyboard::A, false}});
    // Only this line, drawn after switching back on, produces the red pixel.
    debugDraw.drawLine({0.f, 10.f}, {64.f, 10.f}, sf::Color::Red, 4.f);
    window->clear(sf::Color::Black);
    debugDraw.draw(*window);
    EXPECT_EQ(capture(*window).getPixel(5, 10), sf::Color::Red);
}
