#include "render/CameraRenderComponent.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

using namespace kestrel;

namespace
{
using CameraRenderComponentTest = kestrel::test::DisplayTest;

// The game's picture, 1920 x 1080 from the origin.
const sf::FloatRect Picture(0.f, 0.f, 1920.f, 1080.f);

// A view the game may put on the window after the camera was built: its picture, with bars where the
// window's aspect differs.
struct WindowView
{
    std::string name;
    sf::FloatRect viewport;
};

void PrintTo(const WindowView& view, std::ostream* out)
{
    *out << view.name;
}

class CameraAfterWindowViewChange : public CameraRenderComponentTest,
                                    public ::testing::WithParamInterface<WindowView>
{
};

} // namespace

TEST_F(CameraRenderComponentTest, CentresTheWindowsViewOnItsObject)
{
    KESTREL_REQUIRE_DISPLAY();
    window->setView(sf::View(Picture));
    auto camera = std::make_shared<GameObject>("Camera");
    auto component = camera->addComponent<CameraRenderComponent>(*window);
    ASSERT_TRUE(camera->init());

    camera->setPosition(960.f, 540.f);
    camera->update(0.016f);
    const sf::View& shown = window->getView();
    EXPECT_EQ(shown.getCenter(), sf::Vector2f(960.f, 540.f));
    EXPECT_EQ(shown.getSize(), sf::Vector2f(1920.f, 1080.f));
    // The top left corner of the screen is the world's origin.
    EXPECT_EQ(window->mapPixelToCoords({0, 0}), sf::Vector2f(0.f, 0.f));

    camera->setPosition(960.f, 3985.f);
    camera->update(0.016f);
    EXPECT_EQ(window->getView().getCenter(), sf::Vector2f(960.f, 3985.f));
    EXPECT_EQ(window->getView().getSize(), sf::Vector2f(1920.f, 1080.f));
    EXPECT_EQ(component->getView().getCenter(), sf::Vector2f(960.f, 3985.f));
}

TEST_P(CameraAfterWindowViewChange, KeepsTheNewViewportAndSizeAroundItsObject)
{
    KESTREL_REQUIRE_DISPLAY();
    window->setView(sf::View(Picture));
    auto camera = std::make_shared<GameObject>("Camera");
    auto component = camera->addComponent<CameraRenderComponent>(*window);
    ASSERT_TRUE(camera->init());
    camera->setPosition(960.f, 3985.f);
    camera->update(0.016f);

    // As the game refits the window's view after a resize: the picture again, in new bars.
    sf::View refitted(Picture);
    refitted.setViewport(GetParam().viewport);
    window->setView(refitted);
    camera->update(0.016f);

    const sf::View& shown = window->getView();
    EXPECT_EQ(shown.getViewport(), GetParam().viewport);
    EXPECT_EQ(shown.getSize(), sf::Vector2f(1920.f, 1080.f));
    EXPECT_EQ(shown.getCenter(), sf::Vector2f(960.f, 3985.f));
    EXPECT_EQ(component->getView().getViewport(), GetParam().viewport);

    // The followed point stays in the middle of the picture, and the picture's top left corner sits
    // at the bars' inner corner.
    const sf::Vector2u size = window->getSize();
    const sf::FloatRect& viewport = GetParam().viewport;
    const sf::Vector2i middle(static_cast<int>(size.x * (viewport.left + viewport.width / 2)),
                              static_cast<int>(size.y * (viewport.top + viewport.height / 2)));
    const sf::Vector2i corner(static_cast<int>(size.x * viewport.left),
                              static_cast<int>(size.y * viewport.top));
    EXPECT_EQ(window->mapCoordsToPixel({960.f, 3985.f}), middle);
    EXPECT_EQ(window->mapCoordsToPixel({0.f, 3445.f}), corner);
}

// The picture's letterbox in a square, a 2560 x 1080 and a 16:9 window (the test window is 64 x 64).
INSTANTIATE_TEST_SUITE_P(Resizes, CameraAfterWindowViewChange,
                         ::testing::Values(WindowView{"BarsAboveAndBelow", {0.f, 0.21875f, 1.f, 0.5625f}},
                                           WindowView{"BarsLeftAndRight", {0.125f, 0.f, 0.75f, 1.f}},
                                           WindowView{"NoBars", {0.f, 0.f, 1.f, 1.f}}),
                         [](const ::testing::TestParamInfo<WindowView>& info) { return info.param.name; });
