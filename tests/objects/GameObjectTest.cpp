/*
 * Tests of GameObject's own state and of its component list. They cover an id fixed at
 * construction, and active and delete flags. addComponent builds a component from the object and
 * extra arguments without calling init. init and update walk components in insertion order, and
 * init stops at the first failure. getComponent returns the first match by dynamic type,
 * member-wise copies share the same component pointers, and components end front to back with the
 * object. Most tests read a shared log or counter written by the test components to see which
 * calls reached which component and in what order.
 */
#include "objects/GameObject.h"

#include "TestComponents.h"
#include "support/OutputCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using kestrel::GameObject;
using kestrel::IAnimationComponent;
using kestrel::IComponent;
using kestrel::test::CountingComponent;
using kestrel::test::OtherRecordingComponent;
using kestrel::test::OutputCapture;
using kestrel::test::RecordingComponent;
using kestrel::test::TestAnimationComponent;

TEST(GameObject, StartsActiveUnmarkedAndKeepsItsId)
{
    // An object starts active and not marked for delete; both flags can then be changed
    // independently, while the id stays as given.
    auto object = std::make_shared<GameObject>("Player1");
    EXPECT_EQ(object->getId(), "Player1");
    EXPECT_TRUE(object->isActive());
    EXPECT_FALSE(object->isMarkedForDelete());

    object->setActive(false);
    object->setMarkedForDelete(true);
    EXPECT_FALSE(object->isActive());
    EXPECT_TRUE(object->isMarkedForDelete());
}

TEST(GameObject, WithoutComponentsInitSucceedsAndUpdateDoesNothing)
{
    // The capture is live before init and update, so a message from either would show in
    // err.text().
    OutputCapture err;
    auto object = std::make_shared<GameObject>("Empty");
    EXPECT_TRUE(object->init());
    object->update(0.016f);
    EXPECT_EQ(err.text(), "");
    // With an empty list even the widest query, IComponent, finds nothing.
    EXPECT_EQ(object->getComponent<IComponent>(), nullptr);
}

TEST(GameObject, AddComponentPassesTheObjectAndArgumentsAndReturnsTheComponent)
{
    std::vector<std::string> log;
    auto object = std::make_shared<GameObject>("A");
    // Arguments after the type go to the component's constructor after the object itself, so
    // RecordingComponent is built as (object, log, "first").
    std::shared_ptr<RecordingComponent> component = object->addComponent<RecordingComponent>(log, "first");
    EXPECT_EQ(&component->getGameObject(), object.get());
    EXPECT_EQ(component->name(), "first");
    EXPECT_TRUE(log.empty()) << "addComponent must not call init";
}

TEST(GameObject, InitAndUpdateWalkComponentsInTheOrderAdded)
{
    std::vector<std::string> log;
    auto object = std::make_shared<GameObject>("A");
    object->addComponent<RecordingComponent>(log, "1");
    object->addComponent<OtherRecordingComponent>(log, "2");
    object->addComponent<RecordingComponent>(log, "3");

    // All three components append to one log, so its order is the call order; mixing
    // RecordingComponent and OtherRecordingComponent shows the walk follows insertion order
    // whatever the type.
    EXPECT_TRUE(object->init());
    object->update(0.5f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"init 1", "init 2", "init 3", "update 1", "update 2", "update 3"}));
}

TEST(GameObject, InitStopsAtTheFirstFailingComponentAndNamesTheObject)
{
    struct Case
    {
        std::vector<bool> results;
        bool expectedResult;
        std::vector<std::string> expectedLog;
    };
    // Each case lists the init results of components 0, 1, 2 in order. {true, false, true} stops
    // after component 1, so component 2's init never runs. {true, true, false} runs all three and
    // still fails. Only the all-true case returns true and prints nothing.
    const std::vector<Case> cases = {
        {{true, false, true}, false, {"init 0", "init 1"}},
        {{false, false}, false, {"init 0"}},
        {{true, true, false}, false, {"init 0", "init 1", "init 2"}},
        {{true, true}, true, {"init 0", "init 1"}},
    };
    for (const Case& testCase : cases)
    {
        std::vector<std::string> log;
        auto object = std::make_shared<GameObject>("Tree7");
        for (std::size_t i = 0; i < testCase.results.size(); ++i)
        {
            object->addComponent<RecordingComponent>(log, std::to_string(i), testCase.results[i]);
        }
        // Built after the components are added, so only the output of init is captured; a failure
        // writes one line naming the object's id, Tree7.
        OutputCapture err;
        EXPECT_EQ(object->init(), testCase.expectedResult);
        EXPECT_EQ(log, testCase.expectedLog);
        EXPECT_EQ(err.text(),
                  testCase.expectedResult ? "" : "Could not initialize component of object Tree7\n");
    }
}

TEST(GameObject, GetComponentReturnsTheFirstMatchByTypeOrInterface)
{
    std::vector<std::string> log;
    auto object = std::make_shared<GameObject>("A");
    auto counting = object->addComponent<CountingComponent>();
    auto firstOther = object->addComponent<OtherRecordingComponent>(log, "other 1");
    auto secondOther = object->addComponent<OtherRecordingComponent>(log, "other 2");
    auto animation = object->addComponent<TestAnimationComponent>();

    // By exact type, the first of two.
    EXPECT_EQ(object->getComponent<OtherRecordingComponent>(), firstOther);
    // By base class: the first component derived from it.
    EXPECT_EQ(object->getComponent<RecordingComponent>(), firstOther);
    // By interface: the first component of all.
    EXPECT_EQ(object->getComponent<IComponent>(), counting);
    // TestAnimationComponent is the only component derived from IAnimationComponent, so it is the
    // match.
    EXPECT_EQ(object->getComponent<IAnimationComponent>(), animation);
    // Shares ownership with the list (and with firstOther).
    const auto found = object->getComponent<OtherRecordingComponent>();
    // Three owners: the object's component list, firstOther and found.
    EXPECT_EQ(found.use_count(), 3);
    (void)secondOther;
}

TEST(GameObject, GetComponentWithoutMatchReturnsEmpty)
{
    auto object = std::make_shared<GameObject>("A");
    object->addComponent<CountingComponent>();
    // CountingComponent is not derived from TestAnimationComponent, so nothing matches and an
    // empty pointer comes back.
    EXPECT_EQ(object->getComponent<TestAnimationComponent>(), nullptr);
}

namespace
{
// Looks, from its own constructor, for what the object already has.
class ProbingComponent : public IComponent
{
public:
    // Both queries run while addComponent is still building this component, so they show what the
    // object's list holds at that moment.
    explicit ProbingComponent(GameObject& gameObject)
        : IComponent(gameObject)
        , sawItselfOrLater(gameObject.getComponent<ProbingComponent>() != nullptr)
        , sawCounting(gameObject.getComponent<CountingComponent>() != nullptr)
    {
    }
    bool init() override { return true; }
    void update(float) override {}

    // True only if a ProbingComponent was already in the list when this one was built.
    bool sawItselfOrLater;
    bool sawCounting;
};
} // namespace

TEST(GameObject, AComponentConstructorSeesOnlyTheComponentsAddedBeforeIt)
{
    auto object = std::make_shared<GameObject>("A");
    object->addComponent<CountingComponent>();
    auto probe = object->addComponent<ProbingComponent>();
    // The probe sees the component added before it but not itself, so a component joins the list
    // only after its constructor returns.
    EXPECT_TRUE(probe->sawCounting);
    EXPECT_FALSE(probe->sawItselfOrLater);
}

TEST(GameObject, CopyIsMemberWiseAndSharesComponents)
{
    auto object = std::make_shared<GameObject>("Chair3");
    auto counting = object->addComponent<CountingComponent>();
    object->setPosition(10.f, 20.f);
    object->setRotation(30.f);
    object->setOrigin(1.f, 2.f);
    object->setActive(false);
    object->setMarkedForDelete(true);

    // The copy takes the id, the transform values, the flags and the component pointers; the
    // components themselves are not duplicated.
    GameObject copy = *object;
    EXPECT_EQ(copy.getId(), "Chair3");
    EXPECT_EQ(copy.getPosition(), sf::Vector2f(10.f, 20.f));
    EXPECT_FLOAT_EQ(copy.getRotation(), 30.f);
    EXPECT_EQ(copy.getOrigin(), sf::Vector2f(1.f, 2.f));
    EXPECT_FALSE(copy.isActive());
    EXPECT_TRUE(copy.isMarkedForDelete());
    EXPECT_EQ(copy.getComponent<CountingComponent>(), counting);
    // The shared component still belongs to the original object.
    EXPECT_EQ(&copy.getComponent<CountingComponent>()->getGameObject(), object.get());

    // Updating the copy reaches the very component the original holds, so its single counter rises
    // to 1.
    copy.update(0.1f);
    EXPECT_EQ(counting->updates, 1);
}

TEST(GameObject, ComponentsEndWithTheObjectFrontToBack)
{
    std::vector<std::string> log;
    // Noisy writes from its destructor, which shows when and in what order the object releases its
    // components.
    class Noisy : public IComponent
    {
    public:
        Noisy(GameObject& gameObject, std::vector<std::string>& sink, std::string name)
            : IComponent(gameObject)
            , m_sink(sink)
            , m_name(std::move(name))
        {
        }
        ~Noisy() override { m_sink.push_back("end " + m_name); }
        bool init() override { return true; }
        void update(float) override {}

    private:
        // A reference into the test's log, declared outside the inner block so it outlives the
        // object and both components.
        std::vector<std::string>& m_sink;
        std::string m_name;
    };
    {
        // This pointer is the object's only owner and the addComponent results are dropped, so
        // leaving the block ends the object and both components.
        auto object = std::make_shared<GameObject>("A");
        object->addComponent<Noisy>(log, "1");
        object->addComponent<Noisy>(log, "2");
    }
    // Component 1, added first, ends first.
    EXPECT_EQ(log, (std::vector<std::string>{"end 1", "end 2"}));
}
