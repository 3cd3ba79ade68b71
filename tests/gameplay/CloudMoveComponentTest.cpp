/*
 * Tests the cloud mover, which draws a drift speed and a bob size when it is built, moves its
 * object sideways by speed times frame time and up or down by a sine of its phase, and switches
 * the object off once it is past either side of the screen. Each test builds a fresh object and
 * component through Cloud. Tests that depend on the drawn values seed the shared Random generator
 * first, because the component draws from it while it is being built.
 */
#include "gameplay/CloudMoveComponent.h"

#include "core/Random.h"
#include "objects/GameObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace kestrel;

namespace
{

// Members are initialised in declaration order, so object exists before addComponent is called on
// it. Every Cloud uses the id "Cloud0".
struct Cloud
{
    std::shared_ptr<GameObject> object = std::make_shared<GameObject>("Cloud0");
    std::shared_ptr<CloudMoveComponent> move = object->addComponent<CloudMoveComponent>();
};

TEST(CloudMoveComponent, DrawsASpeedFromTenToFortyAndATinyBob)
{
    // Two hundred seeds sample the draws: the speed falls in [10, 40) and the amplitude in [0,
    // 0.02].
    for (unsigned seed = 1; seed <= 200; ++seed)
    {
        Random::getInstance().seed(seed);
        Cloud cloud;
        ASSERT_GE(cloud.move->getSpeed(), 10.f) << "seed " << seed;
        ASSERT_LT(cloud.move->getSpeed(), 40.f) << "seed " << seed;
        ASSERT_GE(cloud.move->getAmplitude(), 0.f) << "seed " << seed;
        ASSERT_LE(cloud.move->getAmplitude(), 0.02f) << "seed " << seed;
    }
}

TEST(CloudMoveComponent, StartsHeadingRightWithoutPhase)
{
    Cloud cloud;
    EXPECT_EQ(cloud.move->getDirection(), 1);
    EXPECT_EQ(cloud.move->getPhase(), 0.f);
    // init succeeds with no other component on the object.
    EXPECT_TRUE(cloud.move->init());
}

TEST(CloudMoveComponent, DriftsSidewaysBySpeedTimesFrameTimeAndBobsOncePerFrame)
{
    for (int direction : {1, -1})
    {
        SCOPED_TRACE(direction);
        Cloud cloud;
        cloud.move->setDirection(direction);
        cloud.object->setPosition(1000.f, 300.f);
        cloud.move->update(0.5f);
        // For example, a speed of 20 with direction -1 over 0.5 s gives x = 1000 - 10 = 990.
        EXPECT_FLOAT_EQ(cloud.object->getPosition().x, 1000.f + direction * cloud.move->getSpeed() * 0.5f);
        EXPECT_EQ(cloud.move->getPhase(), 0.5f);
        // The bob is a step per frame, not scaled by the frame time.
        EXPECT_FLOAT_EQ(cloud.object->getPosition().y, 300.f + std::sin(0.5f) * cloud.move->getAmplitude());
        EXPECT_TRUE(cloud.object->isActive());
    }
}

struct BoundCase
{
    const char* name;
    float x;
    bool staysActive;
};

// gtest calls PrintTo to describe a case in failure messages.
void PrintTo(const BoundCase& c, std::ostream* os)
{
    *os << c.name << ": a cloud at x " << c.x << (c.staysActive ? " stays on" : " is switched off");
}

class CloudBounds : public ::testing::TestWithParam<BoundCase>
{
};

TEST_P(CloudBounds, IsSwitchedOffOnceItHasLeftTheScreen)
{
    Cloud cloud;
    cloud.object->setPosition(GetParam().x, 100.f);
    // A frame without time: the cloud stays where it is and only the bounds are checked.
    cloud.move->update(0.f);
    EXPECT_EQ(cloud.object->isActive(), GetParam().staysActive);
}

// A cloud stays on only strictly inside (-128, 2080): landing exactly on either bound already
// switches it off, while x = 0 stays on.
INSTANTIATE_TEST_SUITE_P(Edges, CloudBounds,
                         ::testing::Values(BoundCase{"JustInsideTheRightBound", 2079.5f, true},
                                           BoundCase{"OnTheRightBound", 2080.f, false},
                                           BoundCase{"FarRight", 2500.f, false},
                                           BoundCase{"JustInsideTheLeftBound", -127.5f, true},
                                           BoundCase{"OnTheLeftBound", -128.f, false},
                                           BoundCase{"FarLeft", -200.f, false},
                                           BoundCase{"AtTheLeftScreenEdge", 0.f, true}),
                         [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

TEST(CloudMoveComponent, AHarmlessCloudCrossesTheWholeScreenBeforeItIsRecycled)
{
    Cloud cloud;
    cloud.object->setPosition(0.f, 100.f);
    // With a speed of 20 this is 104 s. The speed is at least 10, so crossing takes at most 208 s,
    // under the loop's 300 s cap. Frames of 0.25 s let the cloud overshoot by at most one frame.
    const float secondsToCross = 2080.f / cloud.move->getSpeed();
    float elapsed = 0.f;
    while (cloud.object->isActive() && elapsed < 300.f)
    {
        cloud.move->update(0.25f);
        elapsed += 0.25f;
    }
    EXPECT_FALSE(cloud.object->isActive());
    EXPECT_GE(cloud.object->getPosition().x, 2080.f);
    EXPECT_NEAR(elapsed, secondsToCross, 0.25f);
}

} // namespace
