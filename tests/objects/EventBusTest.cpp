/*
 * Exercises the singleton EventBus: listener ids, filtering by type, immediate fireEvent versus
 * queued events drained by processEvents, and what happens when listeners add, remove or fire
 * while a dispatch is running. Each test starts and ends with a reset bus. Most tests record calls
 * as "name value" strings in one log, so order can be compared in a single check. OutputCapture
 * wraps steps that remove listeners, since each successful removal prints a line naming the id.
 */
#include "objects/EventBus.h"

#include "TestEvents.h"
#include "objects/GameObject.h"
#include "objects/GameObjectCreateEvent.h"
#include "support/OutputCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using kestrel::EventBus;
using kestrel::EventType;
using kestrel::GameObject;
using kestrel::GameObjectCreateEvent;
using kestrel::IEvent;
using kestrel::ListenerId;
using kestrel::test::IntEvent;
using kestrel::test::makeIntEvent;
using kestrel::test::OtherEvent;
using kestrel::test::OutputCapture;

namespace
{

class EventBusTest : public ::testing::Test
{
protected:
    // The bus is shared by every test, so resetting on both ends keeps listeners, queues and the
    // id counter from leaking between them.
    void SetUp() override { EventBus::getInstance().reset(); }
    void TearDown() override { EventBus::getInstance().reset(); }

    EventBus& bus = EventBus::getInstance();
    std::vector<std::string> log;

    ListenerId logging(EventType type, const std::string& name)
    {
        // The cast to IntEvent holds because the tests here only ever fire IntEvent values at the
        // types this helper listens to.
        return bus.addListener(
            type, [this, name](std::shared_ptr<IEvent> event)
            { log.push_back(name + " " + std::to_string(static_cast<IntEvent&>(*event).getData())); });
    }
};

} // namespace

TEST_F(EventBusTest, ListenerIdsStartAtOneAndKeepRisingAcrossRemovals)
{
    // Each removal prints a line; capturing it keeps it out of the test output.
    OutputCapture err;
    EXPECT_EQ(logging(IntEvent::Type, "a"), 1u);
    EXPECT_EQ(logging(OtherEvent::Type, "b"), 2u);
    bus.removeListener(1);
    bus.removeListener(2);
    // Ids are not reused after removal: the counter goes on from 2 to 3.
    EXPECT_EQ(logging(IntEvent::Type, "c"), 3u);
    EXPECT_EQ(logging(IntEvent::Type, "d"), 4u);
}

TEST_F(EventBusTest, DeliversInRegistrationOrderToListenersOfTheTypeOnly)
{
    logging(IntEvent::Type, "first");
    logging(OtherEvent::Type, "other");
    logging(IntEvent::Type, "second");

    bus.fireEvent(makeIntEvent(7));
    EXPECT_EQ(log, (std::vector<std::string>{"first 7", "second 7"}));
}

TEST_F(EventBusTest, FiringATypeNobodyListensToDoesNothing)
{
    OutputCapture err;
    // With no listener registered for IntEvent, firing must neither fail nor print.
    bus.fireEvent(makeIntEvent(1));
    EXPECT_EQ(err.text(), "");
}

TEST_F(EventBusTest, RemoveListenerOutcomes)
{
    struct Case
    {
        const char* name;
        // Prepares the bus and returns the id to remove.
        std::function<ListenerId(EventBus&)> arrange;
        std::string expected;
    };
    // Each case arranges the bus, and only the output of the final removal is compared.
    const std::vector<Case> cases = {
        {"registered",
         [](EventBus& b) { return b.addListener(IntEvent::Type, [](std::shared_ptr<IEvent>) {}); },
         "Removed m_listener with given m_id. 1\n"},
        {"never registered", [](EventBus&) { return ListenerId{42}; }, ""},
        {"removed before",
         [](EventBus& b)
         {
             const ListenerId id = b.addListener(IntEvent::Type, [](std::shared_ptr<IEvent>) {});
             // Keeps the first removal's line out of err, so only the second removal's output is
             // checked.
             OutputCapture silence;
             b.removeListener(id);
             return id;
         },
         ""},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        // Resetting for each case restarts ids at 1, which the "registered" expectation relies on.
        bus.reset();
        const ListenerId id = testCase.arrange(bus);
        OutputCapture err;
        bus.removeListener(id);
        EXPECT_EQ(err.text(), testCase.expected);
    }
}

TEST_F(EventBusTest, RemovingTheSameIdTwiceReportsOnceThenIsSilent)
{
    const ListenerId id = logging(IntEvent::Type, "a");
    OutputCapture err;
    bus.removeListener(id);
    EXPECT_EQ(err.text(), "Removed m_listener with given m_id. 1\n");
    err.clear();
    // The id is already gone, so this removal finds nothing and prints nothing.
    bus.removeListener(id);
    EXPECT_EQ(err.text(), "");
}

TEST_F(EventBusTest, AfterItsOnlyListenerIsRemovedATypeCallsNobody)
{
    const ListenerId id = logging(IntEvent::Type, "a");
    {
        OutputCapture silence;
        bus.removeListener(id);
    }
    OutputCapture err;
    // The type's only listener was removed, so the fire reaches no one and prints nothing.
    bus.fireEvent(makeIntEvent(1));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(err.text(), "");
}

TEST_F(EventBusTest, ProcessEventsWithEmptyQueuesOnlyAlternatesTheQueue)
{
    logging(IntEvent::Type, "a");
    // The queue index starts at 0, and each processEvents call flips it even when nothing is
    // queued.
    std::vector<int> queues{bus.getCurrentQueue()};
    for (int i = 0; i < 3; ++i)
    {
        bus.processEvents();
        queues.push_back(bus.getCurrentQueue());
    }
    EXPECT_EQ(queues, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, QueuedEventsWaitForProcessEventsAndAlternateQueues)
{
    logging(IntEvent::Type, "a");
    // Queuing only stores the events; nothing is dispatched until processEvents runs.
    bus.queueEvent(makeIntEvent(1));
    bus.queueEvent(makeIntEvent(2));
    EXPECT_TRUE(log.empty());

    bus.processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"a 1", "a 2"}));
    EXPECT_EQ(bus.getCurrentQueue(), 1);

    // Queued now, it lands in queue 1, which the next call drains.
    bus.queueEvent(makeIntEvent(3));
    bus.processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"a 1", "a 2", "a 3"}));
    EXPECT_EQ(bus.getCurrentQueue(), 0);
}

TEST_F(EventBusTest, EventsQueuedWhileDrainingAreDispatchedInTheSameCall)
{
    bus.addListener(IntEvent::Type,
                    [this](std::shared_ptr<IEvent> event)
                    {
                        const int value = static_cast<IntEvent&>(*event).getData();
                        log.push_back(std::to_string(value));
                        if (value < 3)
                        {
                            bus.queueEvent(makeIntEvent(value + 1));
                        }
                    });
    bus.queueEvent(makeIntEvent(1));
    bus.processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
    // Events queued by the listener mid-drain were dispatched in this same call, so the next call
    // finds nothing left to dispatch.
    EXPECT_EQ(bus.getCurrentQueue(), 1);
    bus.processEvents();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventBusTest, AnEventStaysAliveWhileAListenerHoldsIt)
{
    std::shared_ptr<IEvent> kept;
    bus.addListener(GameObjectCreateEvent::Type, [&kept](std::shared_ptr<IEvent> event) { kept = event; });
    bus.addListener(GameObjectCreateEvent::Type, [](std::shared_ptr<IEvent>) {});

    std::weak_ptr<GameObject> object;
    std::weak_ptr<IEvent> event;
    {
        auto created = std::make_shared<GameObject>("Coin");
        object = created;
        auto fired = std::make_shared<GameObjectCreateEvent>(created);
        event = fired;
        bus.fireEvent(fired);
    }
    // The bus keeps no reference after fireEvent returns; only the first listener's copy keeps the
    // event, and through it the object, alive.
    EXPECT_FALSE(object.expired());
    EXPECT_FALSE(event.expired());
    EXPECT_EQ(static_cast<GameObjectCreateEvent&>(*kept).getData()->getId(), "Coin");

    // Dropping that copy frees the event and then the object that the event alone still held.
    kept.reset();
    EXPECT_TRUE(event.expired());
    EXPECT_TRUE(object.expired());
}

TEST_F(EventBusTest, AListenerRemovingItselfWhileRunningKeepsItsCallbackAlive)
{
    OutputCapture silence;
    // Once captured is reset, the lambda's copy is the only owner, so watch shows exactly when the
    // callback itself is destroyed.
    auto captured = std::make_shared<int>(5);
    std::weak_ptr<int> watch = captured;
    ListenerId self = 0;
    int seenAfterRemoval = 0;
    self = bus.addListener(IntEvent::Type,
                           [this, &self, &seenAfterRemoval, captured](std::shared_ptr<IEvent>)
                           {
                               bus.removeListener(self);
                               // Still our own capture: the callback has not been destroyed.
                               seenAfterRemoval = *captured;
                           });
    captured.reset();
    logging(IntEvent::Type, "later");

    bus.fireEvent(makeIntEvent(1));
    EXPECT_EQ(seenAfterRemoval, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"later 1"}));
    // Unlinked once the dispatch is over.
    EXPECT_TRUE(watch.expired());

    bus.fireEvent(makeIntEvent(2));
    EXPECT_EQ(log, (std::vector<std::string>{"later 1", "later 2"}));
}

TEST_F(EventBusTest, AListenerRemovedDuringDispatchIsNotCalledAfterwards)
{
    OutputCapture silence;
    ListenerId victim = 0;
    // The remover is registered first, so it runs and removes the victim, id 2, before the
    // victim's turn in the same dispatch.
    bus.addListener(IntEvent::Type, [this, &victim](std::shared_ptr<IEvent>) { bus.removeListener(victim); });
    victim = logging(IntEvent::Type, "victim");
    logging(IntEvent::Type, "survivor");

    bus.fireEvent(makeIntEvent(1));
    EXPECT_EQ(log, (std::vector<std::string>{"survivor 1"}));
    EXPECT_EQ(silence.text(), "Removed m_listener with given m_id. 2\n");
}

TEST_F(EventBusTest, AListenerAddedDuringDispatchJoinsFromTheNextFire)
{
    bool added = false;
    bus.addListener(IntEvent::Type,
                    [this, &added](std::shared_ptr<IEvent>)
                    {
                        if (!added)
                        {
                            added = true;
                            logging(IntEvent::Type, "new");
                        }
                    });
    bus.fireEvent(makeIntEvent(1));
    // Registered from inside the first fire, the new listener is skipped for that fire and called
    // from the second fire on.
    EXPECT_TRUE(log.empty());
    bus.fireEvent(makeIntEvent(2));
    EXPECT_EQ(log, (std::vector<std::string>{"new 2"}));
}

TEST_F(EventBusTest, NestedFiresRunToCompletionInsideTheOuterOne)
{
    OutputCapture silence;
    ListenerId outerId = 0;
    outerId = bus.addListener(OtherEvent::Type,
                              [this, &outerId](std::shared_ptr<IEvent>)
                              {
                                  log.push_back("outer begins");
                                  bus.fireEvent(makeIntEvent(9));
                                  bus.removeListener(outerId);
                                  log.push_back("outer ends");
                              });
    logging(IntEvent::Type, "inner");
    bus.fireEvent(std::make_shared<OtherEvent>(0));
    // The inner fire finishes its listeners before the outer listener resumes, and the outer
    // listener's removal of itself mid-call keeps it out of the second fire.
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner 9", "outer ends"}));
    bus.fireEvent(std::make_shared<OtherEvent>(0));
    EXPECT_EQ(log.size(), 3u);
}
