/*
 * Draws filled rectangles and boxes through SFML vertex arrays, each shape in as few draw calls as
 * it can. A rounded box uses a 24-point contour built from a cached table of unit directions, one
 * quarter arc per corner. Its inside is drawn as a triangle fan and its border as a strip between
 * an outer and an inner contour. A square box packs its background and four border bands into one
 * triangle list. drawFrame uses drawBox with square corners, then stretches a loaded texture over
 * the area inside the borders and returns that area.
 */
#include "gui/detail/Shapes.h"

#include "gui/Color.h"

#include <SFML/Graphics/Vertex.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kestrel::gui
{

namespace
{

// Each quarter arc includes both of its ends, so the contour has 24 points, and neighbouring
// corners meet along the straight edges.
constexpr int PointsPerCorner = 6;
constexpr int ContourPoints = 4 * PointsPerCorner;

// Unit vectors of the corner arcs, clockwise from the top-right corner's top end.
const std::array<sf::Vector2f, ContourPoints>& cornerDirections()
{
    // Built once, on the first call, by the lambda; every later call returns the same table.
    static const std::array<sf::Vector2f, ContourPoints> Directions = []
    {
        std::array<sf::Vector2f, ContourPoints> result;
        const float pi = 3.14159265f;
        for (int corner = 0; corner < 4; ++corner)
        {
            // Corner 0 starts at -π/2, which points up because y grows downward, and each later
            // corner starts a quarter turn on, going clockwise on screen.
            const float startAngle = -pi / 2 + static_cast<float>(corner) * pi / 2;
            for (int i = 0; i < PointsPerCorner; ++i)
            {
                // Dividing by PointsPerCorner - 1 makes i = 5 land exactly on startAngle + π/2, so
                // each arc ends where the next corner's arc begins its turn.
                const float angle = startAngle + static_cast<float>(i) / (PointsPerCorner - 1) * pi / 2;
                result[static_cast<std::size_t>(corner * PointsPerCorner + i)] = {std::cos(angle),
                                                                                  std::sin(angle)};
            }
        }
        return result;
    }();
    return Directions;
}

// The outline of a rectangle with rounded corners, as ContourPoints points.
std::array<sf::Vector2f, ContourPoints> roundedContour(sf::FloatRect rect, float radius)
{
    // Clamps the radius to half the shorter side and to zero at least: a 40×10 rectangle with
    // radius 8 gets 5.
    radius = std::max(0.f, std::min({radius, rect.width / 2, rect.height / 2}));
    // The centres are listed top-right, bottom-right, bottom-left, top-left, matching the corner
    // order of the direction table.
    const sf::Vector2f centers[4] = {{rect.left + rect.width - radius, rect.top + radius},
                                     {rect.left + rect.width - radius, rect.top + rect.height - radius},
                                     {rect.left + radius, rect.top + rect.height - radius},
                                     {rect.left + radius, rect.top + radius}};
    std::array<sf::Vector2f, ContourPoints> points;
    const auto& directions = cornerDirections();
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // i / PointsPerCorner selects the corner, so points 0–5 lie on the top-right arc, 6–11 on
        // the bottom-right, and so on. With radius 0, each corner's six points coincide.
        points[i] = centers[i / PointsPerCorner] + radius * directions[i];
    }
    return points;
}

} // namespace

void Shapes::fillRect(sf::RenderTarget& target, const sf::RenderStates& states, sf::FloatRect rect,
                      sf::Color color)
{
    // A fully transparent colour or an empty rectangle draws nothing.
    if (color.a == 0 || rect.width <= 0 || rect.height <= 0)
    {
        return;
    }
    const sf::Vertex vertices[4] = {
        sf::Vertex({rect.left, rect.top}, color),
        sf::Vertex({rect.left + rect.width, rect.top}, color),
        sf::Vertex({rect.left, rect.top + rect.height}, color),
        sf::Vertex({rect.left + rect.width, rect.top + rect.height}, color),
    };
    // In strip order top-left, top-right, bottom-left, bottom-right, the four vertices form two
    // triangles that cover the rectangle.
    target.draw(vertices, 4, sf::TriangleStrip, states);
}

void Shapes::drawBox(sf::RenderTarget& target, const sf::RenderStates& states, sf::Vector2f size,
                     const Outline& borders, float cornerRadius, sf::Color borderColor,
                     sf::Color backgroundColor)
{
    if (size.x <= 0 || size.y <= 0)
    {
        return;
    }

    if (cornerRadius > 0)
    {
        // A fan for the inside and a strip for the border: on a software renderer each vertex
        // costs, so the shapes share their points.
        const float border = std::max(0.f, borders.left);
        // Coordinates are local to the box's origin; the transform in states places the box.
        const sf::FloatRect inner(border, border, size.x - 2 * border, size.y - 2 * border);
        const auto outerPoints = roundedContour(sf::FloatRect(0, 0, size.x, size.y), cornerRadius);
        const bool hasInside = inner.width > 0 && inner.height > 0;
        // The inner radius shrinks by the border width so that the band keeps an even thickness.
        // When nothing is left inside, the outer contour stands in for the inner one.
        const auto innerPoints = hasInside ? roundedContour(inner, cornerRadius - border) : outerPoints;

        // One buffer serves both draws. The fan needs a centre, 24 points and a repeated first
        // point, 26 in all; the strip needs 25 pairs, 50 in all.
        std::array<sf::Vertex, 2 * ContourPoints + 2> vertices;
        if (backgroundColor.a > 0 && hasInside)
        {
            vertices[0] = sf::Vertex(size / 2.f, backgroundColor);
            // The loop runs up to i == size, so the first contour point repeats and closes the
            // fan.
            for (std::size_t i = 0; i <= innerPoints.size(); ++i)
            {
                vertices[i + 1] = sf::Vertex(innerPoints[i % innerPoints.size()], backgroundColor);
            }
            target.draw(vertices.data(), innerPoints.size() + 2, sf::TriangleFan, states);
        }
        if (borderColor.a > 0 && border > 0)
        {
            // Each pair joins an outer point to its inner partner; the wrap at i == size repeats
            // pair 0 and closes the ring.
            for (std::size_t i = 0; i <= outerPoints.size(); ++i)
            {
                vertices[2 * i] = sf::Vertex(outerPoints[i % outerPoints.size()], borderColor);
                vertices[2 * i + 1] = sf::Vertex(innerPoints[i % innerPoints.size()], borderColor);
            }
            target.draw(vertices.data(), 2 * outerPoints.size() + 2, sf::TriangleStrip, states);
        }
        return;
    }

    // One draw call for the background and the four borders.
    std::array<sf::Vertex, 30> vertices;
    std::size_t count = 0;
    auto addRect = [&vertices, &count](sf::FloatRect rect, sf::Color color)
    {
        if (color.a == 0 || rect.width <= 0 || rect.height <= 0)
        {
            return;
        }
        const sf::Vector2f a(rect.left, rect.top);
        const sf::Vector2f b(rect.left + rect.width, rect.top);
        const sf::Vector2f c(rect.left + rect.width, rect.top + rect.height);
        const sf::Vector2f d(rect.left, rect.top + rect.height);
        // Each rectangle becomes triangles a-b-c and a-c-d, six vertices with no index buffer.
        for (const sf::Vector2f& point : {a, b, c, a, c, d})
        {
            vertices[count++] = sf::Vertex(point, color);
        }
    };
    // Side borders run the full height, while the top and bottom bands span only between them, so
    // no corner is filled twice.
    addRect(sf::FloatRect(borders.left, borders.top, size.x - borders.left - borders.right,
                          size.y - borders.top - borders.bottom),
            backgroundColor);
    addRect(sf::FloatRect(0, 0, borders.left, size.y), borderColor);
    addRect(sf::FloatRect(size.x - borders.right, 0, borders.right, size.y), borderColor);
    addRect(sf::FloatRect(borders.left, 0, size.x - borders.left - borders.right, borders.top), borderColor);
    addRect(sf::FloatRect(borders.left, size.y - borders.bottom, size.x - borders.left - borders.right,
                          borders.bottom),
            borderColor);
    if (count > 0)
    {
        target.draw(vertices.data(), count, sf::Triangles, states);
    }
}

sf::FloatRect Shapes::drawFrame(sf::RenderTarget& target, const sf::RenderStates& states, sf::Vector2f size,
                                const Outline& borders, sf::Color borderColor, sf::Color backgroundColor,
                                const Texture& backgroundTexture, float opacity)
{
    // A corner radius of 0 selects the square path, so background and borders go out in one call.
    drawBox(target, states, size, borders, 0, borderColor, backgroundColor);
    const sf::FloatRect inside = borders.inset(sf::FloatRect(0, 0, size.x, size.y));
    if (backgroundTexture.isLoaded())
    {
        // White tinted by opacity leaves the texture's own colours alone and only fades it.
        backgroundTexture.draw(target, states, inside, Color::White.toSfml(opacity));
    }
    return inside;
}

sf::FloatRect Shapes::drawFrame(sf::RenderTarget& target, const sf::RenderStates& states, sf::Vector2f size,
                                const FrameRenderer& look, const Color& backgroundColor, float opacity)
{
    // Resolves the look's borders against this size and converts both colours with the opacity
    // before drawing the square frame.
    return drawFrame(target, states, size, look.borders.resolve(size), look.borderColor.toSfml(opacity),
                     backgroundColor.toSfml(opacity), look.textureBackground, opacity);
}

} // namespace kestrel::gui
