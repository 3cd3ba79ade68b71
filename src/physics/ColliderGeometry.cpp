#include "physics/ColliderGeometry.h"

#include "physics/RectanglesOverlap.h"

namespace kestrel
{

bool ColliderGeometry::touches(const ColliderGeometry& other) const
{
    // The box test first: it is cheap and rules out nearly every pair.
    return boundingBoxesOverlap(box, other.box) &&
           rectanglesOverlap(transform, size, other.transform, other.size);
}

} // namespace kestrel
