#pragma once

#include "objects/IComponent.h"

namespace kestrel
{

// A player's hands: lets the hanging chair go on "ReleaseChair" during the player's turn, and
// hangs the next chair when the turn manager starts the player's turn. Each push of the swing
// creaks, and the release whooshes.
class PlayerControlComponent : public IComponent
{
public:
    PlayerControlComponent(GameObject& gameObject, int playerIndex);

    bool init() override { return true; }
    void update(float deltaTime) override;

    // Hangs a chair of the player's pool from the player's pivot and sets both swings to rest
    // upside down. False when the pool has no idle chair left, so the player has nothing to throw.
    bool spawnChair();

    int getPlayerIndex() const { return m_playerIndex; }

private:
    void playPushCreak() const;

    int m_playerIndex;
};

} // namespace kestrel
