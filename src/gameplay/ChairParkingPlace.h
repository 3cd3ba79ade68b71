#pragma once

#include <SFML/System/Vector2.hpp>

namespace kestrel
{

// Idle chairs wait here, below the play area: the pool puts them here, and so does the tracker when
// a missed chair falls out of the play area.
inline const sf::Vector2f ChairParkingPlace(976.f, 3956.f);

} // namespace kestrel
