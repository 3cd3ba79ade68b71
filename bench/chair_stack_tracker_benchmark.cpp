// The stack tracker's work in one frame with 60 chairs in the stack (the starting chair and 59
// landed ones, a straight tower) and one chair in flight: time per iteration is ns per frame.
// "Clear": the chair flies beside the stack, so every bounding-box check fails at once.
// "Grazing": the chair's box overlaps two chairs of the stack whose exact test then says no.
#include "gameplay/ChairMoveComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/RelativeRotateComponent.h"
#include "objects/BoxColliderCreateEvent.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "physics/BoxColliderComponent.h"
#include "physics/RigidBodyComponent.h"

#include <SFML/System/Err.hpp>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace kestrel;

constexpr int StackSize = 60;

// A pool chair without its picture, at the given transform.
std::shared_ptr<GameObject> makeChair(const std::string& id, sf::Vector2f position, sf::Vector2f origin,
                                      float rotation)
{
    auto chair = std::make_shared<GameObject>(id);
    auto rigidBody = chair->addComponent<RigidBodyComponent>(2);
    chair->addComponent<ChairMoveComponent>();
    chair->addComponent<RelativeRotateComponent>(sf::Vector2f(16.f, 64.f), 0);
    auto collider =
        chair->addComponent<BoxColliderComponent>(*rigidBody, sf::FloatRect(0.f, 0.f, 32.f, 64.f));
    chair->setOrigin(origin);
    chair->setPosition(position);
    chair->setRotation(rotation);
    collider->update(0.f);
    return chair;
}

void trackerUpdateWithFlyingChairAt(benchmark::State& state, sf::Vector2f flyingPosition)
{
    std::ostringstream silence;
    std::streambuf* previousErr = sf::err().rdbuf(silence.rdbuf());
    std::streambuf* previousOut = std::cout.rdbuf(silence.rdbuf());

    EventBus::getInstance().reset();
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    tracker.init();

    std::vector<std::shared_ptr<GameObject>> stack;
    for (int i = 0; i < StackSize; ++i)
    {
        auto chair = makeChair("Chair" + std::to_string(i), {944.f, 3936.f - 64.f * static_cast<float>(i)},
                               {0.f, 0.f}, 0.f);
        tracker.addLandedChair(chair->getComponent<BoxColliderComponent>().get());
        stack.push_back(chair);
    }
    tracker.setStackTop(3936.f - 64.f * (StackSize - 1));

    auto flying = makeChair("Flying", flyingPosition, {16.f, 224.f}, 180.f);
    flying->getComponent<RelativeRotateComponent>()->setIsActive(false);
    flying->getComponent<ChairMoveComponent>()->setIsMoving(true);
    EventBus::getInstance().fireEvent(
        std::make_shared<BoxColliderCreateEvent>(*flying->getComponent<BoxColliderComponent>()));

    for (auto _ : state)
    {
        tracker.update();
    }

    if (tracker.getCurrentChair() == nullptr || tracker.getLandedChairs().size() != StackSize)
    {
        state.SkipWithError("the chair in flight landed or fell: the frame measured is not the one meant");
    }
    tracker.shutdown();
    EventBus::getInstance().reset();
    std::cout.rdbuf(previousOut);
    sf::err().rdbuf(previousErr);
}

void BM_TrackerUpdate60ChairsClear(benchmark::State& state)
{
    trackerUpdateWithFlyingChairAt(state, {300.f, 2840.f});
}
BENCHMARK(BM_TrackerUpdate60ChairsClear);

void BM_TrackerUpdate60ChairsGrazing(benchmark::State& state)
{
    // Drawn at x 970..1002, y 3000..3064: its box overlaps the stack's 15th and 16th chairs, but
    // its test rectangle (x 986..1018) misses theirs (x 928..960).
    trackerUpdateWithFlyingChairAt(state, {986.f, 2840.f});
}
BENCHMARK(BM_TrackerUpdate60ChairsGrazing);

} // namespace
