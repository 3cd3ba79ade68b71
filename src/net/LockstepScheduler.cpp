#include "net/LockstepScheduler.h"

#include "net/Message.h"

#include <algorithm>

namespace kestrel::net
{

static_assert(2 * MaxInputDelay + 2 < LockstepScheduler::InputHistory,
              "the remote inputs not run yet always fit in the history");
static_assert(MaxInputDelay + 1 < LockstepScheduler::ChecksumInterval,
              "each side waits for at most one checksum of the other");

LockstepScheduler::LockstepScheduler(int inputDelay, int localPlayer)
    : m_inputDelay(static_cast<std::uint32_t>(std::clamp(inputDelay, 1, int{MaxInputDelay})))
    , m_localPlayer(localPlayer == 0 ? 0 : 1)
    , m_nextLocalInputStep(m_inputDelay)
    , m_nextRemoteInputStep(m_inputDelay)
{
}

std::optional<std::uint32_t> LockstepScheduler::getLocalInputStepDue() const
{
    if (m_nextLocalInputStep == m_nextStep + m_inputDelay)
        return m_nextLocalInputStep;
    return std::nullopt;
}

bool LockstepScheduler::addLocalInput(std::uint32_t step, ActionMask actions)
{
    if (getLocalInputStepDue() != step || (actions & ~AllActions) != 0)
        return false;
    m_localInputs[step % InputHistory] = actions;
    ++m_nextLocalInputStep;
    return true;
}

RemoteInputResult LockstepScheduler::addRemoteInput(std::uint32_t step, ActionMask actions)
{
    if (step < m_inputDelay || (actions & ~AllActions) != 0)
        return RemoteInputResult::OutOfStep;
    if (step < m_nextRemoteInputStep)
    {
        if (m_nextRemoteInputStep - step > InputHistory)
            return RemoteInputResult::OutOfStep;
        return m_remoteInputs[step % InputHistory] == actions ? RemoteInputResult::Duplicate
                                                              : RemoteInputResult::OutOfStep;
    }
    if (step > m_nextRemoteInputStep)
        return RemoteInputResult::OutOfStep;
    // The peer sends a step's checksum before the input it produces after running that step, so
    // its inputs reach a step only when it has run the steps D before it.
    if (std::uint64_t{step} >
        std::uint64_t{m_nextRemoteChecksumStep} + 2 * std::uint64_t{ChecksumInterval} + m_inputDelay)
        return RemoteInputResult::ChecksumMissing;
    // The peer runs a step only once it has our input for it, so it has run at most up to our last
    // produced input, m_nextLocalInputStep - 1. Before its next step it produces that step's input
    // plus D, so its inputs reach m_nextLocalInputStep + D at most: at most 2 D + 1 steps past our
    // next step, since our own input runs at most D + 1 steps ahead of it.
    if (std::uint64_t{step} > std::uint64_t{m_nextLocalInputStep} + m_inputDelay)
        return RemoteInputResult::OutOfStep;
    m_remoteInputs[step % InputHistory] = actions;
    ++m_nextRemoteInputStep;
    return RemoteInputResult::Accepted;
}

bool LockstepScheduler::canStep() const
{
    const bool localProduced = !getLocalInputStepDue().has_value();
    const bool remoteKnown = m_nextStep < m_nextRemoteInputStep;
    return localProduced && remoteKnown;
}

std::optional<StepInputs> LockstepScheduler::advance()
{
    if (!canStep())
        return std::nullopt;
    const ActionMask local = localInputFor(m_nextStep);
    const ActionMask remote = remoteInputFor(m_nextStep);
    ++m_nextStep;
    if (m_localPlayer == 0)
        return StepInputs{local, remote};
    return StepInputs{remote, local};
}

ActionMask LockstepScheduler::localInputFor(std::uint32_t step) const
{
    return step < m_inputDelay ? 0 : m_localInputs[step % InputHistory];
}

ActionMask LockstepScheduler::remoteInputFor(std::uint32_t step) const
{
    return step < m_inputDelay ? 0 : m_remoteInputs[step % InputHistory];
}

LockstepScheduler::HeldChecksum& LockstepScheduler::slotFor(ChecksumRing& ring, std::uint32_t step)
{
    return ring[(step / ChecksumInterval) % ChecksumHistory];
}

ChecksumResult LockstepScheduler::compare(std::uint32_t step, std::uint64_t a, std::uint64_t b)
{
    return {a == b ? ChecksumStatus::Agreed : ChecksumStatus::Mismatch, step};
}

ChecksumResult LockstepScheduler::addLocalChecksum(std::uint32_t step, std::uint64_t value)
{
    if (step != m_nextLocalChecksumStep || step >= m_nextStep)
        return {ChecksumStatus::OutOfStep, step};
    HeldChecksum& remote = slotFor(m_remoteChecksums, step);
    // Only when the game skipped its own checksums for several intervals has the peer's been dropped.
    if (step < m_nextRemoteChecksumStep && !(remote.held && remote.step == step))
        return {ChecksumStatus::OutOfStep, step};
    m_nextLocalChecksumStep += ChecksumInterval;
    if (remote.held && remote.step == step)
    {
        remote.held = false;
        return compare(step, value, remote.value);
    }
    slotFor(m_localChecksums, step) = {true, step, value};
    return {ChecksumStatus::Waiting, step};
}

ChecksumResult LockstepScheduler::addRemoteChecksum(std::uint32_t step, std::uint64_t value)
{
    // The peer sends its checksum after running the step, which needs our input for it.
    if (step != m_nextRemoteChecksumStep || step >= m_nextLocalInputStep)
        return {ChecksumStatus::OutOfStep, step};
    HeldChecksum& local = slotFor(m_localChecksums, step);
    // A peer that held its checksum back for several intervals: ours is no longer kept.
    if (step < m_nextLocalChecksumStep && !(local.held && local.step == step))
        return {ChecksumStatus::OutOfStep, step};
    m_nextRemoteChecksumStep += ChecksumInterval;
    if (local.held && local.step == step)
    {
        local.held = false;
        return compare(step, local.value, value);
    }
    slotFor(m_remoteChecksums, step) = {true, step, value};
    return {ChecksumStatus::Waiting, step};
}

ChecksumResult LockstepScheduler::addLocalEnd(std::uint32_t step, std::uint64_t value)
{
    m_localEnd = {true, step, value};
    if (!m_remoteEnd.held)
        return {ChecksumStatus::Waiting, step};
    return compareEnds();
}

ChecksumResult LockstepScheduler::addRemoteEnd(std::uint32_t step, std::uint64_t value)
{
    m_remoteEnd = {true, step, value};
    if (m_localEnd.held)
        return compareEnds();
    return checkMatchGoesOn(m_nextStep == 0 ? 0 : m_nextStep - 1);
}

ChecksumResult LockstepScheduler::checkMatchGoesOn(std::uint32_t stepJustRun) const
{
    if (m_remoteEnd.held && m_nextStep > 0 && m_remoteEnd.step <= stepJustRun)
        return {ChecksumStatus::Mismatch, m_remoteEnd.step};
    return {ChecksumStatus::Waiting, stepJustRun};
}

ChecksumResult LockstepScheduler::compareEnds() const
{
    if (m_localEnd.step != m_remoteEnd.step)
        return {ChecksumStatus::Mismatch, std::min(m_localEnd.step, m_remoteEnd.step)};
    return compare(m_localEnd.step, m_localEnd.value, m_remoteEnd.value);
}

std::uint8_t chooseInputDelay(std::chrono::milliseconds roundTrip)
{
    // Beyond this the delay is at its largest anyway; it keeps the sums below from overflowing.
    const std::int64_t milliseconds = std::clamp<std::int64_t>(roundTrip.count(), 0, 60'000);
    // Half the round trip in steps, rounded up: milliseconds / 2 / (1000 / StepsPerSecond).
    const std::int64_t oneWaySteps = (milliseconds * StepsPerSecond + 1999) / 2000;
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(oneWaySteps + 1, 1, MaxInputDelay));
}

} // namespace kestrel::net
