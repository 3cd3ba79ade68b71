/*
 * Runs one match with no screen. The constructor seeds the game's generator, switches the input
 * manager to stepped actions, clears the turn manager's widgets, and then opens, loads, arms and
 * starts the match. Each step hands both players' action masks to the input manager and advances
 * one fixed step. The destructor closes the match and ends stepped actions.
 */
#include "gameplay/HeadlessMatch.h"

#include "audio/SoundPlayer.h"
#include "core/Random.h"
#include "gameplay/TurnManager.h"
#include "input/InputManager.h"
#include "input/SteppedAction.h"

namespace kestrel
{

HeadlessMatch::ScopedMute::ScopedMute() : m_wasMuted(SoundPlayer::getInstance().isMuted())
{
    SoundPlayer::getInstance().setMuted(true);
}

HeadlessMatch::ScopedMute::~ScopedMute()
{
    SoundPlayer::getInstance().setMuted(m_wasMuted);
}

HeadlessMatch::HeadlessMatch(const tiled::Map& level, std::uint64_t seed)
{
    // The seed is set before the level loads, so all of the match's draws follow from it.
    Random::getInstance().seed(seed);
    InputManager::getInstance().beginSteppedActions();
    TurnManager& turns = TurnManager::getInstance();
    // No screen: nothing left from another match is written to.
    turns.setWidgets(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
    m_match.open();
    m_match.loadLevel(level);
    // When arming fails the match never starts, and isPlaying stays false.
    if (m_match.arm())
    {
        m_match.start();
    }
}

HeadlessMatch::~HeadlessMatch()
{
    m_match.close();
    // The players and their chairs go now, not when the next match replaces them.
    TurnManager::getInstance().setPlayers(nullptr, nullptr);
    InputManager::getInstance().endSteppedActions();
}

bool HeadlessMatch::isOver() const
{
    // A match that never started also counts as over, so a loop on isOver ends.
    return !isPlaying() || TurnManager::getInstance().isEndScreenShown();
}

void HeadlessMatch::step(std::uint32_t playerOneActions, std::uint32_t playerTwoActions)
{
    InputManager& input = InputManager::getInstance();
    // The actions are set before the step so that this step reads them.
    input.stepActions(0, playerOneActions);
    input.stepActions(1, playerTwoActions);
    m_match.step(StepSeconds);
    ++m_steps;
}

} // namespace kestrel
