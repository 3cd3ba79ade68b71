/*
 * Tests RigidBodyComponent: its mass and the inverse mass derived from it, velocity and correction
 * that start at zero, an init that succeeds, and the create and destroy events it fires. The
 * EventBus singleton is cleared before and after each test so listeners do not leak between tests.
 */
#include "physics/RigidBodyComponent.h"

#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/RigidBodyCreateEvent.h"
#include "objects/RigidBodyDestroyEvent.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace kestrel;

namespace
{

class RigidBodyComponentTest : public ::testing::Test
{
protected:
    void SetUp() override { EventBus::getInstance().reset(); }
    void TearDown() override { EventBus::getInstance().reset(); }
};

TEST_F(RigidBodyComponentTest, InverseMassIsZeroWithoutPositiveMass)
{
    struct Case
    {
        int mass;
        float inverseMass;
    };
    // Inverse mass is 1 / mass for positive masses, so 2 gives 0.5 and 1 gives 1, while 0 and -3
    // both give 0 rather than a division by zero or a negative value.
    for (const Case& c : {Case{2, 0.5f}, Case{1, 1.f}, Case{0, 0.f}, Case{-3, 0.f}})
    {
        auto object = std::make_shared<GameObject>("Chair");
        auto body = object->addComponent<RigidBodyComponent>(c.mass);
        EXPECT_EQ(body->getMass(), static_cast<float>(c.mass)) << c.mass;
        EXPECT_EQ(body->getInverseMass(), c.inverseMass) << c.mass;
        EXPECT_EQ(body->getVelocity(), sf::Vector2f(0.f, 0.f));
        EXPECT_EQ(body->getCorrection(), sf::Vector2f(0.f, 0.f));
        EXPECT_TRUE(body->init());
    }
}

TEST_F(RigidBodyComponentTest, AnnouncesItsCreationAndItsEnd)
{
    std::vector<std::string> log;
    EventBus& bus = EventBus::getInstance();
    RigidBodyComponent* announced = nullptr;
    bus.addListener(RigidBodyCreateEvent::Type,
                    [&](std::shared_ptr<IEvent> event)
                    {
                        // The create event carries the body itself, kept here to compare with what
                        // addComponent returns.
                        announced = &static_cast<RigidBodyCreateEvent&>(*event).getData();
                        log.push_back("create");
                    });
    bus.addListener(RigidBodyDestroyEvent::Type, [&](std::shared_ptr<IEvent>) { log.push_back("destroy"); });

    auto object = std::make_shared<GameObject>("Chair");
    auto body = object->addComponent<RigidBodyComponent>(2);
    EXPECT_EQ(announced, body.get());
    EXPECT_EQ(log, std::vector<std::string>{"create"});

    // After body.reset the object's component list still holds the component, so the destroy event
    // can only come with the object's reset.
    body.reset();
    object.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"create", "destroy"}));
}

} // namespace
