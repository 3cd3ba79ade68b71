/*
 * Drives a match against the computer in fixed steps. begin binds the match, seeds the computer
 * and switches input to stepped actions. For each step the clock allows, update takes the human's
 * mask from the script callback and the computer's from its view of the match, hands both to the
 * input manager, then advances the simulation one step. end undoes begin's input switch.
 */
#include "gameplay/ComputerMatch.h"

#include "core/ProfileScope.h"
#include "gameplay/MatchSimulation.h"
#include "input/InputManager.h"

#include <utility>

namespace kestrel
{

void ComputerMatch::begin(MatchSimulation& match, ComputerStrength strength, std::uint64_t seed,
                          LocalActions localActions)
{
    m_match = &match;
    m_computer.emplace(ComputerPlayerIndex, strength, seed);
    m_localActions = std::move(localActions);
    m_stepClock.reset();
    m_step = 0;
    InputManager::getInstance().beginSteppedActions();
}

void ComputerMatch::end()
{
    // Without a begun match this does nothing, so endSteppedActions only follows a
    // beginSteppedActions.
    if (!m_match)
        return;
    InputManager::getInstance().endSteppedActions();
    m_match = nullptr;
    m_computer.reset();
}

std::optional<ComputerStrength> ComputerMatch::getStrength() const
{
    return m_computer ? std::optional<ComputerStrength>(m_computer->getStrength()) : std::nullopt;
}

void ComputerMatch::update(float frameSeconds)
{
    if (!m_match)
        return;
    m_stepClock.addFrame(frameSeconds);
    InputManager& input = InputManager::getInstance();
    while (m_stepClock.isStepDue() && !m_match->isOver())
    {
        const std::uint32_t playerActions = m_localActions(m_step);
        std::uint32_t computerActions = 0;
        {
            ProfileScope thinking("Computer Player");
            m_view.lookAtMatch(ComputerPlayerIndex);
            computerActions = m_computer->act(m_view);
        }
        // Both masks are set before the step, so the simulation reads this step's actions.
        input.stepActions(HumanPlayer, playerActions);
        input.stepActions(ComputerPlayerIndex, computerActions);
        {
            ProfileScope scope("Computer Match Step");
            m_match->step(FixedStepClock::StepSeconds);
        }
        m_stepClock.stepTaken();
        ++m_step;
    }
}

} // namespace kestrel
