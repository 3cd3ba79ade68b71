#pragma once

#include "objects/ITransformAnimation.h"

#include <memory>

namespace kestrel
{

// Pulls an object towards a target object by the fraction followSpeed * deltaTime of the
// remaining distance each frame. Lets go of a target marked for deletion for good.
class TransformAnimationSmoothFollow : public ITransformAnimation
{
public:
    TransformAnimationSmoothFollow(std::shared_ptr<GameObject> target, float followSpeed);

    void update(float deltaTime, GameObject& gameObject) override;

    const std::shared_ptr<GameObject>& getTarget() const { return m_target; }

private:
    std::shared_ptr<GameObject> m_target;
    float m_followSpeed;
};

} // namespace kestrel
