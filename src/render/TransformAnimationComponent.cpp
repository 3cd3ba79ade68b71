/*
 * Hands the owning object to a shared transform animation on each update, and fails init with a
 * report when there is none.
 */
#include "render/TransformAnimationComponent.h"

#include "core/Report.h"

#include <utility>

namespace kestrel
{

TransformAnimationComponent::TransformAnimationComponent(GameObject& gameObject,
                                                         std::shared_ptr<ITransformAnimation> animation)
    : IAnimationComponent(gameObject)
    , m_animation(std::move(animation))
{
}

bool TransformAnimationComponent::init()
{
    if (m_animation)
    {
        return true;
    }
    KESTREL_REPORT_ERROR("TransformAnimation must not be nullptr");
    return false;
}

void TransformAnimationComponent::update(float deltaTime)
{
    // Checked again, so an update after a failed init does nothing instead of dereferencing null.
    if (m_animation)
    {
        m_animation->update(deltaTime, m_gameObject);
    }
}

} // namespace kestrel
