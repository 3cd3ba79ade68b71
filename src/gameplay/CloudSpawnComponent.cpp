#include "gameplay/CloudSpawnComponent.h"

#include "core/Random.h"
#include "gameplay/CloudMoveComponent.h"
#include "objects/GameObject.h"
#include "render/SpriteManager.h"
#include "render/SpriteRenderComponent.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

namespace kestrel
{

namespace
{

// The top of a new cloud's picture in the image. Both draws are always made, so a point's settings
// never change how many random numbers a cloud uses. A point whose settings would divide by zero,
// or reach beyond any image, gets the first row.
int pictureTop(int minSprite, int maxSprite)
{
    Random& random = Random::getInstance();
    const long long first = random.next();
    const long long second = random.next();
    const long long spread = std::llabs(static_cast<long long>(maxSprite) - minSprite);
    if (minSprite == 0 || spread == 0)
    {
        return 0;
    }
    const long long top = (first % minSprite + second % spread) * CloudSpawnComponent::CloudHeight;
    return top <= std::numeric_limits<int>::max() ? static_cast<int>(top) : 0;
}

} // namespace

CloudSpawnComponent::CloudSpawnComponent(GameObject& gameObject, SpriteManager& spriteManager,
                                         const std::string& texture, std::string layerName,
                                         std::vector<CloudSpawnPoint> spawnPoints)
    : IComponent(gameObject)
    , m_spawnPoints(std::move(spawnPoints))
{
    for (CloudSpawnPoint& point : m_spawnPoints)
    {
        std::vector<CloudMoveComponent*>& moves = m_cloudMoves.emplace_back();
        for (std::shared_ptr<GameObject>& cloud : point.clouds)
        {
            cloud = makeCloud(spriteManager, texture, layerName, point);
            moves.push_back(cloud->getComponent<CloudMoveComponent>().get());
        }
    }
}

std::shared_ptr<GameObject> CloudSpawnComponent::makeCloud(SpriteManager& spriteManager,
                                                           const std::string& texture,
                                                           const std::string& layerName,
                                                           const CloudSpawnPoint& point)
{
    auto cloud = std::make_shared<GameObject>("Cloud" + std::to_string(m_cloudCount));
    auto sprite =
        cloud->addComponent<SpriteRenderComponent>(spriteManager.getRenderTarget(), texture, layerName);
    auto move = cloud->addComponent<CloudMoveComponent>();

    const int top = pictureTop(point.minSprite, point.maxSprite);
    sprite->getSprite().setTextureRect(sf::IntRect(0, top, CloudWidth, CloudHeight));
    move->setDirection(point.direction);
    cloud->setActive(false);
    // A cloud whose picture is missing is reported by init and still drifts, unseen.
    cloud->init();
    ++m_cloudCount;
    return cloud;
}

void CloudSpawnComponent::update(float deltaTime)
{
    for (std::size_t p = 0; p < m_spawnPoints.size(); ++p)
    {
        CloudSpawnPoint& point = m_spawnPoints[p];
        point.timer += deltaTime;
        // By index: a spawn into a later entry is moved in this same walk.
        for (std::size_t i = 0; i < point.clouds.size(); ++i)
        {
            if (point.clouds[i]->isActive())
            {
                if (CloudMoveComponent* move = m_cloudMoves[p][i])
                {
                    move->update(deltaTime);
                }
            }
            if (point.timer >= point.spawnInterval)
            {
                spawnCloud(point);
                point.timer = 0.f;
            }
        }
    }
}

void CloudSpawnComponent::spawnCloud(CloudSpawnPoint& point)
{
    for (const std::shared_ptr<GameObject>& cloud : point.clouds)
    {
        if (cloud->isActive())
        {
            continue;
        }
        cloud->setActive(true);
        if (std::shared_ptr<CloudMoveComponent> move = cloud->getComponent<CloudMoveComponent>())
        {
            move->setPhase(0.f);
        }
        // At the point's height or up to 199 pixels above it.
        cloud->setPosition(point.position.x,
                           point.position.y - static_cast<float>(Random::getInstance().below(200)));
        return;
    }
}

} // namespace kestrel
