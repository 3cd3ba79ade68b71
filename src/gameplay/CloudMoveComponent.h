#pragma once

#include "objects/IComponent.h"

namespace kestrel
{

// Drifts a cloud sideways at its own speed with a faint bob, and switches it off (back into its
// spawner's pool) once it has left the screen.
class CloudMoveComponent : public IComponent
{
public:
    // A cloud is recycled once its x reaches either bound.
    static constexpr float RightBound = 2080.f;
    static constexpr float LeftBound = -128.f;

    // Draws the speed, then the bob amplitude, from the game's random generator.
    explicit CloudMoveComponent(GameObject& gameObject);

    bool init() override { return true; }
    void update(float deltaTime) override;

    int getDirection() const { return m_direction; }
    void setDirection(int direction) { m_direction = direction; }
    float getPhase() const { return m_phase; }
    void setPhase(float phase) { m_phase = phase; }
    // Pixels per second, from 10 up to (not including) 40.
    float getSpeed() const { return m_speed; }
    // Pixels, from 0 up to 0.02.
    float getAmplitude() const { return m_amplitude; }

private:
    int m_direction = 1;
    // Seconds since the cloud was spawned; drives the bob.
    float m_phase = 0.f;
    float m_speed;
    float m_amplitude;
};

} // namespace kestrel
