#include "physics/ColliderGeometry.h"

#include "physics/RectanglesOverlap.h"

namespace kestrel
{

bool ColliderGeometry::collidersTouch(const sf::FloatRect& box, const sf::Transform& transform,
                                      sf::Vector2f size, const ColliderGeometry& other)
{
    // The box test first: it is cheap and rules out nearly every pair.
    return boundingBoxesOverlap(box, other.box) &&
           rectanglesOverlap(transform, size, other.transform, other.size);
}

} // namespace kestrel
