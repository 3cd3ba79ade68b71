#pragma once

#include "objects/IComponent.h"

namespace kestrel
{

// The coin that opens a match: draws who throws first when the level is loaded, spins for a while,
// stops on the face that shows the result, and after a moment vanishes and lets the players start.
class CoinTossComponent : public IComponent
{
public:
    // The frames of the coin's animation that show its chair face (player index 1 starts) and its
    // cloud face (player index 0 starts).
    CoinTossComponent(GameObject& gameObject, int chairFrame, int cloudFrame);

    // Draws the first player from the game's random generator and hands it to the turn manager.
    bool init() override;
    void update(float deltaTime) override;

    // The index of the player who throws first.
    int getResult() const { return m_result; }
    float getSpinTime() const { return m_spinTime; }
    float getShowTime() const { return m_showTime; }
    int getChairFrame() const { return m_chairFrame; }
    int getCloudFrame() const { return m_cloudFrame; }

private:
    int m_result = 0;
    // Seconds left before the coin is told to stop.
    float m_spinTime = 3.f;
    // Seconds the stopped coin stays up; counts down once the spin time has run out.
    float m_showTime = 2.f;
    int m_chairFrame;
    int m_cloudFrame;
};

} // namespace kestrel
