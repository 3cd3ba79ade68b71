#include "render/SpriteManager.h"

#include "RenderTestSupport.h"
#include "objects/RenderableCreateEvent.h"
#include "render/CameraRenderComponent.h"
#include "render/SpriteRenderComponent.h"
#include "support/OutputCapture.h"

#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <string>
#include <vector>

using namespace kestrel;
using kestrel::test::capture;
using kestrel::test::LoggingRenderComponent;
using kestrel::test::OutputCapture;
using kestrel::test::renderData;

namespace
{

const std::vector<std::string> gameLayers = {"Background", "Platforms", "Decoration", "Objects"};

class SpriteManagerTest : public kestrel::test::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        if (window)
        {
            manager = std::make_unique<SpriteManager>(*window);
            manager->init();
            manager->setLayerOrder(gameLayers);
        }
    }
    void TearDown() override
    {
        // Objects end before the manager, as when the gameplay state exits.
        objects.clear();
        if (manager)
        {
            OutputCapture silence;
            manager->shutdown();
            manager.reset();
        }
        DisplayTest::TearDown();
    }

    // An object with one logging render component, announced under the layer.
    std::shared_ptr<LoggingRenderComponent> logged(const std::string& name, const std::string& layerName)
    {
        auto object = std::make_shared<GameObject>(name);
        objects.push_back(object);
        auto component = object->addComponent<LoggingRenderComponent>(*window, log, name);
        EventBus::getInstance().fireEvent(std::make_shared<RenderableCreateEvent>(*component, layerName));
        return component;
    }

    std::shared_ptr<GameObject> sprite(const std::string& name, const std::string& file,
                                       const std::string& layer)
    {
        auto object = std::make_shared<GameObject>(name);
        objects.push_back(object);
        object->addComponent<SpriteRenderComponent>(*window, renderData(file), layer);
        EXPECT_TRUE(object->init());
        return object;
    }

    std::vector<std::string> drawn()
    {
        log.clear();
        manager->draw();
        return log;
    }

    std::unique_ptr<SpriteManager> manager;
    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<std::string> log;
};

} // namespace

TEST_F(SpriteManagerTest, ObjectsLayerLiesOverEveryLowerLayerOnScreen)
{
    KESTREL_REQUIRE_DISPLAY();
    for (const std::string lowerLayer : {"Background", "Platforms", "Decoration"})
    {
        SCOPED_TRACE(lowerLayer);
        // Filed first, so only the layer order can put it on top.
        auto top = sprite("Top", "red_8x8.png", "Objects");
        auto below = sprite("Below", "blue_8x8.png", lowerLayer);

        window->clear(sf::Color::Black);
        manager->draw();
        const sf::Image shot = capture(*window);
        EXPECT_EQ(shot.getPixel(4, 4), sf::Color::Red);
        EXPECT_EQ(shot.getPixel(20, 20), sf::Color::Black);

        objects.clear();
    }
}

TEST_F(SpriteManagerTest, LayersAreDrawnBackToFrontInFilingOrderWithin)
{
    KESTREL_REQUIRE_DISPLAY();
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
    KESTREL_REQUIRE_DISPLAY();
    OutputCapture err;
    logged("unnamed", "");
    logged("foreground", "Foreground");
    logged("objects", "Objects");
    EXPECT_EQ(drawn(), (std::vector<std::string>{"objects"}));
    EXPECT_EQ(manager->getLayer("Foreground").size(), 1u) << "kept, though never drawn";
    EXPECT_EQ(err.text(), "");
}

TEST_F(SpriteManagerTest, AnnouncingAgainReportsAndMovesTheComponent)
{
    KESTREL_REQUIRE_DISPLAY();
    auto moved = logged("moved", "Objects");
    logged("decoration", "Decoration");

    OutputCapture err;
    EventBus::getInstance().fireEvent(std::make_shared<RenderableCreateEvent>(*moved, "Decoration"));
    const std::string text = err.text();
    const std::string message =
        " Removing component from layer, before adding to new layer. from Objects to Decoration\n";
    EXPECT_NE(text.find("SpriteManager.cpp Line: "), std::string::npos) << text;
    ASSERT_GE(text.size(), message.size());
    EXPECT_EQ(text.substr(text.size() - message.size()), message);

    EXPECT_EQ(drawn(), (std::vector<std::string>{"decoration", "moved"}));
    EXPECT_TRUE(manager->getLayer("Objects").empty());
}

TEST_F(SpriteManagerTest, AnnouncingAgainUnderTheSameLayerMovesToItsEnd)
{
    KESTREL_REQUIRE_DISPLAY();
    auto first = logged("first", "Objects");
    logged("second", "Objects");
    OutputCapture err;
    EventBus::getInstance().fireEvent(std::make_shared<RenderableCreateEvent>(*first, "Objects"));
    EXPECT_NE(err.text().find("from Objects to Objects"), std::string::npos);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"second", "first"}));
}

TEST_F(SpriteManagerTest, DestroyingAComponentRemovesItAndKeepsTheOthersOrder)
{
    KESTREL_REQUIRE_DISPLAY();
    auto a = sprite("A", "red_8x8.png", "Objects");
    auto b = sprite("B", "red_8x8.png", "Objects");
    auto c = sprite("C", "red_8x8.png", "Objects");
    IRenderComponent* componentA = a->getComponent<IRenderComponent>().get();
    IRenderComponent* componentC = c->getComponent<IRenderComponent>().get();
    ASSERT_EQ(manager->getLayer("Objects").size(), 3u);

    objects.erase(objects.begin() + 1);
    b.reset();
    EXPECT_EQ(manager->getLayer("Objects"), (std::list<IRenderComponent*>{componentA, componentC}));

    // Withdrawing what was never filed is ignored.
    OutputCapture err;
    manager->removeFromLayer(componentA);
    manager->removeFromLayer(componentA);
    EXPECT_EQ(manager->getLayer("Objects"), (std::list<IRenderComponent*>{componentC}));
    EXPECT_EQ(err.text(), "");
}

TEST_F(SpriteManagerTest, InactiveObjectsAreHiddenAndShownAgainInPlace)
{
    KESTREL_REQUIRE_DISPLAY();
    logged("a", "Objects");
    auto b = logged("b", "Objects");
    logged("c", "Objects");

    b->getGameObject().setActive(false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"a", "c"}));
    b->getGameObject().setActive(true);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SpriteManagerTest, AfterShutdownNothingIsFiledUntilTheNextInit)
{
    KESTREL_REQUIRE_DISPLAY();
    manager->setTileSize({32, 16});
    manager->setTilesetTextures({{"tiles", std::make_shared<sf::Texture>()}});
    auto camera = std::make_shared<GameObject>("Camera");
    manager->setCamera(camera->addComponent<CameraRenderComponent>(*window, window->getView()).get());
    logged("before", "Objects");
    {
        OutputCapture err;
        manager->shutdown();
        EXPECT_EQ(err.text(),
                  "Removed m_listener with given m_id. 1\nRemoved m_listener with given m_id. 2\n");
    }
    EXPECT_TRUE(manager->getLayer("Objects").empty());
    EXPECT_TRUE(manager->getLayerOrder().empty());
    EXPECT_TRUE(manager->getTilesetTextures().empty());
    EXPECT_EQ(manager->getCamera(), nullptr);
    EXPECT_EQ(manager->getTileSize(), sf::Vector2u(32, 16));

    auto deaf = sprite("Deaf", "red_8x8.png", "Objects");
    EXPECT_TRUE(manager->getLayer("Objects").empty());

    manager->init();
    auto heard = sprite("Heard", "red_8x8.png", "Objects");
    EXPECT_EQ(manager->getLayer("Objects").size(), 1u);
    // The component destroyed while the manager was deaf is simply not there to withdraw.
    OutputCapture err;
    objects.clear();
    deaf.reset();
    heard.reset();
    EXPECT_TRUE(manager->getLayer("Objects").empty());
    EXPECT_EQ(err.text(), "");
}
