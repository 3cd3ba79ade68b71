/*
 * Tests a sprite render component attached to a game object. It announces itself and its layer
 * name on the event bus when it is made and destroyed, and it loads its texture during the
 * object's init. A texture rectangle set before init survives it, components showing one file
 * share one texture, a missing image is reported, and the sprite is drawn with its object's
 * position and rotation. Pixel checks clear the window, draw the one component and capture the
 * window into an image to read single pixels.
 */
#include "render/SpriteRenderComponent.h"

#include "RenderTestSupport.h"
#include "objects/RenderableCreateEvent.h"
#include "objects/RenderableDestroyEvent.h"
#include "support/OutputCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace kestrel;
using kestrel::test::capture;
using kestrel::test::makeWindow;
using kestrel::test::OutputCapture;
using kestrel::test::renderData;

namespace
{
using SpriteRenderComponentTest = kestrel::test::DisplayTest;
} // namespace

TEST_F(SpriteRenderComponentTest, AnnouncesItselfWithItsLayerFromConstructorAndDestructor)
{
    KESTREL_REQUIRE_DISPLAY();
    std::vector<std::string> log;
    EventBus& bus = EventBus::getInstance();
    bus.addListener(RenderableCreateEvent::Type,
                    [&log](std::shared_ptr<IEvent> event)
                    {
                        // The listener is registered only for RenderableCreateEvent::Type, so the
                        // static cast relies on the bus handing it only events of that type.
                        auto& created = static_cast<RenderableCreateEvent&>(*event);
                        // Filed before addComponent has appended it to its object.
                        const bool inObject =
                            created.getData().getGameObject().getComponent<IRenderComponent>() != nullptr;
                        log.push_back("create " + created.getLayerName() +
                                      (inObject ? " listed" : " unlisted"));
                    });
    bus.addListener(
        RenderableDestroyEvent::Type, [&log](std::shared_ptr<IEvent> event)
        { log.push_back("destroy " + static_cast<RenderableDestroyEvent&>(*event).getLayerName()); });

    auto object = std::make_shared<GameObject>("Coin");
    object->addComponent<SpriteRenderComponent>(*window, renderData("red_8x8.png"), "Objects");
    // Dropping the test's pointer is expected to destroy the object and with it the component,
    // whose destructor files the destroy event, so the log ends with exactly the two entries in
    // this order.
    object.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"create Objects unlisted", "destroy Objects"}));
}

TEST_F(SpriteRenderComponentTest, APresetTextureRectangleSurvivesInit)
{
    KESTREL_REQUIRE_DISPLAY();
    // A 64 x 128 window gives room below the 32 x 64 frame, so a lost rectangle would show as
    // coloured pixels where black is expected.
    window = makeWindow(64, 128);
    auto object = std::make_shared<GameObject>("Chair");
    auto component =
        object->addComponent<SpriteRenderComponent>(*window, renderData("frames_32x256.png"), "Objects");
    // Set before init, which must keep this rectangle rather than reset it to the whole 32 x 256
    // texture.
    component->getSprite().setTextureRect(sf::IntRect(0, 0, 32, 64));
    ASSERT_TRUE(object->init());
    EXPECT_EQ(component->getSprite().getTextureRect(), sf::IntRect(0, 0, 32, 64));

    window->clear(sf::Color::Black);
    component->draw();
    const sf::Image shot = capture(*window);
    // Only the first frame (red) shows; the green frame below it does not.
    EXPECT_EQ(shot.getPixel(16, 1), sf::Color::Red);
    // y 62 lies inside the 64 pixel frame, y 66 just below it where the next frame would appear,
    // and x 40 lies right of the 32 pixel wide sprite.
    EXPECT_EQ(shot.getPixel(16, 62), sf::Color::Red);
    EXPECT_EQ(shot.getPixel(16, 66), sf::Color::Black);
    EXPECT_EQ(shot.getPixel(40, 10), sf::Color::Black);
}

TEST_F(SpriteRenderComponentTest, WithoutPresetRectangleShowsTheWholeImage)
{
    KESTREL_REQUIRE_DISPLAY();
    auto object = std::make_shared<GameObject>("Sheet");
    auto component =
        object->addComponent<SpriteRenderComponent>(*window, renderData("frames_32x256.png"), "Objects");
    ASSERT_TRUE(object->init());
    // With no rectangle preset, init sets it to the full 32 x 256 image.
    EXPECT_EQ(component->getSprite().getTextureRect(), sf::IntRect(0, 0, 32, 256));
}

TEST_F(SpriteRenderComponentTest, ComponentsShowingOneFileShareOneTextureAndKeepTheirRectangles)
{
    KESTREL_REQUIRE_DISPLAY();
    auto object = std::make_shared<GameObject>("Twins");
    auto first =
        object->addComponent<SpriteRenderComponent>(*window, renderData("frames_32x256.png"), "Objects");
    auto second =
        object->addComponent<SpriteRenderComponent>(*window, renderData("frames_32x256.png"), "Objects");
    auto other = object->addComponent<SpriteRenderComponent>(*window, renderData("red_8x8.png"), "Objects");
    // Only the second component gets a rectangle; sharing the texture must not carry it over to
    // the first, which keeps the full image.
    second->getSprite().setTextureRect(sf::IntRect(0, 64, 32, 64));
    ASSERT_TRUE(object->init());

    ASSERT_NE(first->getTexture(), nullptr);
    // Compared as pointers: the same file must give the very same texture object, another file a
    // different one.
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_NE(first->getTexture(), other->getTexture());
    EXPECT_EQ(first->getSprite().getTexture(), first->getTexture());
    EXPECT_EQ(first->getSprite().getTextureRect(), sf::IntRect(0, 0, 32, 256));
    EXPECT_EQ(second->getSprite().getTextureRect(), sf::IntRect(0, 64, 32, 64));
}

TEST_F(SpriteRenderComponentTest, AMissingImageGivesOnlyTheGamesMessages)
{
    KESTREL_REQUIRE_DISPLAY();
    const std::string missing = renderData("no_such_image.png");
    auto object = std::make_shared<GameObject>("Ghost");
    auto component = object->addComponent<SpriteRenderComponent>(*window, missing, "Objects");
    // Capture begins after the components are added, so only the messages of init are compared.
    OutputCapture err;
    EXPECT_FALSE(object->init());
    // Exactly two lines: the component's load failure with the path, then the object naming itself
    // by "Ghost".
    EXPECT_EQ(err.text(), "Could not load texture from " + missing +
                              "\nCould not initialize component of object Ghost\n");
    EXPECT_EQ(component->getSprite().getTexture(), nullptr);
    EXPECT_EQ(component->getTexture(), nullptr);

    // Drawing it anyway shows nothing and does not fault.
    window->clear(sf::Color::Black);
    component->draw();
    EXPECT_EQ(capture(*window).getPixel(0, 0), sf::Color::Black);

    // A failure is not remembered: every component showing the file reports it.
    auto again = object->addComponent<SpriteRenderComponent>(*window, missing, "Objects");
    err.clear();
    // The component's own init is called directly, so only its load message appears and not the
    // object's line.
    EXPECT_FALSE(again->init());
    EXPECT_EQ(err.text(), "Could not load texture from " + missing + "\n");
}

TEST_F(SpriteRenderComponentTest, TheObjectsTransformPlacesAndRotatesTheSprite)
{
    KESTREL_REQUIRE_DISPLAY();
    window = makeWindow(128, 128);
    auto object = std::make_shared<GameObject>("Chair");
    auto component =
        object->addComponent<SpriteRenderComponent>(*window, renderData("frames_32x256.png"), "Objects");
    component->getSprite().setTextureRect(sf::IntRect(0, 0, 32, 64));
    ASSERT_TRUE(object->init());

    struct Case
    {
        sf::Vector2f position;
        float rotation;
        sf::Vector2u inside;
        sf::Vector2u outside;
    };
    const std::vector<Case> cases = {
        // Moved: the 32 x 64 sprite covers x 20..52, y 10..74.
        {{20.f, 10.f}, 0.f, {50, 72}, {10, 5}},
        // Turned a quarter clockwise about the origin at the top left: it now lies along x 0..64, y 0..32.
        {{64.f, 0.f}, 90.f, {10, 10}, {10, 40}},
    };
    // Every case sets both position and rotation, so no case inherits the previous one's
    // transform.
    for (const Case& testCase : cases)
    {
        object->setPosition(testCase.position);
        object->setRotation(testCase.rotation);
        window->clear(sf::Color::Black);
        component->draw();
        const sf::Image shot = capture(*window);
        EXPECT_EQ(shot.getPixel(testCase.inside.x, testCase.inside.y), sf::Color::Red);
        EXPECT_EQ(shot.getPixel(testCase.outside.x, testCase.outside.y), sf::Color::Black);
    }
}
