/*
 * Plays a match off-screen from given per-step actions for both players. start saves the global
 * random state and the sounds' hold, silences output, detaches the turn manager's widgets, seeds
 * the random generator and switches input to stepped actions before loading and arming the level.
 * step feeds both masks and runs one fixed step, and end puts the saved state back.
 */
#include "gameplay/ScriptedMatch.h"

#include "audio/SoundPlayer.h"
#include "core/FixedStepClock.h"
#include "core/GameOutput.h"
#include "core/Random.h"
#include "core/ScopedErrSilence.h"
#include "gameplay/MatchSimulation.h"
#include "gameplay/SimulationChecksum.h"
#include "gameplay/TurnManager.h"
#include "input/InputManager.h"

namespace kestrel
{

namespace
{

// The match's lines and reports are nobody's news.
struct Quiet
{
    ScopedErrSilence output = GameOutput::silence();
    ScopedErrSilence errors;
};

} // namespace

ScriptedMatch::~ScriptedMatch()
{
    end();
}

bool ScriptedMatch::start(const tiled::Map& level, std::uint64_t seed)
{
    // Ends any earlier match first, so that the states saved below are the outer game's and not a
    // scripted match's.
    end();
    const Quiet quiet;
    m_randomStateBefore = Random::getInstance().getState();
    SoundPlayer& sounds = SoundPlayer::getInstance();
    m_soundsHeldBefore = sounds.areNewSoundsHeld();
    sounds.holdNewSounds(true);
    // With every widget empty, the turns run without touching any screen.
    TurnManager::getInstance().setWidgets(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr);
    Random::getInstance().seed(seed);
    InputManager::getInstance().beginSteppedActions();
    // Set before arming, so a failed arm is still undone by end or the destructor.
    m_running = true;

    m_match.open();
    m_match.loadLevel(level);
    if (!m_match.arm())
        return false;
    m_match.start();
    return true;
}

void ScriptedMatch::step(std::uint32_t playerOneActions, std::uint32_t playerTwoActions)
{
    // Before start or after end, a step does nothing.
    if (!m_running)
        return;
    const Quiet quiet;
    InputManager& input = InputManager::getInstance();
    input.stepActions(0, playerOneActions);
    input.stepActions(1, playerTwoActions);
    m_match.step(FixedStepClock::StepSeconds);
}

std::uint64_t ScriptedMatch::checksum()
{
    return checksumOf(captureSimulationState(m_match.getGameObjectManager()));
}

bool ScriptedMatch::isOver() const
{
    return TurnManager::getInstance().isMatchOver();
}

void ScriptedMatch::end()
{
    if (!m_running)
        return;
    const Quiet quiet;
    m_running = false;
    TurnManager& turns = TurnManager::getInstance();
    turns.setPlayers(nullptr, nullptr);
    turns.reset();
    m_match.close();
    InputManager::getInstance().endSteppedActions();
    // The outer game goes on drawing random numbers as if no match had run.
    Random::getInstance().setState(m_randomStateBefore);
    SoundPlayer::getInstance().holdNewSounds(m_soundsHeldBefore);
}

} // namespace kestrel
