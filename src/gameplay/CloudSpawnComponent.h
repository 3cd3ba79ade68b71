#pragma once

#include "gameplay/CloudSpawnPoint.h"
#include "objects/IComponent.h"

#include <string>
#include <vector>

namespace kestrel
{

class CloudMoveComponent;
class SpriteManager;

// Owns a pool of clouds per spawn point. Every spawn interval each point switches on one idle
// cloud of its pool; the spawner moves the active clouds itself, as they are not registered with
// the game object manager.
class CloudSpawnComponent : public IComponent
{
public:
    // The cloud image is a column of pictures of this size.
    static constexpr int CloudWidth = 96;
    static constexpr int CloudHeight = 64;

    // Builds every point's pool: switched-off clouds "Cloud0", "Cloud1", ... across all points.
    CloudSpawnComponent(GameObject& gameObject, SpriteManager& spriteManager, const std::string& texture,
                        std::string layerName, std::vector<CloudSpawnPoint> spawnPoints);

    bool init() override { return true; }
    void update(float deltaTime) override;

    const std::vector<CloudSpawnPoint>& getSpawnPoints() const { return m_spawnPoints; }
    int getCloudCount() const { return m_cloudCount; }

private:
    std::shared_ptr<GameObject> makeCloud(SpriteManager& spriteManager, const std::string& texture,
                                          const std::string& layerName, const CloudSpawnPoint& point);
    static void spawnCloud(CloudSpawnPoint& point);

    std::vector<CloudSpawnPoint> m_spawnPoints;
    // The move component of each cloud, by point and place in its pool: found once, not every frame.
    std::vector<std::vector<CloudMoveComponent*>> m_cloudMoves;
    int m_cloudCount = 0;
};

} // namespace kestrel
