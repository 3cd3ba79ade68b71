#pragma once

#include "objects/GameObjectManager.h"
#include "render/SpriteManager.h"

#include <cstdint>

namespace sf
{
class RenderWindow;
}

namespace kestrel
{

namespace tiled
{
class Map;
}

// A match of a level played where nobody watches: built and stepped by the same calls as the gameplay
// screen's match (MatchSimulation.h), its players' actions given step by step as an online match gives
// them. It prints nothing and plays no sound, and when it ends it leaves the game's random generator as
// it found it. Not while another match runs: they share the stack tracker and the turn manager.
class ScriptedMatch
{
public:
    // The window lends its graphics context to the level's pictures; nothing is drawn into it.
    explicit ScriptedMatch(sf::RenderWindow& window);
    ~ScriptedMatch();
    ScriptedMatch(const ScriptedMatch&) = delete;
    ScriptedMatch& operator=(const ScriptedMatch&) = delete;

    // Builds the level's match with the random generator seeded; false when the level lacks a player.
    bool start(const tiled::Map& level, std::uint64_t seed);
    // One fixed 1/60 s step, each player holding these stepped actions (input/SteppedAction.h).
    void step(std::uint32_t playerOneActions, std::uint32_t playerTwoActions);
    // The simulation checksum of the state now.
    std::uint64_t checksum() const;
    bool isOver() const;
    // Takes the match down; start may build another.
    void end();

private:
    GameObjectManager m_objects;
    SpriteManager m_sprites;
    bool m_running = false;
    std::uint64_t m_randomStateBefore = 0;
    bool m_soundsHeldBefore = false;
};

} // namespace kestrel
