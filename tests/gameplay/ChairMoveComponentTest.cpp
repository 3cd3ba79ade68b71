/*
 * Checks a chair's flight. After init the chair is grounded even if it was marked moving before,
 * and a set speed does not move it. Once it is marked moving, each update adds gravity to the
 * vertical speed first and then moves the chair by the new speed, leaving the horizontal speed
 * unchanged.
 */
#include "gameplay/ChairMoveComponent.h"

#include "objects/GameObject.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kestrel;

namespace
{

TEST(ChairMoveComponent, FliesWithGravityAndNoDragOnceMoving)
{
    auto chair = std::make_shared<GameObject>("Chair0");
    chair->setPosition(100.f, 200.f);
    auto flight = chair->addComponent<ChairMoveComponent>();
    flight->setIsMoving(true);
    EXPECT_TRUE(chair->init());
    EXPECT_FALSE(flight->isMoving()) << "init grounds the chair";

    flight->setVelocity(sf::Vector2f(-300.f, 0.f));
    chair->update(0.5f);
    // Not moving, the chair ignores its speed entirely.
    EXPECT_EQ(chair->getPosition(), sf::Vector2f(100.f, 200.f));

    flight->setIsMoving(true);
    chair->update(0.5f);
    // Gravity first, then the move with the new speed.
    EXPECT_EQ(flight->getVelocity(), sf::Vector2f(-300.f, 735.75f));
    // Worked: 735.75 over 0.5 s means a gravity of 1471.5 per second squared; y is 200 + 735.75 *
    // 0.5 = 567.875 and x is 100 - 300 * 0.5 = -50.
    EXPECT_EQ(chair->getPosition(), sf::Vector2f(-50.f, 567.875f));

    chair->update(0.5f);
    EXPECT_EQ(flight->getVelocity(), sf::Vector2f(-300.f, 1471.5f));
    EXPECT_EQ(chair->getPosition(), sf::Vector2f(-200.f, 1303.625f));
}

} // namespace
