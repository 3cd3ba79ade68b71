#pragma once

#include "objects/IComponent.h"

namespace kestrel
{

// Flips through the frames of a one-column sprite sheet by changing the texture rectangle of the
// object's first SpriteRenderComponent, at most one frame per update.
//
// A sheet with fewer than one frame, or a frame rate of 0 or below, never steps: the sprite keeps
// the rectangle it has (the whole image, or what its creator set).
class SpriteAnimationComponent : public IComponent
{
public:
    SpriteAnimationComponent(GameObject& gameObject, int frameRate, int frameHeight, int frameWidth,
                             int frameCount);

    bool init() override { return true; }
    void update(float deltaTime) override;

    // Stops the animation when it next steps onto the frame; does not restart a stopped one.
    void stopAtFrame(int frame);

    bool isPlaying() const { return m_isPlaying; }
    int getCurrentFrame() const { return m_currentFrame; }

private:
    bool m_isPlaying = true;
    float m_elapsedTime = 0.f;
    int m_currentFrame = 0;
    int m_frameCount;
    int m_frameRate;
    int m_frameHeight;
    int m_frameWidth;
    bool m_stopAtFrame = false;
    int m_stopFrame = 0;
};

} // namespace kestrel
