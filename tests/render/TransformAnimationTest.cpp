/*
 * Tests a smooth-follow animation that moves an object toward a target by the fraction speed times
 * delta of the remaining distance. It also checks how the follow lets go of a target marked for
 * deletion. A second group checks that a transform animation component, on each update of its
 * object, hands its strategy the frame time and that object, and that init fails and reports when
 * there is no strategy. A recording strategy logs every call it receives.
 */
#include "objects/GameObject.h"
#include "render/TransformAnimationComponent.h"
#include "render/TransformAnimationSmoothFollow.h"
#include "support/OutputCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace kestrel;
using kestrel::test::OutputCapture;

TEST(TransformAnimationSmoothFollow, CoversTheFractionSpeedTimesDeltaOfTheDistance)
{
    struct Case
    {
        const char* name;
        float speed;
        float delta;
        sf::Vector2f start;
        sf::Vector2f target;
        sf::Vector2f expected;
    };
    // The fraction is speed times delta: 4 x 0.25 = 1 lands on the target; 4 x 0.5 = 2 moves twice
    // the gap, to (200, -100); 10 x 0.05 = 0.5 moves from (0, 100) halfway to (100, 0), giving
    // (50, 50).
    const std::vector<Case> cases = {
        {"speed 4 with 0.25 s lands exactly", 4.f, 0.25f, {10.5f, -20.f}, {960.f, 3985.f}, {960.f, 3985.f}},
        {"longer frames overshoot", 4.f, 0.5f, {0.f, 0.f}, {100.f, -50.f}, {200.f, -100.f}},
        {"shorter frames close part of the gap", 10.f, 0.05f, {0.f, 100.f}, {100.f, 0.f}, {50.f, 50.f}},
        {"already there stays", 10.f, 0.016f, {5.f, 5.f}, {5.f, 5.f}, {5.f, 5.f}},
    };
    for (const Case& testCase : cases)
    {
        // Names the failing case in gtest's output, since all cases share one loop.
        SCOPED_TRACE(testCase.name);
        auto target = std::make_shared<GameObject>("CameraFocus");
        target->setPosition(testCase.target);
        GameObject follower("Camera");
        follower.setPosition(testCase.start);

        TransformAnimationSmoothFollow follow(target, testCase.speed);
        follow.update(testCase.delta, follower);
        EXPECT_EQ(follower.getPosition(), testCase.expected);
    }
}

TEST(TransformAnimationSmoothFollow, ReleasesATargetMarkedForDeletionForGood)
{
    auto target = std::make_shared<GameObject>("CameraFocus");
    target->setPosition(100.f, 100.f);
    GameObject follower("Camera");
    TransformAnimationSmoothFollow follow(target, 4.f);

    target->setMarkedForDelete(true);
    follow.update(0.25f, follower);
    EXPECT_EQ(follow.getTarget(), nullptr);
    // A use count of 1 means only the test still holds the target.
    EXPECT_EQ(target.use_count(), 1) << "the follow must let go of its target";
    EXPECT_EQ(follower.getPosition(), sf::Vector2f(0.f, 0.f));

    // Unmarking it later does not bring it back: the follow no longer holds it, so the follower
    // stays at the origin.
    target->setMarkedForDelete(false);
    follow.update(0.25f, follower);
    EXPECT_EQ(follower.getPosition(), sf::Vector2f(0.f, 0.f));
}

namespace
{
// Records the delta and the object of each update call so the test can check what the component
// passed on.
class RecordingAnimation : public ITransformAnimation
{
public:
    void update(float deltaTime, GameObject& gameObject) override
    {
        deltas.push_back(deltaTime);
        objects.push_back(&gameObject);
    }
    std::vector<float> deltas;
    std::vector<GameObject*> objects;
};
} // namespace

TEST(TransformAnimationComponent, DrivesItsStrategyWithItsObject)
{
    auto object = std::make_shared<GameObject>("Camera");
    auto strategy = std::make_shared<RecordingAnimation>();
    object->addComponent<TransformAnimationComponent>(strategy);
    OutputCapture err;
    EXPECT_TRUE(object->init());
    object->update(0.25f);
    EXPECT_EQ(strategy->deltas, (std::vector<float>{0.25f}));
    EXPECT_EQ(strategy->objects, (std::vector<GameObject*>{object.get()}));
    EXPECT_EQ(err.text(), "");
}

TEST(TransformAnimationComponent, WithoutStrategyInitReportsAndUpdateDoesNothing)
{
    auto object = std::make_shared<GameObject>("Camera");
    auto component = object->addComponent<TransformAnimationComponent>(nullptr);
    OutputCapture err;
    EXPECT_FALSE(object->init());
    const std::string text = err.text();
    // Only the file name and the fixed message ending are checked, as the line number in the
    // middle can change.
    EXPECT_NE(text.find("TransformAnimationComponent.cpp Line: "), std::string::npos) << text;
    const std::string expectedEnd =
        " TransformAnimation must not be nullptr\nCould not initialize component of object Camera\n";
    ASSERT_GE(text.size(), expectedEnd.size());
    EXPECT_EQ(text.substr(text.size() - expectedEnd.size()), expectedEnd);

    // After the failed init, an update leaves the object at the origin.
    object->update(1.f);
    EXPECT_EQ(object->getPosition(), sf::Vector2f(0.f, 0.f));
}
