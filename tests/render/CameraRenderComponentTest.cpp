#include "render/CameraRenderComponent.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kestrel;

namespace
{
using CameraRenderComponentTest = kestrel::test::DisplayTest;
} // namespace

TEST_F(CameraRenderComponentTest, CentresTheWindowsViewOnItsObject)
{
    KESTREL_REQUIRE_DISPLAY();
    auto camera = std::make_shared<GameObject>("Camera");
    // The game's window view: 1920 x 1080 from the origin.
    auto component = camera->addComponent<CameraRenderComponent>(
        *window, sf::View(sf::FloatRect(0.f, 0.f, 1920.f, 1080.f)));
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
