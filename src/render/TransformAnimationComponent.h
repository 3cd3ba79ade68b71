#pragma once

#include "objects/IAnimationComponent.h"
#include "objects/ITransformAnimation.h"

#include <memory>

namespace kestrel
{

// Moves its object every frame by delegating to a transform animation strategy.
class TransformAnimationComponent : public IAnimationComponent
{
public:
    TransformAnimationComponent(GameObject& gameObject, std::shared_ptr<ITransformAnimation> animation);

    // Fails, with a report, without a strategy.
    bool init() override;
    void update(float deltaTime) override;

    const std::shared_ptr<ITransformAnimation>& getAnimation() const { return m_animation; }

private:
    std::shared_ptr<ITransformAnimation> m_animation;
};

} // namespace kestrel
