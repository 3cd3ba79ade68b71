/*
 * Tests SpriteAnimationComponent in two ways. The logic tests check frame stepping: at most one
 * step per update once a period of 1 / frameRate has passed, no stepping for a non-positive rate
 * or fewer than two frames, and stopAtFrame halting only after stepping onto the requested frame.
 * The display tests pair the animation with a SpriteRenderComponent on one object and check the
 * texture rectangle set for each frame. The logic tests build the component directly on a stack
 * GameObject and need no display. The display tests add both components through addComponent and
 * init, so the animation reaches the sprite, and reset the event bus on entry and exit.
 */
#include "render/SpriteAnimationComponent.h"

#include "RenderTestSupport.h"
#include "render/SpriteRenderComponent.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

using namespace kestrel;
using kestrel::test::renderData;

namespace
{

// The frame shown after each update.
std::vector<int> framesAfter(SpriteAnimationComponent& animation, const std::vector<float>& deltas)
{
    // The frame is read after every update, so the result has one entry per delta.
    std::vector<int> frames;
    for (float delta : deltas)
    {
        animation.update(delta);
        frames.push_back(animation.getCurrentFrame());
    }
    return frames;
}

} // namespace

TEST(SpriteAnimationComponent, StepsAtMostOneFrameOncePerPeriod)
{
    struct Case
    {
        const char* name;
        int frameRate;
        int frameCount;
        std::vector<float> deltas;
        std::vector<int> expectedFrames;
    };
    // At 10 fps the period is 0.1 s. Three updates of 0.04 s reach it, so frames advance on
    // updates 3, 6 and 9. A 5 s update still moves one frame, wrapping from frame 3 to 0.
    const std::vector<Case> cases = {
        {"0.04 s at 10 fps steps every third update",
         10,
         4,
         {0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f},
         {0, 0, 1, 1, 1, 2, 2, 2, 3}},
        {"one long frame steps once", 10, 4, {1.0f}, {1}},
        {"long frames never skip", 10, 4, {5.0f, 5.0f, 5.0f, 5.0f, 5.0f}, {1, 2, 3, 0, 1}},
        {"a single frame stays on frame 0", 10, 1, {0.2f, 0.2f}, {0, 0}},
        {"no frames never steps", 10, 0, {0.2f, 0.2f}, {0, 0}},
        {"negative frame count never steps", 10, -3, {0.2f}, {0}},
        {"a frame rate of 0 never steps", 0, 4, {0.2f, 10.f}, {0, 0}},
        {"a negative frame rate never steps", -5, 4, {0.2f, 10.f}, {0, 0}},
    };
    for (const Case& testCase : cases)
    {
        // Names the case in any failure message, since all the cases share one loop.
        SCOPED_TRACE(testCase.name);
        GameObject object("Coin");
        // The arguments are frame rate, frame height (64), frame width (32) and frame count,
        // matching the 32 x 64 rectangles in the display test.
        SpriteAnimationComponent animation(object, testCase.frameRate, 64, 32, testCase.frameCount);
        EXPECT_TRUE(animation.init());
        EXPECT_EQ(framesAfter(animation, testCase.deltas), testCase.expectedFrames);
    }
}

TEST(SpriteAnimationComponent, StopsOnTheRequestedFrameOnlyAfterSteppingOntoIt)
{
    struct Case
    {
        int stopFrame;
        int stepsUntilStopped;
    };
    // Four frames, frame 0 shown: frame 2 is two steps away, frame 0 a full cycle.
    const std::vector<Case> cases = {{2, 2}, {0, 4}, {3, 3}, {1, 1}};
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.stopFrame);
        GameObject object("Coin");
        SpriteAnimationComponent animation(object, 10, 64, 32, 4);
        animation.stopAtFrame(testCase.stopFrame);
        int steps = 0;
        // The cap of 10 steps ends the loop if the animation never stops, so a fault shows as a
        // wrong count rather than a hang.
        while (animation.isPlaying() && steps < 10)
        {
            animation.update(0.1f);
            ++steps;
        }
        EXPECT_EQ(steps, testCase.stepsUntilStopped);
        EXPECT_EQ(animation.getCurrentFrame(), testCase.stopFrame);

        // Stopped for good: the stop frame stays, and a new request does not restart it.
        animation.stopAtFrame((testCase.stopFrame + 1) % 4);
        animation.update(1.0f);
        EXPECT_EQ(animation.getCurrentFrame(), testCase.stopFrame);
        EXPECT_FALSE(animation.isPlaying());
    }
}

TEST(SpriteAnimationComponentDisplay, SetsTheFramesRectangleAndWrapsAround)
{
    KESTREL_REQUIRE_DISPLAY();
    EventBus::getInstance().reset();
    auto window = kestrel::test::makeWindow();
    auto object = std::make_shared<GameObject>("Coin");
    auto sprite =
        object->addComponent<SpriteRenderComponent>(*window, renderData("frames_32x256.png"), "Objects");
    auto animation = object->addComponent<SpriteAnimationComponent>(10, 64, 32, 4);
    ASSERT_TRUE(object->init());

    // Each 0.1 s update at 10 fps moves one frame, and each top is frame × 64 within the
    // 256-pixel-tall strip. Frames 1, 2, 3 give 64, 128 and 192, then the animation wraps to 0 and
    // then 64.
    const std::vector<sf::IntRect> expected = {
        {0, 64, 32, 64}, {0, 128, 32, 64}, {0, 192, 32, 64}, {0, 0, 32, 64}, {0, 64, 32, 64}};
    for (const sf::IntRect& rectangle : expected)
    {
        animation->update(0.1f);
        EXPECT_EQ(sprite->getSprite().getTextureRect(), rectangle);
    }
    EventBus::getInstance().reset();
}

TEST(SpriteAnimationComponentDisplay, KeepsThePictureWhenAFramesTopIsOutOfReach)
{
    KESTREL_REQUIRE_DISPLAY();
    EventBus::getInstance().reset();
    auto window = kestrel::test::makeWindow();
    struct Case
    {
        int frameHeight;
        std::vector<int> expectedTops;
    };
    // Frame 1 of the largest (or lowest) height still fits a rectangle; frames 2 and 3 do not.
    const int highest = std::numeric_limits<int>::max();
    const int lowest = std::numeric_limits<int>::min();
    // The updates step to frames 1, 2, 3 and 0, and the top is frame × height. With the int
    // maximum, frame 1 gives that maximum, frames 2 and 3 would overflow and leave the previous
    // rectangle in place, and frame 0 gives 0. The int minimum behaves the same way.
    const std::vector<Case> cases = {{highest, {highest, highest, highest, 0}},
                                     {lowest, {lowest, lowest, lowest, 0}}};
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.frameHeight);
        // Every case gets a new object and components on the one shared window.
        auto object = std::make_shared<GameObject>("Coin");
        auto sprite =
            object->addComponent<SpriteRenderComponent>(*window, renderData("frames_32x256.png"), "Objects");
        auto animation = object->addComponent<SpriteAnimationComponent>(10, testCase.frameHeight, 32, 4);
        ASSERT_TRUE(object->init());
        std::vector<int> tops;
        for (int step = 0; step < 4; ++step)
        {
            animation->update(0.1f);
            tops.push_back(sprite->getSprite().getTextureRect().top);
        }
        EXPECT_EQ(tops, testCase.expectedTops);
    }
    EventBus::getInstance().reset();
}
