// The seven event classes of the engine, tested here because this program links every component
// their events carry.
#include "objects/BoxColliderCreateEvent.h"
#include "objects/BoxColliderDestroyEvent.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/GameObjectCreateEvent.h"
#include "objects/IRenderComponent.h"
#include "objects/RenderableCreateEvent.h"
#include "objects/RenderableDestroyEvent.h"
#include "objects/RigidBodyCreateEvent.h"
#include "objects/RigidBodyDestroyEvent.h"
#include "physics/BoxColliderComponent.h"
#include "physics/RigidBodyComponent.h"
#include "support/NullRenderTarget.h"

#include <functional>
#include <gtest/gtest.h>
#include <ios>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace kestrel;

namespace
{

// A render component whose methods do nothing, needed only as the data of the renderable events.
class SilentRenderComponent : public IRenderComponent
{
public:
    using IRenderComponent::IRenderComponent;
    bool init() override { return true; }
    void update(float) override {}
    void draw() override {}
};

// One component of each kind an event can carry, on one object.
struct EventSources
{
    // Only the sprite needs the render target, so it alone is set in the constructor list; members
    // are still built in declaration order, object first, because every component takes *object.
    explicit EventSources(sf::RenderTarget& target) : sprite(*object, target) {}

    std::shared_ptr<GameObject> object = std::make_shared<GameObject>("Chair");
    // Built directly, not through addComponent, so it is not in the object's component list.
    RigidBodyComponent rigidBody{*object, 2};
    // Takes rigidBody by reference, so it must be declared after it.
    BoxColliderComponent collider{*object, rigidBody, sf::FloatRect(0.f, 0.f, 32.f, 64.f)};
    SilentRenderComponent sprite;
};

struct EventTypeCase
{
    const char* name;
    EventType classType;
    // classType is the Type constant read from the class and fixedValue the number written here;
    // the test requires them to be equal.
    EventType fixedValue;
    // Builds one event of the case's class from the shared sources.
    std::function<std::shared_ptr<IEvent>(EventSources&)> make;
};

// Lets gtest print a case by name and fixed value in hex instead of raw bytes.
void PrintTo(const EventTypeCase& c, std::ostream* os)
{
    *os << c.name << " 0x" << std::hex << c.fixedValue << std::dec;
}

const EventTypeCase EventTypeCases[] = {
    {"GameObjectCreateEvent", GameObjectCreateEvent::Type, 0xdec71435,
     [](EventSources& s)
     {
         return std::make_shared<GameObjectCreateEvent>(s.object);
     }},
    {"RenderableCreateEvent", RenderableCreateEvent::Type, 0x9ba51ce7,
     [](EventSources& s)
     {
         return std::make_shared<RenderableCreateEvent>(s.sprite, "Objects");
     }},
    {"RenderableDestroyEvent", RenderableDestroyEvent::Type, 0xda1e1387,
     [](EventSources& s)
     {
         return std::make_shared<RenderableDestroyEvent>(s.sprite, "Objects");
     }},
    {"RigidBodyCreateEvent", RigidBodyCreateEvent::Type, 0xe377f57c,
     [](EventSources& s)
     {
         return std::make_shared<RigidBodyCreateEvent>(s.rigidBody);
     }},
    {"RigidBodyDestroyEvent", RigidBodyDestroyEvent::Type, 0xa976a9e5,
     [](EventSources& s)
     {
         return std::make_shared<RigidBodyDestroyEvent>(s.rigidBody);
     }},
    {"BoxColliderCreateEvent", BoxColliderCreateEvent::Type, 0xebb81e76,
     [](EventSources& s)
     {
         return std::make_shared<BoxColliderCreateEvent>(s.collider);
     }},
    {"BoxColliderDestroyEvent", BoxColliderDestroyEvent::Type, 0x665ea248,
     [](EventSources& s)
     {
         return std::make_shared<BoxColliderDestroyEvent>(s.collider);
     }},
};

class EventTypeTest : public ::testing::TestWithParam<EventTypeCase>
{
protected:
    // The fixture's members, sources included, are built before SetUp, so the create events their
    // constructors fire go out before this reset and before the test adds listeners.
    void SetUp() override { EventBus::getInstance().reset(); }
    // Before the components go, so that their destroy events reach no listener of this test.
    void TearDown() override { EventBus::getInstance().reset(); }

    test::NullRenderTarget target;
    EventSources sources{target};
};

TEST_P(EventTypeTest, HasItsFixedValueAndReachesOnlyTheListenersOfItsClass)
{
    const EventTypeCase& c = GetParam();
    // A changed Type constant in an event class fails here, under the case's name.
    EXPECT_EQ(c.classType, c.fixedValue);

    std::vector<std::string> heard;
    for (const EventTypeCase& listened : EventTypeCases)
    {
        // One listener per event type, each recording its own case's name; listened refers to an
        // element of the static array, so the captured reference stays valid.
        EventBus::getInstance().addListener(listened.fixedValue, [&heard, &listened](std::shared_ptr<IEvent>)
                                            { heard.push_back(listened.name); });
    }
    const std::shared_ptr<IEvent> event = c.make(sources);
    EXPECT_EQ(event->getEventType(), c.fixedValue);
    EventBus::getInstance().fireEvent(event);
    // Exactly one name means the event reached the listener of its own type and none of the other
    // six.
    EXPECT_EQ(heard, std::vector<std::string>{c.name});
}

// Each instance is named after its case, so a failure reads as .../RigidBodyCreateEvent, for
// example.
INSTANTIATE_TEST_SUITE_P(EventClasses, EventTypeTest, ::testing::ValuesIn(EventTypeCases),
                         [](const ::testing::TestParamInfo<EventTypeCase>& info) { return info.param.name; });

} // namespace
