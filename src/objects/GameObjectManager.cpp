#include "objects/GameObjectManager.h"

#include "core/Report.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/GameObjectCreateEvent.h"

#include <utility>

namespace kestrel
{

GameObjectManager::~GameObjectManager()
{
    for (ListenerId id : m_listenerIds)
    {
        EventBus::getInstance().removeListener(id);
    }
}

void GameObjectManager::init()
{
    const ListenerId id = EventBus::getInstance().addListener(
        GameObjectCreateEvent::Type, [this](std::shared_ptr<IEvent> event)
        { addGameObject(std::static_pointer_cast<GameObjectCreateEvent>(event)->getData()); });
    m_listenerIds.push_back(id);
}

void GameObjectManager::addGameObject(const std::shared_ptr<GameObject>& gameObject)
{
    // The replaced object is released only after the map holds the new one: its components'
    // destroy events may reach code that looks objects up.
    std::shared_ptr<GameObject> replaced = std::move(m_gameObjects[gameObject->getId()]);
    m_gameObjects[gameObject->getId()] = gameObject;
    ++m_changeCount;
}

std::shared_ptr<GameObject> GameObjectManager::getGameObject(const std::string& id) const
{
    const auto entry = m_gameObjects.find(id);
    if (entry == m_gameObjects.end())
    {
        KESTREL_REPORT_ERROR("Could not find gameobject with m_id " + id);
        return nullptr;
    }
    return entry->second;
}

std::shared_ptr<GameObject> GameObjectManager::findGameObject(const std::string& id) const
{
    const auto entry = m_gameObjects.find(id);
    return entry != m_gameObjects.end() ? entry->second : nullptr;
}

void GameObjectManager::removeGameObject(const std::shared_ptr<GameObject>& gameObject)
{
    const auto entry = m_gameObjects.find(gameObject->getId());
    if (entry == m_gameObjects.end())
    {
        return;
    }
    std::shared_ptr<GameObject> removed = std::move(entry->second);
    m_gameObjects.erase(entry);
    ++m_changeCount;
}

void GameObjectManager::update(float deltaTime)
{
    // Swapped out, not used in place, so that a nested pass would get buffers of its own.
    std::vector<std::shared_ptr<GameObject>> snapshot;
    std::vector<std::shared_ptr<GameObject>> marked;
    snapshot.swap(m_updateSnapshot);
    marked.swap(m_markedForDelete);

    snapshot.reserve(m_gameObjects.size());
    for (const auto& entry : m_gameObjects)
    {
        snapshot.push_back(entry.second);
    }

    const unsigned changeCountAtStart = m_changeCount;
    for (const std::shared_ptr<GameObject>& gameObject : snapshot)
    {
        if (m_changeCount != changeCountAtStart)
        {
            const auto entry = m_gameObjects.find(gameObject->getId());
            if (entry == m_gameObjects.end() || entry->second != gameObject)
            {
                continue;
            }
        }
        if (gameObject->isMarkedForDelete())
        {
            marked.push_back(gameObject);
        }
        else if (gameObject->isActive())
        {
            gameObject->update(deltaTime);
        }
    }

    for (const std::shared_ptr<GameObject>& gameObject : marked)
    {
        removeGameObject(gameObject);
    }

    // Released here, so objects dropped during the pass end after it, not inside it.
    snapshot.clear();
    marked.clear();
    m_updateSnapshot.swap(snapshot);
    m_markedForDelete.swap(marked);
}

void GameObjectManager::shutdown()
{
    // Moved out first so the manager is already empty when the objects' destroy events fire.
    std::unordered_map<std::string, std::shared_ptr<GameObject>> released;
    released.swap(m_gameObjects);
    ++m_changeCount;
    released.clear();

    for (ListenerId id : m_listenerIds)
    {
        EventBus::getInstance().removeListener(id);
    }
    m_listenerIds.clear();
}

} // namespace kestrel
