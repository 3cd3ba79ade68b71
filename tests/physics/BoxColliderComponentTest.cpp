/*
 * Tests BoxColliderComponent. At construction it copies the object's origin, position and rotation
 * onto an sf::RectangleShape of the local rectangle's size. It also stores the local rectangle,
 * transformed by the object, as a world rectangle. Both stay fixed until update recomputes them,
 * while syncShape refreshes only the shape. A create event goes out from the constructor and a
 * destroy event when the collider ends. The fixture clears the EventBus singleton around each test
 * so listeners never carry over.
 */
#include "physics/BoxColliderComponent.h"

#include "objects/BoxColliderCreateEvent.h"
#include "objects/BoxColliderDestroyEvent.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "physics/RigidBodyComponent.h"

#include <SFML/Graphics/Transform.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace kestrel;

namespace
{

class BoxColliderComponentTest : public ::testing::Test
{
protected:
    void SetUp() override { EventBus::getInstance().reset(); }
    void TearDown() override { EventBus::getInstance().reset(); }

    std::shared_ptr<BoxColliderComponent> addCollider(GameObject& object)
    {
        // The collider takes a reference to the body, so the body must be added first.
        auto body = object.addComponent<RigidBodyComponent>(2);
        return object.addComponent<BoxColliderComponent>(*body, sf::FloatRect(0.f, 0.f, 32.f, 64.f));
    }
};

// An object at (100, 200) turned upside down about (16, 224), like a hanging chair.
void placeHanging(GameObject& object)
{
    object.setPosition(100.f, 200.f);
    object.setOrigin(16.f, 224.f);
    object.setRotation(180.f);
}

TEST_F(BoxColliderComponentTest, TakesTheObjectsTransformWhenBuilt)
{
    auto object = std::make_shared<GameObject>("Chair");
    placeHanging(*object);
    auto collider = addCollider(*object);

    const sf::RectangleShape& shape = collider->getShape();
    EXPECT_EQ(shape.getSize(), sf::Vector2f(32.f, 64.f));
    EXPECT_EQ(shape.getOrigin(), sf::Vector2f(16.f, 224.f));
    EXPECT_EQ(shape.getPosition(), sf::Vector2f(100.f, 200.f));
    EXPECT_EQ(shape.getRotation(), 180.f);
    EXPECT_EQ(shape.getScale(), sf::Vector2f(1.f, 1.f));

    // The transform shifts by -(16, 224), turns 180 degrees and adds (100, 200), sending (x, y) to
    // (116 - x, 424 - y); x 0..32 gives 84..116 and y 0..64 gives 360..424.
    const sf::FloatRect expected = object->getTransform().transformRect(sf::FloatRect(0.f, 0.f, 32.f, 64.f));
    EXPECT_EQ(collider->getWorldRect(), expected);
    // Upside down below the pivot: x 84..116, y 360..424 (up to the rounding of the rotation).
    EXPECT_NEAR(expected.left, 84.f, 1e-3f);
    EXPECT_NEAR(expected.top, 360.f, 1e-3f);
    EXPECT_NEAR(expected.width, 32.f, 1e-3f);
    EXPECT_NEAR(expected.height, 64.f, 1e-3f);
    // The collider refers to the same body the object holds.
    EXPECT_EQ(&collider->getRigidBody(), object->getComponent<RigidBodyComponent>().get());
    EXPECT_EQ(collider->getLocalRect(), sf::FloatRect(0.f, 0.f, 32.f, 64.f));
}

TEST_F(BoxColliderComponentTest, ShapeIgnoresTheLocalRectanglesCorner)
{
    auto object = std::make_shared<GameObject>("Chair");
    object->setPosition(10.f, 20.f);
    auto body = object->addComponent<RigidBodyComponent>(2);
    // A local corner of (5, 7) shifts only the world rectangle, to (10 + 5, 20 + 7) = (15, 27);
    // the shape stays at the object's position with origin (0, 0) and takes only the size.
    auto collider = object->addComponent<BoxColliderComponent>(*body, sf::FloatRect(5.f, 7.f, 32.f, 64.f));
    EXPECT_EQ(collider->getShape().getSize(), sf::Vector2f(32.f, 64.f));
    EXPECT_EQ(collider->getShape().getPosition(), sf::Vector2f(10.f, 20.f));
    EXPECT_EQ(collider->getShape().getOrigin(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(collider->getWorldRect(), sf::FloatRect(15.f, 27.f, 32.f, 64.f));
}

TEST_F(BoxColliderComponentTest, GeometryStaysWhereItWasUntilTheNextUpdate)
{
    auto object = std::make_shared<GameObject>("Chair");
    auto collider = addCollider(*object);
    const sf::FloatRect before = collider->getWorldRect();

    // Moving the object after construction leaves both the world rectangle and the shape as they
    // were built.
    placeHanging(*object);
    EXPECT_EQ(collider->getWorldRect(), before);
    EXPECT_EQ(collider->getShape().getPosition(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(collider->getShape().getRotation(), 0.f);

    // update reads the object's transform again and rebuilds both.
    collider->update(0.016f);
    EXPECT_EQ(collider->getWorldRect(),
              object->getTransform().transformRect(sf::FloatRect(0.f, 0.f, 32.f, 64.f)));
    EXPECT_EQ(collider->getShape().getPosition(), sf::Vector2f(100.f, 200.f));
    EXPECT_EQ(collider->getShape().getOrigin(), sf::Vector2f(16.f, 224.f));
    EXPECT_EQ(collider->getShape().getRotation(), 180.f);
}

TEST_F(BoxColliderComponentTest, SyncShapeMovesTheShapeButNotTheWorldRectangle)
{
    auto object = std::make_shared<GameObject>("Chair");
    auto collider = addCollider(*object);
    const sf::FloatRect before = collider->getWorldRect();

    placeHanging(*object);
    // syncShape copies position, origin and rotation to the shape only; the world rectangle keeps
    // the values from construction.
    collider->syncShape();
    EXPECT_EQ(collider->getShape().getPosition(), sf::Vector2f(100.f, 200.f));
    EXPECT_EQ(collider->getShape().getOrigin(), sf::Vector2f(16.f, 224.f));
    EXPECT_EQ(collider->getShape().getRotation(), 180.f);
    EXPECT_EQ(collider->getWorldRect(), before);
}

TEST_F(BoxColliderComponentTest, AnnouncesItselfOnceBeforeItIsInItsObjectAndOnceWhenDestroyed)
{
    std::vector<std::string> log;
    EventBus& bus = EventBus::getInstance();
    bus.addListener(
        BoxColliderCreateEvent::Type,
        [&](std::shared_ptr<IEvent> event)
        {
            // The event's data is the collider itself, and the owner object is reached through it.
            GameObject& owner = static_cast<BoxColliderCreateEvent&>(*event).getData().getGameObject();
            // The constructor fires the event before the collider joins its object's list, so
            // getComponent cannot find it from inside the listener.
            log.push_back(owner.getComponent<BoxColliderComponent>() ? "create listed" : "create unlisted");
        });
    bus.addListener(BoxColliderDestroyEvent::Type,
                    [&](std::shared_ptr<IEvent>) { log.push_back("destroy"); });

    auto object = std::make_shared<GameObject>("Chair");
    addCollider(*object);
    EXPECT_EQ(log, std::vector<std::string>{"create unlisted"});
    // addCollider's result was dropped, so the object is the collider's last owner and this reset
    // ends it; the body's own events have other types and are not logged.
    object.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"create unlisted", "destroy"}));
}

} // namespace
