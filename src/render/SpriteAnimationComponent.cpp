#include "render/SpriteAnimationComponent.h"

#include "objects/GameObject.h"
#include "render/SpriteRenderComponent.h"

#include <limits>

namespace kestrel
{

SpriteAnimationComponent::SpriteAnimationComponent(GameObject& gameObject, int frameRate, int frameHeight,
                                                   int frameWidth, int frameCount)
    : IComponent(gameObject)
    , m_frameCount(frameCount)
    , m_frameRate(frameRate)
    , m_frameHeight(frameHeight)
    , m_frameWidth(frameWidth)
{
}

void SpriteAnimationComponent::update(float deltaTime)
{
    // Without frames or a positive rate there is no period to wait for and nothing to step to.
    if (!m_isPlaying || m_frameCount < 1 || m_frameRate <= 0)
    {
        return;
    }

    m_elapsedTime += deltaTime;
    if (!(m_elapsedTime >= 1.0f / static_cast<float>(m_frameRate)))
    {
        return;
    }

    m_currentFrame = (m_currentFrame + 1) % m_frameCount;
    // A map may give an absurd frame height: a frame whose top no texture rectangle can reach
    // leaves the picture as it is.
    const long long top = static_cast<long long>(m_currentFrame) * m_frameHeight;
    const bool reachable = top >= std::numeric_limits<int>::min() && top <= std::numeric_limits<int>::max();
    const auto sprite = m_gameObject.getComponent<SpriteRenderComponent>();
    if (sprite && reachable)
    {
        sprite->getSprite().setTextureRect(
            sf::IntRect(0, static_cast<int>(top), m_frameWidth, m_frameHeight));
    }
    // Time beyond the period is dropped: long frames slow the animation down, never skip frames.
    m_elapsedTime = 0.f;

    if (m_stopAtFrame && m_currentFrame == m_stopFrame)
    {
        m_isPlaying = false;
    }
}

void SpriteAnimationComponent::stopAtFrame(int frame)
{
    m_stopFrame = frame;
    m_stopAtFrame = true;
}

} // namespace kestrel
