#pragma once

#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/GameObjectCreateEvent.h"
#include "objects/IRenderComponent.h"
#include "objects/RenderableCreateEvent.h"
#include "render/SpriteManager.h"
#include "support/Display.h"
#include "support/OutputCapture.h"
#include "tiled/MapParser.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel::leveltest
{

inline std::filesystem::path levelData(const std::string& file)
{
    return std::filesystem::path(WOBBLETON_TEST_DATA_DIR) / "level" / file;
}

inline std::unique_ptr<tiled::Map> parseLevelData(const std::string& file)
{
    std::unique_ptr<tiled::Map> map = tiled::parseMap(levelData(file));
    EXPECT_EQ(map->getStatus(), tiled::ParseStatus::OK) << map->getStatusMessage();
    return map;
}

using kestrel::test::OutputCapture;

// A render component as it was announced to the sprite manager.
struct Filed
{
    IRenderComponent* component;
    std::string layerName;
};

// A fresh event bus, stack tracker, window and sprite manager per test, plus a record of every game
// object announced and every render component filed, in order. Needs a display: textures need a
// GL context.
class LevelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EventBus::getInstance().reset();
        KESTREL_REQUIRE_DISPLAY();
        window = std::make_unique<sf::RenderWindow>(sf::VideoMode(64, 64), "level test", sf::Style::None);
        spriteManager = std::make_unique<SpriteManager>(*window);
        spriteManager->init();

        EventBus& bus = EventBus::getInstance();
        bus.addListener(GameObjectCreateEvent::Type, [this](std::shared_ptr<IEvent> event)
                        { created.push_back(static_cast<GameObjectCreateEvent&>(*event).getData()); });
        bus.addListener(RenderableCreateEvent::Type,
                        [this](std::shared_ptr<IEvent> event)
                        {
                            auto& renderable = static_cast<RenderableCreateEvent&>(*event);
                            filed.push_back(Filed{&renderable.getData(), renderable.getLayerName()});
                        });
    }

    void TearDown() override
    {
        filed.clear();
        // The objects go before the sprite manager their components are filed with.
        created.clear();
        if (spriteManager)
        {
            spriteManager->shutdown();
        }
        EventBus::getInstance().reset();
    }

    std::vector<std::string> createdIds() const
    {
        std::vector<std::string> ids;
        for (const std::shared_ptr<GameObject>& object : created)
        {
            ids.push_back(object->getId());
        }
        return ids;
    }

    // The announced object with this id; fails the test if there is none.
    std::shared_ptr<GameObject> find(const std::string& id) const
    {
        for (const std::shared_ptr<GameObject>& object : created)
        {
            if (object->getId() == id)
            {
                return object;
            }
        }
        ADD_FAILURE() << "no object " << id << " was created";
        return nullptr;
    }

    std::unique_ptr<sf::RenderWindow> window;
    std::unique_ptr<SpriteManager> spriteManager;
    std::vector<std::shared_ptr<GameObject>> created;
    std::vector<Filed> filed;
};

} // namespace kestrel::leveltest
