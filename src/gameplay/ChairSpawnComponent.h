#pragma once

#include "objects/IComponent.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestrel
{

class SpriteManager;

// A player's pool of chairs, made in advance and parked: it hands out the next idle chair at the
// start of the player's turn and updates the chairs that are in use. It is the chairs' only
// owner; they are not registered with the game object manager.
class ChairSpawnComponent : public IComponent
{
public:
    // Builds chairCount chairs "Chair0", "Chair1", ... cut from chairTexture: one column of
    // textureRect-sized designs per player, one design picked at random per chair.
    ChairSpawnComponent(GameObject& gameObject, SpriteManager& spriteManager, const std::string& chairTexture,
                        std::string layerName, int chairCount, sf::IntRect textureRect, int playerIndex);

    bool init() override { return true; }
    // Updates the active chairs, in the order they were first handed out. Chairs are switched on
    // only by spawnChair, so the idle rest of the pool is not even looked at.
    void update(float deltaTime) override;

    // Hangs the first idle chair, in id string order, upside down from position and makes it
    // the chair in play; does nothing and returns false when every chair is in use.
    bool spawnChair(sf::Vector2f position);

    const std::map<std::string, std::shared_ptr<GameObject>>& getChairs() const { return m_chairs; }

private:
    std::map<std::string, std::shared_ptr<GameObject>> m_chairs;
    // The chairs handed out at least once (the ones that can be active), owned by m_chairs.
    std::vector<GameObject*> m_handedOut;
};

} // namespace kestrel
