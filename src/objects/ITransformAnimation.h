#pragma once

namespace kestrel
{

class GameObject;

// Strategy driven by TransformAnimationComponent: moves an object once per frame.
class ITransformAnimation
{
public:
    virtual ~ITransformAnimation() = default;
    virtual void update(float deltaTime, GameObject& gameObject) = 0;
};

} // namespace kestrel
