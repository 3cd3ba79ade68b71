#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/System/Vector2.hpp>

namespace kestrel
{

// A box collider's geometry at one moment, as a plain value: what the stack tracker tests of a
// chair, and what a throw's prediction keeps of the stack.
struct ColliderGeometry
{
    // In world coordinates.
    sf::FloatRect box;
    // The rectangle of this size under this transform.
    sf::Transform transform;
    sf::Vector2f size;

    // Chairs touch when their boxes overlap by more than touching, then their rectangles overlap.
    bool touches(const ColliderGeometry& other) const { return collidersTouch(box, transform, size, other); }

    // The same test for a collider given by its parts.
    static bool collidersTouch(const sf::FloatRect& box, const sf::Transform& transform, sf::Vector2f size,
                               const ColliderGeometry& other);
};

} // namespace kestrel
