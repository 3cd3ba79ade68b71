#include "gameplay/OnlineMatch.h"

#include "core/ProfileScope.h"
#include "input/InputManager.h"
#include "input/SteppedAction.h"

#include <utility>

namespace kestrel
{

static_assert(
    net::AllActions == AllSteppedActions,
    "the online input message carries exactly the stepped actions: change both, with the protocol version");

void OnlineMatch::begin(net::OnlineSession& session, Hooks hooks)
{
    m_session = &session;
    m_hooks = std::move(hooks);
    m_stepClock.reset();
    InputManager::getInstance().beginSteppedActions();
}

void OnlineMatch::end()
{
    if (!m_session)
        return;
    InputManager::getInstance().endSteppedActions();
    m_session = nullptr;
}

void OnlineMatch::update(float frameSeconds, Clock::time_point now)
{
    if (!m_session || m_session->getPhase() != net::OnlineSession::Phase::Playing ||
        m_session->hasEndedMatch() || m_hooks.isOver())
        return;

    m_stepClock.addFrame(frameSeconds);
    net::LockstepScheduler& scheduler = m_session->getScheduler();
    while (m_stepClock.isStepDue())
    {
        // The local input goes out even when the other's is late, or both would wait for ever.
        if (const auto due = scheduler.getLocalInputStepDue())
            m_session->sendLocalInput(*due, static_cast<net::ActionMask>(m_hooks.localActions(*due)), now);
        if (!scheduler.canStep())
            return;

        const std::uint32_t step = scheduler.getNextStep();
        const net::StepInputs inputs = *scheduler.advance();
        InputManager& input = InputManager::getInstance();
        input.stepActions(0, inputs.playerOne);
        input.stepActions(1, inputs.playerTwo);
        {
            ProfileScope scope("Lockstep Step");
            m_hooks.runStep(FixedStepClock::StepSeconds);
        }
        m_session->stepped(now);
        m_stepClock.stepTaken();

        if (scheduler.isChecksumDue(step))
            m_session->sendChecksum(step, m_hooks.checksum());
        // The result is shown only once the other game has ended its match after the same step in
        // the same state.
        if (m_hooks.isOver())
        {
            m_session->endMatch(step, m_hooks.checksum());
            return;
        }
        m_session->matchGoesOn(step);
        if (m_session->getPhase() != net::OnlineSession::Phase::Playing)
            return;
    }
}

bool OnlineMatch::isWaiting(Clock::time_point now) const
{
    // Late inputs, or the other game's end of the match.
    return m_session && m_session->getPhase() == net::OnlineSession::Phase::Playing &&
           (m_session->hasEndedMatch() || !m_hooks.isOver()) && m_session->isWaitingLong(now);
}

} // namespace kestrel
