// Costs of the object model's two hot paths: one event fired to four listeners (time per iteration
// is ns per event), and one update pass of the game object manager over 1,000 active objects with
// three components each (time per iteration / 1,000 is ns per object; items_per_second counts
// objects).
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/GameObjectCreateEvent.h"
#include "objects/GameObjectManager.h"
#include "objects/IComponent.h"

#include <SFML/System/Err.hpp>
#include <benchmark/benchmark.h>
#include <memory>
#include <sstream>
#include <string>

namespace
{

using namespace kestrel;

class SpinComponent : public IComponent
{
public:
    explicit SpinComponent(GameObject& gameObject) : IComponent(gameObject) {}
    bool init() override { return true; }
    void update(float deltaTime) override { m_gameObject.rotate(deltaTime); }
};

void BM_FireEventToFourListeners(benchmark::State& state)
{
    EventBus& bus = EventBus::getInstance();
    bus.reset();
    std::size_t received = 0;
    for (int i = 0; i < 4; ++i)
    {
        bus.addListener(GameObjectCreateEvent::Type, [&received](std::shared_ptr<IEvent>) { ++received; });
    }
    const std::shared_ptr<IEvent> event =
        std::make_shared<GameObjectCreateEvent>(std::make_shared<GameObject>("Chair"));
    for (auto _ : state)
    {
        bus.fireEvent(event);
    }
    benchmark::DoNotOptimize(received);
    state.SetItemsProcessed(state.iterations());
    std::ostringstream silence;
    std::streambuf* previous = sf::err().rdbuf(silence.rdbuf());
    bus.reset();
    sf::err().rdbuf(previous);
}
BENCHMARK(BM_FireEventToFourListeners);

void BM_UpdatePassThousandObjectsThreeComponents(benchmark::State& state)
{
    constexpr int objectCount = 1000;
    GameObjectManager manager;
    for (int i = 0; i < objectCount; ++i)
    {
        auto object = std::make_shared<GameObject>("Object" + std::to_string(i));
        for (int c = 0; c < 3; ++c)
        {
            object->addComponent<SpinComponent>();
        }
        object->init();
        manager.addGameObject(object);
    }
    for (auto _ : state)
    {
        manager.update(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_UpdatePassThousandObjectsThreeComponents);

} // namespace

BENCHMARK_MAIN();
