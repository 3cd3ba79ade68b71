/*
 * Loads an image through the shared image cache, records which rectangle of it to use and an
 * optional 9-slice centre, and draws it into a rectangle as one stretched quad or up to nine
 * quads. load works out the part and the centre from TextureOptions, and reset clears every field
 * first, so a failed load leaves the texture empty. draw builds the quads with addQuad and
 * sliceAxis, then uses mapsTexelsToPixels to decide whether smoothing would change anything before
 * asking the image for its GPU texture. isTransparentAt maps a widget point back into the part to
 * read a single pixel.
 */
#include "gui/Texture.h"

#include "gui/detail/ImageCache.h"

#include <SFML/Graphics/VertexArray.hpp>
#include <algorithm>
#include <cmath>
#include <utility>

namespace kestrel::gui
{

namespace
{

// Corners are appended top-left, top-right, bottom-right, bottom-left; mapsTexelsToPixels relies
// on vertices 0, 1 and 3 of each quad being top-left, top-right and bottom-left.
void addQuad(sf::VertexArray& vertices, sf::FloatRect dest, sf::FloatRect source, sf::Color color)
{
    const float right = dest.left + dest.width;
    const float bottom = dest.top + dest.height;
    const float sourceRight = source.left + source.width;
    const float sourceBottom = source.top + source.height;
    vertices.append(sf::Vertex({dest.left, dest.top}, color, {source.left, source.top}));
    vertices.append(sf::Vertex({right, dest.top}, color, {sourceRight, source.top}));
    vertices.append(sf::Vertex({right, bottom}, color, {sourceRight, sourceBottom}));
    vertices.append(sf::Vertex({dest.left, bottom}, color, {source.left, sourceBottom}));
}

// Where a 9-slice cuts an axis: the fixed margins keep their size unless the destination is too
// small for both, in which case they shrink together.
void sliceAxis(float sourceStart, float sourceLength, float middleStart, float middleLength, float destStart,
               float destLength, float source[4], float dest[4])
{
    // Example: a 30-wide source with its middle at 10, 10 wide, gives margins of 10 and 10; drawn
    // into 12 pixels they sum to 20 > 12, so shrink is 0.6, each margin becomes 6 and the middle
    // column ends up zero wide.
    float before = middleStart;
    float after = sourceLength - middleStart - middleLength;
    // The second test keeps the division away from a zero sum of margins.
    if (before + after > destLength && before + after > 0)
    {
        const float shrink = destLength / (before + after);
        before *= shrink;
        after *= shrink;
    }
    // Only the dest cuts are scaled; the source cuts keep the image's own margins, so the middle
    // band is what gets stretched.
    source[0] = sourceStart;
    source[1] = sourceStart + middleStart;
    source[2] = sourceStart + middleStart + middleLength;
    source[3] = sourceStart + sourceLength;
    dest[0] = destStart;
    dest[1] = destStart + before;
    dest[2] = destStart + destLength - after;
    dest[3] = destStart + destLength;
}

// Goes through the view's transform into normalized coordinates (-1 to 1, y up), then into the
// viewport's pixel rectangle with y flipped so rows grow downward: normalized (0, 0) in an 800x600
// viewport at (0, 0) gives pixel (400, 300).
sf::Vector2f toPixel(const sf::RenderTarget& target, const sf::Transform& transform, sf::Vector2f point)
{
    const sf::View& view = target.getView();
    const sf::Vector2f normalized = view.getTransform().transformPoint(transform.transformPoint(point));
    const sf::IntRect viewport = target.getViewport(view);
    return {viewport.left + (normalized.x + 1.f) / 2.f * static_cast<float>(viewport.width),
            viewport.top + (1.f - normalized.y) / 2.f * static_cast<float>(viewport.height)};
}

bool isWhole(float value)
{
    // The 1/512 tolerance absorbs float error from the chain of transforms.
    return std::abs(value - std::round(value)) < 1.f / 512.f;
}

bool isSame(float a, float b)
{
    return std::abs(a - b) < 1.f / 512.f;
}

// Whether every quad lands on the target's pixel grid one texel to one pixel, upright. Then each
// pixel centre samples a texel centre, where smoothing gives exactly that texel: the unsmoothed
// texture draws the same pixels at a fraction of the cost.
bool mapsTexelsToPixels(const sf::RenderTarget& target, const sf::Transform& transform,
                        const sf::VertexArray& quads)
{
    // Steps one quad (four vertices) at a time; an empty array yields true.
    for (std::size_t first = 0; first + 3 < quads.getVertexCount(); first += 4)
    {
        const sf::Vertex& topLeft = quads[first];
        const sf::Vertex& topRight = quads[first + 1];
        const sf::Vertex& bottomLeft = quads[first + 3];
        const sf::Vector2f origin = toPixel(target, transform, topLeft.position);
        const sf::Vector2f across = toPixel(target, transform, topRight.position) - origin;
        const sf::Vector2f down = toPixel(target, transform, bottomLeft.position) - origin;
        // A quad passes only if its top-left corner is on a whole pixel, its edges are
        // axis-aligned, and each edge's pixel length equals its texel length, which rules out
        // rotation, scaling and flipping.
        if (!isWhole(origin.x) || !isWhole(origin.y) || !isSame(across.y, 0.f) || !isSame(down.x, 0.f) ||
            !isSame(across.x, topRight.texCoords.x - topLeft.texCoords.x) ||
            !isSame(down.y, bottomLeft.texCoords.y - topLeft.texCoords.y))
        {
            return false;
        }
    }
    return true;
}

} // namespace

bool Texture::load(const std::string& path)
{
    // The whole image, smoothed, with no 9-slice; the image itself is read from path, not from
    // options.file.
    TextureOptions whole;
    whole.file = path;
    return load(path, whole);
}

bool Texture::load(const std::string& path, const TextureOptions& options)
{
    // Clearing first means every early return leaves the texture empty, as the header promises.
    reset();
    std::shared_ptr<SharedImage> image = ImageCache::getInstance().load(path);
    if (!image)
    {
        return false;
    }

    const sf::Vector2u imageSize = image->getSize();
    // Without a Part, the whole image is used.
    sf::IntRect part(0, 0, static_cast<int>(imageSize.x), static_cast<int>(imageSize.y));
    if (options.hasPart)
    {
        part = options.part;
    }

    sf::IntRect middle;
    if (options.middle.size() == 4)
    {
        middle = sf::IntRect(options.middle[0], options.middle[1], options.middle[2], options.middle[3]);
    }
    else if (options.middle.size() == 2)
    {
        // Two numbers are the left and top margins, mirrored on the right and bottom: a 40x30 part
        // with middle (5, 4) gives the centre (5, 4, 30, 22).
        middle = sf::IntRect(options.middle[0], options.middle[1], part.width - 2 * options.middle[0],
                             part.height - 2 * options.middle[1]);
    }
    else if (options.middle.size() == 1)
    {
        // A single number is the same margin on all four sides.
        middle = sf::IntRect(options.middle[0], options.middle[0], part.width - 2 * options.middle[0],
                             part.height - 2 * options.middle[0]);
    }
    // An empty or negative centre, such as margins wider than the part or a count other than 1, 2
    // or 4 that leaves the rectangle default, turns 9-slicing off so draw stretches the part
    // whole.
    if (middle.width <= 0 || middle.height <= 0)
    {
        middle = sf::IntRect();
    }

    // Fields are stored only after the image has loaded.
    m_path = path;
    m_image = std::move(image);
    m_part = part;
    m_middle = middle;
    m_smooth = options.smooth;
    return true;
}

void Texture::reset()
{
    m_path.clear();
    m_image.reset();
    m_part = sf::IntRect();
    m_middle = sf::IntRect();
    m_smooth = true;
}

sf::Vector2f Texture::getImageSize() const
{
    return {static_cast<float>(m_part.width), static_cast<float>(m_part.height)};
}

bool Texture::isTransparentAt(sf::Vector2f point, sf::Vector2f size) const
{
    if (!m_image || size.x <= 0 || size.y <= 0)
    {
        return false;
    }
    // Scales the point's fraction of the widget into the part: point (50, 10) in a 100x20 widget
    // over a 64x32 part at (0, 0) reads texel (32, 16).
    const int x = m_part.left + static_cast<int>(point.x / size.x * static_cast<float>(m_part.width));
    const int y = m_part.top + static_cast<int>(point.y / size.y * static_cast<float>(m_part.height));
    const sf::Vector2u imageSize = m_image->getSize();
    // Points that fall outside the image count as transparent.
    if (x < 0 || y < 0 || x >= static_cast<int>(imageSize.x) || y >= static_cast<int>(imageSize.y))
    {
        return true;
    }
    return m_image->isTransparent(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

void Texture::draw(sf::RenderTarget& target, sf::RenderStates states, sf::FloatRect rect,
                   sf::Color tint) const
{
    if (!m_image || rect.width <= 0 || rect.height <= 0)
    {
        return;
    }

    sf::VertexArray vertices(sf::Quads);
    const sf::FloatRect part(m_part);
    // Testing the width alone is enough, because load empties both dimensions of the centre
    // together.
    if (m_middle.width <= 0)
    {
        addQuad(vertices, rect, part, tint);
    }
    else
    {
        float sourceX[4], destX[4], sourceY[4], destY[4];
        sliceAxis(part.left, part.width, static_cast<float>(m_middle.left),
                  static_cast<float>(m_middle.width), rect.left, rect.width, sourceX, destX);
        sliceAxis(part.top, part.height, static_cast<float>(m_middle.top),
                  static_cast<float>(m_middle.height), rect.top, rect.height, sourceY, destY);
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                const sf::FloatRect dest(destX[column], destY[row], destX[column + 1] - destX[column],
                                         destY[row + 1] - destY[row]);
                const sf::FloatRect source(sourceX[column], sourceY[row],
                                           sourceX[column + 1] - sourceX[column],
                                           sourceY[row + 1] - sourceY[row]);
                // Cells that sliceAxis collapsed to zero size are skipped.
                if (dest.width > 0 && dest.height > 0)
                {
                    addQuad(vertices, dest, source, tint);
                }
            }
        }
    }
    // Smoothing is dropped only when the quads map texel to pixel, where it would not change any
    // pixel.
    const bool smooth = m_smooth && !mapsTexelsToPixels(target, states.transform, vertices);
    states.texture = m_image->getTexture(smooth);
    // Nothing is drawn when the image yields no texture.
    if (states.texture)
    {
        target.draw(vertices, states);
    }
}

} // namespace kestrel::gui
