#pragma once

#include "objects/EventListener.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrel
{

class GameObject;

// The gameplay state's registry of game objects by id; runs the per-frame update pass.
//
// The update pass walks a snapshot of the entries taken at its start: objects added during the
// pass are first updated in the next frame; objects removed (or replaced) during the pass are
// not updated after their removal.
class GameObjectManager
{
public:
    GameObjectManager() = default;
    // Drops the event registration if shutdown was not called, so no callback outlives this.
    ~GameObjectManager();

    GameObjectManager(const GameObjectManager&) = delete;
    GameObjectManager& operator=(const GameObjectManager&) = delete;

    // Listens for GameObjectCreateEvent and adds every announced object.
    void init();
    // Stores the object under its id, replacing (and releasing) any object stored there.
    void addGameObject(const std::shared_ptr<GameObject>& gameObject);
    // The object stored under id, or an empty pointer after an error report.
    std::shared_ptr<GameObject> getGameObject(const std::string& id) const;
    // The same without a report, for callers to whom a missing object is no fault.
    std::shared_ptr<GameObject> findGameObject(const std::string& id) const;
    // Erases the entry stored under the object's id, whichever object that is.
    void removeGameObject(const std::shared_ptr<GameObject>& gameObject);
    // Updates every active object and removes the ones marked for deletion.
    void update(float deltaTime);
    // Empties the manager, then drops its event registration: deaf until the next init.
    void shutdown();

    std::size_t getGameObjectCount() const { return m_gameObjects.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<GameObject>> m_gameObjects;
    std::list<ListenerId> m_listenerIds;

    // Reused by every pass so that a frame allocates nothing once the level is loaded.
    std::vector<std::shared_ptr<GameObject>> m_updateSnapshot;
    std::vector<std::shared_ptr<GameObject>> m_markedForDelete;
    // Counts adds and removes, so a pass notices that the map changed under it.
    unsigned m_changeCount = 0;
};

} // namespace kestrel
