/*
 * Tests the cloud spawner. It builds a pool of switched-off clouds for each spawn point, numbering
 * their ids on across the points, and gives each cloud a picture row worked out from random draws.
 * It then switches on one pooled cloud per point each time that point's timer reaches the
 * interval. The fixture builds spawners on the level test base with that base's sprite manager.
 * Tests that check drawn values reseed the shared Random generator before building a spawner,
 * because each cloud's move component and the spawner draw from it in a fixed order.
 */
#include "gameplay/CloudSpawnComponent.h"

#include "MatchLevelTest.h"
#include "core/Random.h"
#include "gameplay/CloudMoveComponent.h"
#include "render/SpriteRenderComponent.h"

#include <SFML/System/Err.hpp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace kestrel;
using kestrel::leveltest::levelData;
using kestrel::test::OutputCapture;

namespace
{

// resize leaves poolSize empty pointers, which the spawner is expected to fill with clouds (the
// first test checks that they are not null). With the default minSprite and maxSprite of 0, every
// cloud gets picture row 0.
CloudSpawnPoint makePoint(int poolSize, sf::Vector2f position, int direction = 1, int minSprite = 0,
                          int maxSprite = 0)
{
    CloudSpawnPoint point;
    point.clouds.resize(static_cast<std::size_t>(poolSize));
    point.position = position;
    point.direction = direction;
    point.minSprite = minSprite;
    point.maxSprite = maxSprite;
    return point;
}

class CloudSpawnTest : public leveltest::MatchLevelTest
{
protected:
    // The texture name is resolved under the level data folder, and all clouds go on the
    // "Decoration" layer. Each call replaces the spawner held by the fixture.
    std::shared_ptr<CloudSpawnComponent> makeSpawner(std::vector<CloudSpawnPoint> points,
                                                     const std::string& texture = "clouds_96x256.png")
    {
        spawner = std::make_shared<GameObject>("Clouds");
        return spawner->addComponent<CloudSpawnComponent>(*spriteManager, (levelData("") / texture).string(),
                                                          "Decoration", std::move(points));
    }

    static int activeCount(const CloudSpawnPoint& point)
    {
        int count = 0;
        for (const std::shared_ptr<GameObject>& cloud : point.clouds)
        {
            count += cloud->isActive() ? 1 : 0;
        }
        return count;
    }

    // The spawner, and the clouds it holds, are released before the base tear-down runs.
    void TearDown() override
    {
        spawner.reset();
        MatchLevelTest::TearDown();
    }

    std::shared_ptr<GameObject> spawner;
};

TEST_F(CloudSpawnTest, BuildsSwitchedOffCloudsNumberedAcrossThePoints)
{
    auto clouds = makeSpawner({makePoint(3, {100.f, 500.f}, -1), makePoint(2, {300.f, 600.f})});
    const std::vector<CloudSpawnPoint>& points = clouds->getSpawnPoints();
    ASSERT_EQ(points.size(), 2u);
    // Ids run on across points: a pool of 3 followed by a pool of 2 gives Cloud0 to Cloud4.
    const std::vector<std::vector<std::string>> expectedIds = {{"Cloud0", "Cloud1", "Cloud2"},
                                                               {"Cloud3", "Cloud4"}};
    for (std::size_t p = 0; p < points.size(); ++p)
    {
        ASSERT_EQ(points[p].clouds.size(), expectedIds[p].size());
        for (std::size_t i = 0; i < points[p].clouds.size(); ++i)
        {
            const std::shared_ptr<GameObject>& cloud = points[p].clouds[i];
            ASSERT_NE(cloud, nullptr);
            EXPECT_EQ(cloud->getId(), expectedIds[p][i]);
            EXPECT_FALSE(cloud->isActive());
            EXPECT_EQ(cloud->getPosition(), sf::Vector2f(0.f, 0.f));
            EXPECT_EQ(cloud->getComponent<CloudMoveComponent>()->getDirection(), p == 0 ? -1 : 1);
            auto sprite = cloud->getComponent<SpriteRenderComponent>();
            EXPECT_EQ(sprite->getLayerName(), "Decoration");
            ASSERT_NE(sprite->getTexture(), nullptr);
            // Each sprite reports the size of the whole 96x256 texture.
            EXPECT_EQ(sprite->getTexture()->getSize(), sf::Vector2u(96, 256));
        }
    }
    EXPECT_EQ(clouds->getCloudCount(), 5);
    // The clouds are the spawner's: they are filed for drawing but never announced as objects.
    EXPECT_TRUE(created.empty());
    // All five clouds are filed on the Decoration layer.
    EXPECT_EQ(spriteManager->getLayer("Decoration").size(), 5u);
}

struct RowCase
{
    int minSprite;
    int maxSprite;
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << "MinSprite " << c.minSprite << ", MaxSprite " << c.maxSprite;
}

class CloudPictureRow : public CloudSpawnTest, public ::testing::WithParamInterface<RowCase>
{
};

// The test repeats the spawner's arithmetic on the same seed. The row is first % minSprite +
// second % |maxSprite - minSprite|, or 0 when either divisor is 0. For {1, 3}, first % 1 is 0 and
// second % 2 gives row 0 or 1, so the texture rectangle starts at y = 0 or y = 64.
TEST_P(CloudPictureRow, IsDrawnFromTheTwoRandomTermsAndNeverDividesByZero)
{
    const RowCase settings = GetParam();
    for (unsigned seed = 1; seed <= 5; ++seed)
    {
        // The move component draws the speed and the bob first, then the picture row.
        Random& random = Random::getInstance();
        random.seed(seed);
        // These two draws are discarded so that first and second line up with the spawner's own
        // draws.
        random.next();
        random.next();
        const long long first = random.next();
        const long long second = random.next();
        const int spread = std::abs(settings.maxSprite - settings.minSprite);
        const long long row =
            settings.minSprite == 0 || spread == 0 ? 0 : first % settings.minSprite + second % spread;

        // Reseeding gives the spawner the same sequence that the test just worked through.
        random.seed(seed);
        auto clouds = makeSpawner({makePoint(1, {0.f, 0.f}, 1, settings.minSprite, settings.maxSprite)});
        const auto sprite = clouds->getSpawnPoints()[0].clouds[0]->getComponent<SpriteRenderComponent>();
        EXPECT_EQ(sprite->getSprite().getTextureRect(), sf::IntRect(0, static_cast<int>(row) * 64, 96, 64))
            << "seed " << seed;
    }
}

// The cases cover a zero minimum, equal bounds, both bounds zero, and a minimum above the maximum,
// where the spread is taken as an absolute value.
INSTANTIATE_TEST_SUITE_P(Settings, CloudPictureRow,
                         ::testing::Values(RowCase{1, 3}, RowCase{2, 4}, RowCase{0, 3}, RowCase{2, 2},
                                           RowCase{0, 0}, RowCase{3, 1}),
                         [](const auto& info) {
                             return "Min" + std::to_string(info.param.minSprite) + "Max" +
                                    std::to_string(info.param.maxSprite);
                         });

TEST_F(CloudSpawnTest, SpawnsTheFirstCloudAtFourSecondsThenOnePerInterval)
{
    auto clouds = makeSpawner({makePoint(3, {1000.f, 500.f})});
    const CloudSpawnPoint& point = clouds->getSpawnPoints()[0];
    // Seven frames of 0.5 s make 3.5 s, which is short of the 4 s interval.
    for (int frame = 0; frame < 7; ++frame)
    {
        clouds->update(0.5f);
    }
    EXPECT_EQ(activeCount(point), 0);

    // 4.0 s reached.
    clouds->update(0.5f);
    ASSERT_EQ(activeCount(point), 1);
    const std::shared_ptr<GameObject>& first = point.clouds[0];
    EXPECT_TRUE(first->isActive());
    EXPECT_EQ(first->getPosition().x, 1000.f);
    // The cloud appears at the point's x, and its y is raised by less than 200 but never lowered.
    EXPECT_LE(first->getPosition().y, 500.f);
    EXPECT_GT(first->getPosition().y, 500.f - 200.f);
    // The timer restarts from zero after a spawn.
    EXPECT_EQ(point.timer, 0.f);

    // Eight more frames make another 4 s, so the next free cloud in the pool, index 1, comes on.
    for (int frame = 0; frame < 8; ++frame)
    {
        clouds->update(0.5f);
    }
    EXPECT_EQ(activeCount(point), 2);
    EXPECT_TRUE(point.clouds[1]->isActive());
    // The first cloud drifted on meanwhile.
    EXPECT_GT(first->getPosition().x, 1000.f);
}

TEST_F(CloudSpawnTest, AnExhaustedPoolSkipsTheSpawnAndStartsTheIntervalAnew)
{
    auto clouds = makeSpawner({makePoint(1, {1000.f, 500.f})});
    const CloudSpawnPoint& point = clouds->getSpawnPoints()[0];
    clouds->update(4.f);
    ASSERT_EQ(activeCount(point), 1);
    // The only cloud is still on, so this interval spawns nothing, yet the timer restarts anyway.
    clouds->update(4.f);
    EXPECT_EQ(activeCount(point), 1);
    EXPECT_EQ(point.timer, 0.f);
}

TEST_F(CloudSpawnTest, APointOffTheLeftEdgeRespawnsItsCloudEveryInterval)
{
    // x = -200 lies beyond the left bound of -128, so every spawned cloud is switched off on its
    // first move. It then goes back to the pool and is free for the next interval.
    auto clouds = makeSpawner({makePoint(1, {-200.f, 500.f})});
    const std::shared_ptr<GameObject>& cloud = clouds->getSpawnPoints()[0].clouds[0];
    for (int interval = 0; interval < 3; ++interval)
    {
        SCOPED_TRACE(interval);
        clouds->update(1.f);
        clouds->update(1.f);
        clouds->update(1.f);
        EXPECT_FALSE(cloud->isActive());
        clouds->update(1.f);
        EXPECT_TRUE(cloud->isActive());
        EXPECT_EQ(cloud->getPosition().x, -200.f);
        // A respawn resets the phase to zero.
        EXPECT_EQ(cloud->getComponent<CloudMoveComponent>()->getPhase(), 0.f);
        // Its first move leaves it still beyond x = -128: back into the pool.
        clouds->update(0.f);
        EXPECT_FALSE(cloud->isActive());
    }
}

TEST_F(CloudSpawnTest, AnEmptyPoolNeverSpawnsAndOtherPointsCarryOn)
{
    auto clouds = makeSpawner({makePoint(0, {0.f, 0.f}), makePoint(1, {1000.f, 500.f})});
    clouds->update(4.f);
    const std::vector<CloudSpawnPoint>& points = clouds->getSpawnPoints();
    // Unlike an exhausted pool, an empty pool's timer is not restarted, so it keeps the full 4 s.
    EXPECT_EQ(points[0].timer, 4.f);
    EXPECT_EQ(activeCount(points[1]), 1);
}

TEST_F(CloudSpawnTest, ACloudWithoutItsPictureIsReportedAndStillDrifts)
{
    OutputCapture err(sf::err());
    auto clouds = makeSpawner({makePoint(1, {1000.f, 500.f})}, "no_clouds.png");
    // OutputCapture collects what is written to sf::err while the spawner is built with a texture
    // file that is missing.
    EXPECT_NE(err.text().find("Could not initialize component of object Cloud0\n"), std::string::npos)
        << err.text();
    const std::shared_ptr<GameObject>& cloud = clouds->getSpawnPoints()[0].clouds[0];
    clouds->update(4.f);
    ASSERT_TRUE(cloud->isActive());
    clouds->update(1.f);
    EXPECT_GT(cloud->getPosition().x, 1000.f);
}

} // namespace
