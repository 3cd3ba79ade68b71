/*
 * Tests SpriteManager's layered drawing. Render components are filed into named layers by a
 * RenderableCreateEvent and removed by a RenderableDestroyEvent, both sent through the EventBus
 * singleton. draw walks the layers in the order given to setLayerOrder and each layer in filing
 * order, skipping components whose object is inactive. The first fixture uses logging components
 * on a NullRenderTarget and a manager without a window, so draw order is read from a log with no
 * display. The second uses sprites, a real window and pixel reads. Both fixtures reset the bus,
 * call init then setLayerOrder, and on teardown destroy objects before the manager shuts down.
 */
#include "render/SpriteManager.h"

#include "RenderTestSupport.h"
#include "objects/RenderableCreateEvent.h"
#include "objects/RenderableDestroyEvent.h"
#include "render/CameraRenderComponent.h"
#include "render/SpriteRenderComponent.h"
#include "support/NullRenderTarget.h"
#include "support/OutputCapture.h"

#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <string>
#include <vector>

using namespace kestrel;
using kestrel::test::capture;
using kestrel::test::LoggingRenderComponent;
using kestrel::test::NullRenderTarget;
using kestrel::test::OutputCapture;
using kestrel::test::renderData;

namespace
{

// Listed back to front: draw goes through the layers in this order.
const std::vector<std::string> GameLayers = {"Background", "Platforms", "Decoration", "Objects"};

// The layer order on its own: components that log their draw calls, a manager without a window.
class SpriteManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bus is reset before init, so the listeners init registers are the only ones on it.
        EventBus::getInstance().reset();
        manager.init();
        manager.setLayerOrder(GameLayers);
    }
    void TearDown() override
    {
        // Objects end before the manager, as when the gameplay state exits.
        objects.clear();
        // Hides what shutdown prints, the listener removal lines checked in
        // AfterShutdownNothingIsFiledUntilTheNextInit.
        OutputCapture silence;
        manager.shutdown();
        EventBus::getInstance().reset();
    }

    // An object with one logging render component, announced under the layer.
    std::shared_ptr<LoggingRenderComponent> logged(const std::string& name, const std::string& layerName)
    {
        auto object = std::make_shared<GameObject>(name);
        // The vector keeps the object alive, because layers hold bare component pointers that must
        // stay valid until draw.
        objects.push_back(object);
        auto component = object->addComponent<LoggingRenderComponent>(target, log, name);
        EventBus::getInstance().fireEvent(std::make_shared<RenderableCreateEvent>(*component, layerName));
        return component;
    }

    // What a render component announces as it goes.
    static void withdraw(IRenderComponent& component, const std::string& layerName)
    {
        EventBus::getInstance().fireEvent(std::make_shared<RenderableDestroyEvent>(component, layerName));
    }

    std::vector<std::string> drawn()
    {
        // Cleared first, so each call returns just this draw's order.
        log.clear();
        manager.draw();
        return log;
    }

    // Lets LoggingRenderComponent be built with no window, since it never touches its target.
    NullRenderTarget target;
    SpriteManager manager;
    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<std::string> log;
};

TEST_F(SpriteManagerTest, LayersAreDrawnBackToFrontInFilingOrderWithin)
{
    // Filed in mixed order. Layer order decides across layers, and within Objects "objects 1"
    // stays ahead because it was filed first.
    logged("objects 1", "Objects");
    logged("background", "Background");
    logged("objects 2", "Objects");
    logged("decoration", "Decoration");
    logged("platforms", "Platforms");
    EXPECT_EQ(drawn(),
              (std::vector<std::string>{"background", "platforms", "decoration", "objects 1", "objects 2"}));
}

TEST_F(SpriteManagerTest, ComponentsInUnknownOrEmptyLayersAreNeverDrawn)
{
    OutputCapture err;
    // An empty name and a layer missing from the order are both filed without any message, but
    // draw never reaches them.
    logged("unnamed", "");
    logged("foreground", "Foreground");
    logged("objects", "Objects");
    EXPECT_EQ(drawn(), (std::vector<std::string>{"objects"}));
    EXPECT_EQ(manager.getLayer("Foreground").size(), 1u) << "kept, though never drawn";
    EXPECT_EQ(err.text(), "");
}

TEST_F(SpriteManagerTest, AnnouncingAgainReportsAndMovesTheComponent)
{
    auto moved = logged("moved", "Objects");
    logged("decoration", "Decoration");

    OutputCapture err;
    EventBus::getInstance().fireEvent(std::make_shared<RenderableCreateEvent>(*moved, "Decoration"));
    const std::string text = err.text();
    const std::string message =
        " Removing component from layer, before adding to new layer. from Objects to Decoration\n";
    // Only the source file marker and the message's tail are compared, so the line number printed
    // between them can change freely.
    EXPECT_NE(text.find("SpriteManager.cpp Line: "), std::string::npos) << text;
    ASSERT_GE(text.size(), message.size());
    EXPECT_EQ(text.substr(text.size() - message.size()), message);

    // The moved component goes to the end of Decoration, behind the component filed there before
    // it.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"decoration", "moved"}));
    EXPECT_TRUE(manager.getLayer("Objects").empty());
}

TEST_F(SpriteManagerTest, AnnouncingAgainUnderTheSameLayerMovesToItsEnd)
{
    auto first = logged("first", "Objects");
    logged("second", "Objects");
    OutputCapture err;
    // Filing again under the same layer still prints the move message and puts the component at
    // the end.
    EventBus::getInstance().fireEvent(std::make_shared<RenderableCreateEvent>(*first, "Objects"));
    EXPECT_NE(err.text().find("from Objects to Objects"), std::string::npos);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"second", "first"}));
}

TEST_F(SpriteManagerTest, AWithdrawnComponentIsNoLongerDrawnAndTheOthersKeepTheirOrder)
{
    auto a = logged("a", "Objects");
    auto b = logged("b", "Objects");
    auto c = logged("c", "Objects");
    ASSERT_EQ(manager.getLayer("Objects").size(), 3u);

    withdraw(*b, "Objects");
    // Removal takes out only b, and a and c keep their relative order.
    EXPECT_EQ(manager.getLayer("Objects"), (std::list<IRenderComponent*>{a.get(), c.get()}));
    EXPECT_EQ(drawn(), (std::vector<std::string>{"a", "c"}));

    // Withdrawing what was never filed, or is filed no more, is ignored.
    OutputCapture err;
    // Withdrawing b again, and removing a twice by pointer, are both handled without output; only
    // the first removal of a has any effect.
    withdraw(*b, "Objects");
    manager.removeFromLayer(a.get());
    manager.removeFromLayer(a.get());
    EXPECT_EQ(drawn(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(err.text(), "");
}

TEST_F(SpriteManagerTest, InactiveObjectsAreHiddenAndShownAgainInPlace)
{
    logged("a", "Objects");
    auto b = logged("b", "Objects");
    logged("c", "Objects");

    // The component stays filed while its object is inactive, so b shows up again between a and c
    // rather than at the end.
    b->getGameObject().setActive(false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"a", "c"}));
    b->getGameObject().setActive(true);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SpriteManagerTest, AfterShutdownNothingIsFiledUntilTheNextInit)
{
    manager.setTileSize({32, 16});
    // An empty slot: a texture of its own would need a GL context.
    manager.setTilesetTextures({{"tiles", nullptr}});
    logged("before", "Objects");
    {
        OutputCapture err;
        manager.shutdown();
        // Shutdown prints one line for each listener it removes, two in all.
        EXPECT_EQ(err.text(),
                  "Removed m_listener with given m_id. 1\nRemoved m_listener with given m_id. 2\n");
    }
    EXPECT_TRUE(manager.getLayer("Objects").empty());
    EXPECT_TRUE(manager.getLayerOrder().empty());
    EXPECT_TRUE(manager.getTilesetTextures().empty());
    // Shutdown clears the layers, the layer order and the tileset textures, but keeps the tile
    // size.
    EXPECT_EQ(manager.getTileSize(), sf::Vector2u(32, 16));

    // With no listeners after shutdown, this create event reaches nothing and the component is
    // never filed.
    auto deaf = logged("deaf", "Objects");
    EXPECT_TRUE(manager.getLayer("Objects").empty());

    // init registers the listeners again. The layer order must then be set anew, since shutdown
    // cleared it.
    manager.init();
    manager.setLayerOrder(GameLayers);
    auto heard = logged("heard", "Objects");
    EXPECT_EQ(drawn(), (std::vector<std::string>{"heard"}));
    // The component filed while the manager was deaf is simply not there to withdraw.
    OutputCapture err;
    // The component filed while the manager had no listeners is not in any layer, and withdrawing
    // it prints nothing.
    withdraw(*deaf, "Objects");
    withdraw(*heard, "Objects");
    EXPECT_TRUE(manager.getLayer("Objects").empty());
    EXPECT_EQ(err.text(), "");
}

// What needs textures and a window to draw into.
class SpriteManagerOnScreenTest : public kestrel::test::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // Without a display the manager stays null, so each test must check for a display before
        // it uses the manager.
        if (window)
        {
            manager = std::make_unique<SpriteManager>(*window);
            manager->init();
            manager->setLayerOrder(GameLayers);
        }
    }
    void TearDown() override
    {
        // Objects go first while the manager is still listening, so each sprite's withdrawal on
        // destruction finds its layer.
        objects.clear();
        if (manager)
        {
            OutputCapture silence;
            manager->shutdown();
            manager.reset();
        }
        DisplayTest::TearDown();
    }

    std::shared_ptr<GameObject> sprite(const std::string& name, const std::string& file,
                                       const std::string& layer)
    {
        auto object = std::make_shared<GameObject>(name);
        objects.push_back(object);
        object->addComponent<SpriteRenderComponent>(*window, renderData(file), layer);
        // init is what files the sprite into its layer, as the size check in
        // ASpriteThatGoesWithdrawsItself shows.
        EXPECT_TRUE(object->init());
        return object;
    }

    std::unique_ptr<SpriteManager> manager;
    std::vector<std::shared_ptr<GameObject>> objects;
};

TEST_F(SpriteManagerOnScreenTest, ObjectsLayerLiesOverEveryLowerLayerOnScreen)
{
    KESTREL_REQUIRE_DISPLAY();
    // Objects should win over every lower layer, so the same check runs once for each of them.
    for (const std::string lowerLayer : {"Background", "Platforms", "Decoration"})
    {
        SCOPED_TRACE(lowerLayer);
        // Filed first, so only the layer order can put it on top.
        auto top = sprite("Top", "red_8x8.png", "Objects");
        auto below = sprite("Below", "blue_8x8.png", lowerLayer);

        window->clear(sf::Color::Black);
        manager->draw();
        const sf::Image shot = capture(*window);
        // (4, 4) lies inside both 8 x 8 sprites and (20, 20) outside both, so red there means
        // Objects is on top and black means nothing else was drawn.
        EXPECT_EQ(shot.getPixel(4, 4), sf::Color::Red);
        EXPECT_EQ(shot.getPixel(20, 20), sf::Color::Black);

        // Dropping the objects withdraws both sprites, so the next pass starts with empty layers.
        objects.clear();
    }
}

TEST_F(SpriteManagerOnScreenTest, ASpriteThatGoesWithdrawsItself)
{
    KESTREL_REQUIRE_DISPLAY();
    auto a = sprite("A", "red_8x8.png", "Objects");
    auto b = sprite("B", "red_8x8.png", "Objects");
    IRenderComponent* componentA = a->getComponent<IRenderComponent>().get();
    ASSERT_EQ(manager->getLayer("Objects").size(), 2u);

    // Index 1 holds B. Erasing it and resetting b drops the last owner, and its destruction must
    // withdraw the component.
    objects.erase(objects.begin() + 1);
    b.reset();
    EXPECT_EQ(manager->getLayer("Objects"), (std::list<IRenderComponent*>{componentA}));
}

TEST_F(SpriteManagerOnScreenTest, ShutdownForgetsTheCamera)
{
    KESTREL_REQUIRE_DISPLAY();
    auto camera = std::make_shared<GameObject>("Camera");
    manager->setCamera(camera->addComponent<CameraRenderComponent>(*window).get());
    {
        OutputCapture err;
        manager->shutdown();
    }
    // After shutdown the manager no longer holds a pointer to the camera component.
    EXPECT_EQ(manager->getCamera(), nullptr);
}

} // namespace
