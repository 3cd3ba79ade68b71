#include "gameplay/ChairSpawnComponent.h"

#include "core/Random.h"
#include "gameplay/ChairMoveComponent.h"
#include "gameplay/ChairParkingPlace.h"
#include "gameplay/RelativeRotateComponent.h"
#include "objects/BoxColliderCreateEvent.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "physics/BoxColliderComponent.h"
#include "physics/RigidBodyComponent.h"
#include "render/SpriteManager.h"
#include "render/SpriteRenderComponent.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace kestrel
{

namespace
{
// Hanging from the pivot, a chair's bottom edge is 160 px below it.
const sf::Vector2f HangingOrigin(16.f, 224.f);
constexpr int ChairMass = 2;
constexpr int ChairDesigns = 4;
} // namespace

ChairSpawnComponent::ChairSpawnComponent(GameObject& gameObject, SpriteManager& spriteManager,
                                         const std::string& chairTexture, std::string layerName,
                                         int chairCount, sf::IntRect textureRect, int playerIndex)
    : IComponent(gameObject)
{
    for (int i = 0; i < chairCount; ++i)
    {
        auto chair = std::make_shared<GameObject>("Chair" + std::to_string(i));
        chair->setPosition(ChairParkingPlace);

        auto sprite = chair->addComponent<SpriteRenderComponent>(spriteManager.getRenderTarget(),
                                                                 chairTexture, layerName);
        auto rigidBody = chair->addComponent<RigidBodyComponent>(ChairMass);
        chair->addComponent<ChairMoveComponent>();
        const sf::Vector2f bottomCentre(static_cast<float>(textureRect.width / 2),
                                        static_cast<float>(textureRect.height));
        chair->addComponent<RelativeRotateComponent>(bottomCentre, playerIndex);
        // Last, so that it follows the chair after the flight and the swing of the same frame.
        chair->addComponent<BoxColliderComponent>(*rigidBody, sf::FloatRect(0.f, 0.f, 32.f, 64.f));

        // The image holds one column per player with the chair designs one above the other.
        const int left = playerIndex != 0 ? textureRect.width : 0;
        const int top = Random::getInstance().below(ChairDesigns) * 64;
        sprite->getSprite().setTextureRect(sf::IntRect(left, top, textureRect.width, textureRect.height));

        chair->setActive(false);
        // A chair that fails (say, without its image) has reported it and is used all the same.
        chair->init();
        m_chairs[chair->getId()] = chair;
    }
}

void ChairSpawnComponent::update(float deltaTime)
{
    // By index: a chair handed out during the pass is appended and updated in it too.
    for (std::size_t i = 0; i < m_handedOut.size(); ++i)
    {
        GameObject* chair = m_handedOut[i];
        if (chair->isActive())
        {
            chair->update(deltaTime);
        }
    }
}

bool ChairSpawnComponent::spawnChair(sf::Vector2f position)
{
    for (const auto& [id, chair] : m_chairs)
    {
        if (chair->isActive())
        {
            continue;
        }

        chair->setOrigin(HangingOrigin);
        chair->setPosition(position);
        chair->getComponent<ChairMoveComponent>()->setIsMoving(false);
        auto swing = chair->getComponent<RelativeRotateComponent>();
        swing->setIsActive(true);
        swing->setAngularVelocity(0.f);
        chair->setRotation(180.f);
        chair->setActive(true);
        if (std::find(m_handedOut.begin(), m_handedOut.end(), chair.get()) == m_handedOut.end())
        {
            m_handedOut.push_back(chair.get());
        }

        // Brought to the hanging chair now: the tracker may test it before the chair's next update
        // (in the frame the coin toss lets the players in), and a parked chair's old geometry can
        // touch the foot of the stack.
        auto collider = chair->getComponent<BoxColliderComponent>();
        collider->update(0.f);
        // The tracker takes this collider as the chair in play.
        EventBus::getInstance().fireEvent(std::make_shared<BoxColliderCreateEvent>(*collider));
        return true;
    }
    return false;
}

} // namespace kestrel
