/*
 * Tests GameObjectManager: adding objects announced through GameObjectCreateEvent once init has
 * run, lookup with and without an error report, the per-frame update pass, removal by id, and
 * shutdown. Each test starts with a reset EventBus and ends with a silenced shutdown followed by
 * another reset. CountingComponent counts updates. ActingComponent runs a callback from its
 * update, so a test can add or remove objects in the middle of a pass.
 */
#include "objects/GameObjectManager.h"

#include "TestComponents.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/GameObjectCreateEvent.h"
#include "support/OutputCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using kestrel::EventBus;
using kestrel::GameObject;
using kestrel::GameObjectCreateEvent;
using kestrel::GameObjectManager;
using kestrel::IComponent;
using kestrel::test::CountingComponent;
using kestrel::test::OutputCapture;

namespace
{

class GameObjectManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { EventBus::getInstance().reset(); }
    void TearDown() override
    {
        // Shutdown prints the listener removal line; silencing it keeps teardown from cluttering
        // the output.
        OutputCapture silence;
        manager.shutdown();
        EventBus::getInstance().reset();
    }

    static std::shared_ptr<GameObject> makeCounted(const std::string& id)
    {
        auto object = std::make_shared<GameObject>(id);
        object->addComponent<CountingComponent>();
        return object;
    }
    // Only for objects built by makeCounted, which carry a CountingComponent.
    static int updates(const std::shared_ptr<GameObject>& object)
    {
        return object->getComponent<CountingComponent>()->updates;
    }
    // Fires at once, so after init the manager holds the object by the time this returns.
    static void announce(const std::shared_ptr<GameObject>& object)
    {
        EventBus::getInstance().fireEvent(std::make_shared<GameObjectCreateEvent>(object));
    }

    GameObjectManager manager;
};

// Runs a callback from its update: lets a test change the manager in the middle of a pass.
class ActingComponent : public IComponent
{
public:
    ActingComponent(GameObject& gameObject, std::function<void()> action)
        : IComponent(gameObject)
        , m_action(std::move(action))
    {
    }
    bool init() override { return true; }
    // Runs the action, if one was given, once per update of its object.
    void update(float) override
    {
        if (m_action)
        {
            m_action();
        }
    }

private:
    std::function<void()> m_action;
};

} // namespace

TEST_F(GameObjectManagerTest, AnnouncedObjectsAreAddedAfterInit)
{
    // The manager hears create events only after init has registered its listener.
    manager.init();
    auto player = makeCounted("Player1");
    announce(player);
    EXPECT_EQ(manager.getGameObject("Player1"), player);
}

TEST_F(GameObjectManagerTest, AnObjectAnnouncedUnderAnIdAlreadyStoredReplacesTheOldOne)
{
    manager.init();
    std::weak_ptr<GameObject> first;
    {
        auto object = makeCounted("Tree");
        first = object;
        announce(object);
    }
    auto second = makeCounted("Tree");
    announce(second);

    EXPECT_EQ(manager.getGameObject("Tree"), second);
    // The manager held the only other reference to the first Tree, so replacing it under the same
    // id frees it.
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(manager.getGameObjectCount(), 1u);
}

TEST_F(GameObjectManagerTest, LookingUpAMissingIdReportsAndReturnsEmpty)
{
    OutputCapture err;
    EXPECT_EQ(manager.getGameObject("CameraFocus"), nullptr);
    const std::string text = err.text();
    // The report puts the manager's source path and line ahead of the message, so only the file
    // name and the message ending are checked and the line number is left free.
    EXPECT_NE(text.find("GameObjectManager.cpp Line: "), std::string::npos) << text;
    const std::string message = " Could not find gameobject with m_id CameraFocus\n";
    ASSERT_GE(text.size(), message.size());
    EXPECT_EQ(text.substr(text.size() - message.size()), message);
}

TEST_F(GameObjectManagerTest, FindingLooksUpLikeGettingButNeverReports)
{
    auto player = std::make_shared<GameObject>("Player1");
    // addGameObject stores the object directly, without init or an announcement.
    manager.addGameObject(player);
    OutputCapture err;
    EXPECT_EQ(manager.findGameObject("Player1"), player);
    EXPECT_EQ(manager.findGameObject("CameraFocus"), nullptr);
    EXPECT_EQ(err.text(), "");
}

TEST_F(GameObjectManagerTest, UpdatePassSkipsInactiveAndRemovesMarkedObjects)
{
    auto active = makeCounted("Active");
    auto inactive = makeCounted("Inactive");
    auto marked = makeCounted("Marked");
    inactive->setActive(false);
    marked->setMarkedForDelete(true);
    for (const auto& object : {active, inactive, marked})
    {
        manager.addGameObject(object);
    }

    // One pass updates only the active object and drops the marked one without updating it; the
    // inactive one stays stored.
    manager.update(0.016f);
    EXPECT_EQ(updates(active), 1);
    EXPECT_EQ(updates(inactive), 0);
    EXPECT_EQ(updates(marked), 0);
    EXPECT_EQ(manager.getGameObjectCount(), 2u);
    {
        OutputCapture err;
        EXPECT_EQ(manager.getGameObject("Marked"), nullptr);
        EXPECT_NE(err.text().find("Could not find gameobject with m_id Marked"), std::string::npos);
    }
    EXPECT_EQ(marked.use_count(), 1) << "the manager must release a removed object";

    manager.update(0.016f);
    EXPECT_EQ(updates(inactive), 0);
    inactive->setActive(true);
    manager.update(0.016f);
    // Active has now run three passes, and inactive only the one after it was switched back on.
    EXPECT_EQ(updates(active), 3);
    EXPECT_EQ(updates(inactive), 1);
    EXPECT_EQ(manager.getGameObject("Inactive"), inactive);
}

TEST_F(GameObjectManagerTest, RemoveGameObjectErasesWhateverIsStoredUnderTheId)
{
    auto stored = makeCounted("Coin");
    auto impostor = makeCounted("Coin");
    manager.addGameObject(stored);
    // Removal matches by id only, so a different object named Coin still erases the stored one.
    manager.removeGameObject(impostor);
    EXPECT_EQ(manager.getGameObjectCount(), 0u);
    EXPECT_EQ(stored.use_count(), 1);

    // Removing what is not stored does nothing.
    OutputCapture err;
    manager.removeGameObject(impostor);
    EXPECT_EQ(err.text(), "");
}

TEST_F(GameObjectManagerTest, AfterShutdownTheManagerIsEmptyAndDeaf)
{
    manager.init();
    auto object = makeCounted("Cloud");
    announce(object);
    {
        OutputCapture err;
        manager.shutdown();
        // Shutdown removes the create listener, id 1 after the reset, and releases every stored
        // object.
        EXPECT_EQ(err.text(), "Removed m_listener with given m_id. 1\n");
    }
    EXPECT_EQ(manager.getGameObjectCount(), 0u);
    EXPECT_EQ(object.use_count(), 1);

    announce(makeCounted("Later"));
    EXPECT_EQ(manager.getGameObjectCount(), 0u);

    // A later init listens again, with a new id.
    manager.init();
    announce(makeCounted("Again"));
    EXPECT_EQ(manager.getGameObjectCount(), 1u);
}

TEST_F(GameObjectManagerTest, ObjectsAddedDuringThePassWaitForTheNextFrame)
{
    auto added = makeCounted("Added");
    auto adder = std::make_shared<GameObject>("Adder");
    bool done = false;
    adder->addComponent<ActingComponent>(
        [&]
        {
            if (!done)
            {
                done = true;
                manager.addGameObject(added);
            }
        });
    manager.addGameObject(adder);

    manager.update(0.016f);
    // The object added mid-pass is stored at once and can be looked up, but it is not updated
    // until the next pass.
    EXPECT_EQ(updates(added), 0);
    EXPECT_EQ(manager.getGameObject("Added"), added);
    manager.update(0.016f);
    EXPECT_EQ(updates(added), 1);
}

TEST_F(GameObjectManagerTest, ObjectsRemovedDuringThePassAreNotUpdatedAfterRemoval)
{
    // Every object removes all the others when it updates: whichever runs first, exactly one
    // object is updated and the others are gone, without touching freed memory.
    int updated = 0;
    for (int i = 0; i < 5; ++i)
    {
        auto object = std::make_shared<GameObject>("Object" + std::to_string(i));
        object->addComponent<ActingComponent>(
            [&, i]
            {
                ++updated;
                for (int j = 0; j < 5; ++j)
                {
                    if (j != i)
                    {
                        // A fresh object with the same id is enough to remove the stored one,
                        // since removal goes by id.
                        manager.removeGameObject(std::make_shared<GameObject>("Object" + std::to_string(j)));
                    }
                }
            });
        manager.addGameObject(object);
    }

    manager.update(0.016f);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(manager.getGameObjectCount(), 1u);
}

TEST_F(GameObjectManagerTest, DestroyingWithoutShutdownDropsTheRegistration)
{
    {
        OutputCapture silence;
        GameObjectManager shortLived;
        shortLived.init();
    }
    // Destroying the manager after init must leave no listener behind, so this later announcement
    // reaches nothing and prints nothing.
    OutputCapture err;
    announce(makeCounted("Nobody"));
    EXPECT_EQ(err.text(), "");
}
