/*
 * Moves the object on each update by a share of its remaining offset to a target that it keeps
 * alive through a shared pointer.
 */
#include "render/TransformAnimationSmoothFollow.h"

#include "objects/GameObject.h"

#include <utility>

namespace kestrel
{

TransformAnimationSmoothFollow::TransformAnimationSmoothFollow(std::shared_ptr<GameObject> target,
                                                               float followSpeed)
    : m_target(std::move(target))
    , m_followSpeed(followSpeed)
{
}

void TransformAnimationSmoothFollow::update(float deltaTime, GameObject& gameObject)
{
    if (m_target && m_target->isMarkedForDelete())
    {
        // Once released, the target is never taken up again, and the object stays where it is.
        m_target.reset();
    }
    if (!m_target)
    {
        return;
    }
    const sf::Vector2f position = gameObject.getPosition();
    const sf::Vector2f target = m_target->getPosition();
    // Position 0, target 100, followSpeed 5 and deltaTime 0.1 move the object by 50, half of the
    // remaining gap.
    gameObject.move(((target.x - position.x) * m_followSpeed) * deltaTime,
                    ((target.y - position.y) * m_followSpeed) * deltaTime);
}

} // namespace kestrel
