#pragma once

#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/IRenderComponent.h"
#include "support/Display.h"
#include "support/GraphicsDriver.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::test
{

inline std::string renderData(const std::string& file)
{
    return std::string(WOBBLETON_TEST_DATA_DIR) + "/render/" + file;
}

// A small borderless window; its default view maps world pixels one to one.
inline std::unique_ptr<sf::RenderWindow> makeWindow(unsigned width = 64, unsigned height = 64)
{
    auto window =
        std::make_unique<sf::RenderWindow>(sf::VideoMode(width, height), "render test", sf::Style::None);
    keepGraphicsDriverLoaded();
    return window;
}

// What has been drawn so far (before display).
inline sf::Image capture(sf::RenderWindow& window)
{
    sf::Texture texture;
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    return texture.copyToImage();
}

// Records its draws in a shared log; lets tests see drawing order without reading pixels. It never
// touches its target, so a NullRenderTarget does without a display.
class LoggingRenderComponent : public IRenderComponent
{
public:
    LoggingRenderComponent(GameObject& gameObject, sf::RenderTarget& target, std::vector<std::string>& log,
                           std::string name)
        : IRenderComponent(gameObject, target)
        , m_log(log)
        , m_name(std::move(name))
    {
    }
    bool init() override { return true; }
    void update(float) override {}
    void draw() override { m_log.push_back(m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Gives each test a fresh event bus and a window, when a display is there.
class DisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EventBus::getInstance().reset();
        if (hasDisplay())
        {
            window = makeWindow();
        }
    }
    void TearDown() override { EventBus::getInstance().reset(); }

    std::unique_ptr<sf::RenderWindow> window;
};

} // namespace kestrel::test
