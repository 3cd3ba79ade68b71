#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Vector2.hpp>
#include <memory>
#include <vector>

namespace sf
{
class RenderWindow;
}

namespace kestrel
{

// Collects simple shapes during a frame and draws them over the scene at the end of it, then
// forgets them: callers ask again every frame. Releasing A switches the overlay on and off.
class DebugDraw
{
public:
    static DebugDraw& getInstance();

    DebugDraw(const DebugDraw&) = delete;
    DebugDraw& operator=(const DebugDraw&) = delete;

    // Collects a filled rectangle of width thickness centred on the segment, in world
    // coordinates; lines shorter than one unit, and every line while the overlay is off, are dropped.
    void drawLine(const sf::Vector2f& from, const sf::Vector2f& to, const sf::Color& color, float thickness);
    // Once per frame: a release of the "debugdraw" action (key A) toggles the overlay.
    void update();
    // Once per frame: draws the collected shapes if enabled, then forgets them either way.
    void draw(sf::RenderWindow& window);

    bool isEnabled() const { return m_enabled; }
    const std::vector<std::shared_ptr<sf::Drawable>>& getShapes() const { return m_shapes; }

    // For tests only: switches the overlay on and forgets the collected shapes.
    void reset();

private:
    DebugDraw();

    bool m_enabled = true;
    std::vector<std::shared_ptr<sf::Drawable>> m_shapes;
    sf::Font m_font;

    friend struct DebugDrawTestAccess;
};

} // namespace kestrel
