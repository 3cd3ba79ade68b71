/*
 * Keeps one lazily made overlay that queues line quads during a frame, toggles on a key release,
 * and draws then clears the queue once per frame.
 */
#include "render/DebugDraw.h"

#include "core/Report.h"
#include "core/ScopedErrSilence.h"
#include "input/InputManager.h"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <cmath>

namespace kestrel
{

DebugDraw& DebugDraw::getInstance()
{
    static DebugDraw instance;
    return instance;
}

DebugDraw::DebugDraw()
{
    bool loaded = false;
    {
        // The silence object covers only the load; any failure is reported afterwards as a single
        // line.
        ScopedErrSilence silence;
        loaded = m_font.loadFromFile("../assets/ConnectionIii-Rj3W.otf");
    }
    if (!loaded)
    {
        Report::errorStreamLine("Could not load font");
    }
}

void DebugDraw::drawLine(const sf::Vector2f& from, const sf::Vector2f& to, const sf::Color& color,
                         float thickness)
{
    if (!m_enabled)
    {
        return;
    }

    const sf::Vector2f direction = to - from;
    const float squaredLength = direction.x * direction.x + direction.y * direction.y;
    // A zero-length segment gives a length of 0 and is dropped by the check below.
    const float length = static_cast<float>(std::sqrt(static_cast<double>(squaredLength)));
    // Also drops NaN lengths, which compare false.
    if (!(length >= 1.0f))
    {
        return;
    }

    // Perpendicular to the line, half the thickness long.
    const sf::Vector2f offset(direction.y / length * thickness * 0.5f,
                              -(direction.x / length * thickness * 0.5f));

    // A line from (0,0) to (10,0) with thickness 2 gives offset (0,-1) and corners (0,1), (0,-1),
    // (10,-1), (10,1), a convex quad.
    auto shape = std::make_shared<sf::ConvexShape>(4);
    shape->setPoint(0, from - offset);
    shape->setPoint(1, from + offset);
    shape->setPoint(2, to + offset);
    shape->setPoint(3, to - offset);
    shape->setFillColor(color);
    m_shapes.push_back(shape);
}

void DebugDraw::update()
{
    if (InputManager::getInstance().isKeyReleased("debugdraw", 0))
    {
        m_enabled = !m_enabled;
    }
}

void DebugDraw::draw(sf::RenderWindow& window)
{
    if (m_enabled)
    {
        for (const std::shared_ptr<sf::Drawable>& shape : m_shapes)
        {
            window.draw(*shape, sf::RenderStates::Default);
        }
    }
    // Cleared even while disabled, so shapes queued before the overlay was switched off never show
    // up later.
    m_shapes.clear();
}

void DebugDraw::reset()
{
    m_enabled = true;
    m_shapes.clear();
}

} // namespace kestrel
