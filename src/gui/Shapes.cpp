/*
 * Draws the filled rectangles and framed boxes that widgets are built from. drawBox takes one of
 * two paths. With a corner radius, it builds a rounded convex shape and lets SFML draw the border
 * as the shape's outline. Without one, it fills the background and then four border strips with
 * fillRect.
 */
#include "gui/Shapes.h"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <algorithm>
#include <cmath>

namespace kestrel::gui
{

namespace
{

constexpr int PointsPerCorner = 8;

sf::ConvexShape roundedRect(sf::FloatRect rect, float radius)
{
    // The radius is held between 0 and half the shorter side, so the arcs of neighbouring corners
    // never cross; 8 points per corner give 32 in all.
    radius = std::max(0.f, std::min({radius, rect.width / 2, rect.height / 2}));
    sf::ConvexShape shape(4 * PointsPerCorner);
    const sf::Vector2f centers[4] = {{rect.left + rect.width - radius, rect.top + radius},
                                     {rect.left + rect.width - radius, rect.top + rect.height - radius},
                                     {rect.left + radius, rect.top + rect.height - radius},
                                     {rect.left + radius, rect.top + radius}};
    const float pi = 3.14159265f;
    std::size_t index = 0;
    for (int corner = 0; corner < 4; ++corner)
    {
        // The corners go top-right, bottom-right, bottom-left, top-left, and each arc covers a
        // quarter turn. The top-right arc runs from straight up (-90 degrees, with y pointing
        // down) to straight right.
        const float startAngle = -pi / 2 + static_cast<float>(corner) * pi / 2;
        for (int i = 0; i < PointsPerCorner; ++i)
        {
            const float angle = startAngle + static_cast<float>(i) / (PointsPerCorner - 1) * pi / 2;
            shape.setPoint(index++,
                           centers[corner] + radius * sf::Vector2f(std::cos(angle), std::sin(angle)));
        }
    }
    return shape;
}

} // namespace

void Shapes::fillRect(sf::RenderTarget& target, const sf::RenderStates& states, sf::FloatRect rect,
                      sf::Color color)
{
    if (color.a == 0 || rect.width <= 0 || rect.height <= 0)
    {
        return;
    }
    sf::Vertex vertices[4] = {
        sf::Vertex({rect.left, rect.top}, color),
        sf::Vertex({rect.left + rect.width, rect.top}, color),
        sf::Vertex({rect.left, rect.top + rect.height}, color),
        sf::Vertex({rect.left + rect.width, rect.top + rect.height}, color),
    };
    target.draw(vertices, 4, sf::TriangleStrip, states);
}

void Shapes::drawBox(sf::RenderTarget& target, const sf::RenderStates& states, sf::Vector2f size,
                     const Outline& borders, float cornerRadius, sf::Color borderColor,
                     sf::Color backgroundColor)
{
    if (cornerRadius > 0)
    {
        // This path uses the left border thickness for every side. SFML draws the outline outside
        // the shape, so the shape is inset by that thickness to keep the outline inside the
        // widget, and the radius shrinks by the same amount.
        const float border = std::max(0.f, borders.left);
        const sf::FloatRect inner(border, border, size.x - 2 * border, size.y - 2 * border);
        if (inner.width <= 0 || inner.height <= 0)
        {
            return;
        }
        sf::ConvexShape shape = roundedRect(inner, cornerRadius - border);
        shape.setFillColor(backgroundColor);
        shape.setOutlineThickness(border);
        shape.setOutlineColor(borderColor);
        target.draw(shape, states);
        return;
    }

    fillRect(target, states,
             sf::FloatRect(borders.left, borders.top, size.x - borders.left - borders.right,
                           size.y - borders.top - borders.bottom),
             backgroundColor);
    if (borderColor.a == 0)
    {
        return;
    }
    // The left and right strips run the full height, and the top and bottom strips fit between
    // them, so no corner is painted twice; a double coat would show with translucent colours.
    fillRect(target, states, sf::FloatRect(0, 0, borders.left, size.y), borderColor);
    fillRect(target, states, sf::FloatRect(size.x - borders.right, 0, borders.right, size.y), borderColor);
    fillRect(target, states,
             sf::FloatRect(borders.left, 0, size.x - borders.left - borders.right, borders.top), borderColor);
    fillRect(target, states,
             sf::FloatRect(borders.left, size.y - borders.bottom, size.x - borders.left - borders.right,
                           borders.bottom),
             borderColor);
}

} // namespace kestrel::gui
