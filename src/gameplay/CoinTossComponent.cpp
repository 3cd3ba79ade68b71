#include "gameplay/CoinTossComponent.h"

#include "core/Random.h"
#include "gameplay/TurnManager.h"
#include "objects/GameObject.h"
#include "render/SpriteAnimationComponent.h"

#include <memory>

namespace kestrel
{

CoinTossComponent::CoinTossComponent(GameObject& gameObject, int chairFrame, int cloudFrame)
    : IComponent(gameObject)
    , m_chairFrame(chairFrame)
    , m_cloudFrame(cloudFrame)
{
}

bool CoinTossComponent::init()
{
    m_result = Random::getInstance().below(2);
    TurnManager::getInstance().setCurrentPlayer(m_result);
    return true;
}

void CoinTossComponent::update(float deltaTime)
{
    const float spinLeft = m_spinTime;
    m_spinTime -= deltaTime;
    if (m_spinTime > 0.f)
    {
        return;
    }

    // Told again every frame: the animation runs on until it reaches the face, then stays there.
    if (std::shared_ptr<SpriteAnimationComponent> animation =
            m_gameObject.getComponent<SpriteAnimationComponent>())
    {
        animation->stopAtFrame(m_result == 1 ? m_chairFrame : m_cloudFrame);
    }

    // Only the part of the frame after the spin ran out counts as showing time, so the players
    // come at five seconds, not up to a frame early.
    m_showTime -= spinLeft > 0.f ? deltaTime - spinLeft : deltaTime;
    if (m_showTime <= 0.f && m_gameObject.isActive())
    {
        m_gameObject.setActive(false);
        TurnManager::getInstance().setPlayersActive(true);
    }
}

} // namespace kestrel
