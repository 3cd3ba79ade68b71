#pragma once

#include "objects/GameObject.h"

#include <SFML/System/Vector2.hpp>
#include <memory>
#include <vector>

namespace kestrel
{

// One place clouds appear at, with its own pool of clouds.
struct CloudSpawnPoint
{
    // The point's pool; the spawner makes the clouds, the level only sets the pool's size.
    std::vector<std::shared_ptr<GameObject>> clouds;
    sf::Vector2f position;
    // Seconds since the last spawn.
    float timer = 0.f;
    // Seconds between two spawns.
    float spawnInterval = 4.f;
    // 1 drifts the clouds right, -1 left.
    int direction = 1;
    // Together they pick the picture row of each cloud of this point.
    int minSprite = 0;
    int maxSprite = 0;
};

} // namespace kestrel
