#include "gameplay/ChairStackTracker.h"

#include "audio/SoundPlayer.h"
#include "core/GameOutput.h"
#include "core/TruncateToInt.h"
#include "gameplay/ChairMoveComponent.h"
#include "gameplay/ChairParkingPlace.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/ThrowPhysics.h"
#include "gameplay/TurnManager.h"
#include "objects/BoxColliderCreateEvent.h"
#include "objects/BoxColliderDestroyEvent.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "physics/BoxColliderComponent.h"

#include <SFML/Graphics/Transform.hpp>
#include <limits>
#include <memory>
#include <string>

namespace kestrel
{

ChairStackTracker& ChairStackTracker::getInstance()
{
    static ChairStackTracker instance;
    return instance;
}

void ChairStackTracker::init()
{
    const ListenerId id = EventBus::getInstance().addListener(
        BoxColliderCreateEvent::Type,
        [this](std::shared_ptr<IEvent> event)
        {
            GameObject& chair = static_cast<BoxColliderCreateEvent&>(*event).getData().getGameObject();
            // A collider announcing itself from its constructor is not yet in its object, so
            // building chairs leaves no chair in play; a spawned chair's collider is found.
            m_currentChair = chair.getComponent<BoxColliderComponent>().get();
        });
    m_listenerIds.push_back(id);
    // A chair can go while the tracker holds its collider: a map object named like the starting
    // chair replaces it in the game object manager, which releases it.
    const auto forgetCollider = [this](std::shared_ptr<IEvent> event)
    {
        BoxColliderComponent* collider = &static_cast<BoxColliderDestroyEvent&>(*event).getData();
        m_landedChairs.remove(collider);
        if (m_currentChair == collider)
        {
            m_currentChair = nullptr;
        }
    };
    m_listenerIds.push_back(
        EventBus::getInstance().addListener(BoxColliderDestroyEvent::Type, forgetCollider));
    m_landedChairs.clear();
    m_currentChair = nullptr;
    m_stackTop = std::numeric_limits<float>::infinity();
    m_previousStackTop = 0.f;
}

void ChairStackTracker::update()
{
    if (m_currentChair != nullptr && m_currentChair->getGameObject().isActive())
    {
        checkLanding();
    }
    if (m_currentChair != nullptr && m_currentChair->getGameObject().isActive())
    {
        checkFallen();
    }
}

void ChairStackTracker::shutdown()
{
    m_landedChairs.clear();
    for (const ListenerId id : m_listenerIds)
    {
        EventBus::getInstance().removeListener(id);
    }
    m_listenerIds.clear();
    // The chair in play goes with the level; a next level that fails to load builds no collider
    // that would clear it, and the first turn would touch it.
    m_currentChair = nullptr;
}

void ChairStackTracker::addLandedChair(BoxColliderComponent* collider)
{
    m_landedChairs.push_back(collider);
}

int ChairStackTracker::updateStackTop(const sf::RectangleShape& shape)
{
    for (const sf::Vector2f& corner : worldCorners(shape.getTransform(), shape.getSize()))
    {
        if (m_stackTop > corner.y)
        {
            m_previousStackTop = m_stackTop;
            m_stackTop = corner.y;
            GameOutput::stackTopLowered(m_stackTop, m_previousStackTop);
        }
    }
    // A stack far above the map's range (or none, at +inf) must not overflow int.
    return truncateToInt(m_stackTop);
}

void ChairStackTracker::checkLanding()
{
    const ColliderGeometry flying = m_currentChair->getGeometry();
    bool hasLanded = false;
    for (BoxColliderComponent* landed : m_landedChairs)
    {
        if (landed->getGameObject().isActive() && landed->touches(flying))
        {
            hasLanded = true;
            break;
        }
    }
    if (!hasLanded)
    {
        return;
    }

    const bool scored = raisesStack(m_stackTop, worldCorners(flying.transform, flying.size));
    const int newTop = updateStackTop(m_currentChair->getShape());
    m_landedChairs.push_back(m_currentChair);
    if (auto flight = m_currentChair->getGameObject().getComponent<ChairMoveComponent>())
    {
        flight->setIsMoving(false);
    }
    // Cleared before the turn ends: the next turn's chair becomes the chair in play.
    m_currentChair = nullptr;

    SoundPlayer::getInstance().play(scored ? SoundEffect::ChairClackScore : SoundEffect::ChairClack);
    if (scored)
    {
        m_stackTop = static_cast<float>(newTop);
    }
    TurnManager::getInstance().endTurn(scored);
}

void ChairStackTracker::checkFallen()
{
    const sf::RectangleShape& shape = m_currentChair->getShape();
    if (!hasLeftPlayArea(shape.getTransform(), shape.getSize()))
    {
        return;
    }

    SoundPlayer::getInstance().play(SoundEffect::MissWhistle);
    GameObject& chair = m_currentChair->getGameObject();
    chair.setPosition(ChairParkingPlace);
    // An inactive chair is not updated, so its shape is brought to the parking place here.
    m_currentChair->syncShape();
    if (auto flight = chair.getComponent<ChairMoveComponent>())
    {
        flight->setIsMoving(false);
    }
    if (auto swing = chair.getComponent<RelativeRotateComponent>())
    {
        swing->setIsActive(false);
    }
    chair.setActive(false);
    m_currentChair = nullptr;

    GameOutput::chairDestroyed();
    TurnManager::getInstance().endTurn(false);
}

} // namespace kestrel
