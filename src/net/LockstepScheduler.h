#pragma once

#include "net/Message.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace kestrel::net
{

// The simulation runs this many fixed steps a second on both sides.
constexpr int StepsPerSecond = 60;

enum class RemoteInputResult
{
    Accepted,
    Duplicate, // the step was already known with these actions: nothing changes
    // Refused, nothing changes: a gap, a step before the input delay, a step the peer cannot have
    // reached yet, a known step with other actions, or action bits no action has. The peer is not
    // playing the same match any more.
    OutOfStep,
    // Refused, nothing changes: the peer has run two checksum intervals past a checksum step without
    // sending that step's checksum.
    ChecksumMissing,
};

// What both players do in one step.
struct StepInputs
{
    ActionMask playerOne = 0;
    ActionMask playerTwo = 0;
};

enum class ChecksumStatus
{
    Waiting,   // the other side's checksum of this step is not known yet
    Agreed,    // both sides computed the same
    Mismatch,  // the simulations went apart at or before this step
    OutOfStep, // refused: not the next checksum step, ahead of what the peer can have run, or too late
};

struct ChecksumResult
{
    ChecksumStatus status;
    std::uint32_t step; // the step the checksum was given for
};

// Decides when the next simulation step of an online match may run. Both games run the same steps
// with the same inputs; a player's input sampled before step s runs is applied at step s + D, D
// being the input delay, so that it reaches the other game before that game needs it. Steps 0 to
// D - 1 run with no action from either player. No clock inside: the game asks and feeds it.
//
// Each frame the game feeds every Input that arrived to addRemoteInput, then repeats: produce (and
// send) the local input whenever getLocalInputStepDue() names a step, run the step advance() gives
// until it gives none, and after a step for which isChecksumDue() holds, add and send its checksum.
//
// All memory is fixed: nothing the peer sends makes it grow.
class LockstepScheduler
{
public:
    static constexpr std::uint32_t ChecksumInterval = 60;
    // Remote inputs kept, for the steps not run yet and to tell a repeated input from a changed one.
    static constexpr std::uint32_t InputHistory = 64;
    // Checksums of one side kept while the other side's checksum of the same step is awaited.
    static constexpr std::uint32_t ChecksumHistory = 8;

    // inputDelay is clamped to 1..MaxInputDelay. localPlayer 0 is the host, whose input is player
    // one's; 1 is the guest, player two.
    LockstepScheduler(int inputDelay, int localPlayer);

    std::uint32_t getInputDelay() const { return m_inputDelay; }
    int getLocalPlayer() const { return m_localPlayer; }

    // The step that runs next; steps count from 0.
    std::uint32_t getNextStep() const { return m_nextStep; }

    // The step whose local input must be produced before the next step may run (the next step plus
    // the input delay), or nothing when it has been produced already.
    std::optional<std::uint32_t> getLocalInputStepDue() const;

    // False, and nothing changes, when step is not the due one or actions hold bits no action has.
    bool addLocalInput(std::uint32_t step, ActionMask actions);

    // The peer's inputs arrive over a reliable ordered channel: exactly one per step, in order,
    // from step D on.
    RemoteInputResult addRemoteInput(std::uint32_t step, ActionMask actions);
    // The checksum step the peer owes next.
    std::uint32_t getRemoteChecksumStepDue() const { return m_nextRemoteChecksumStep; }

    // Both players' inputs for the next step are known.
    bool canStep() const;

    // The inputs of the next step, which then counts as run; nothing when canStep() is false.
    std::optional<StepInputs> advance();

    // After the step just run, both games exchange a checksum of their simulation.
    static bool isChecksumDue(std::uint32_t stepJustRun) { return (stepJustRun + 1) % ChecksumInterval == 0; }

    // Checksums are given in step order, each side's own, for every step where isChecksumDue holds:
    // the local one after the step has run, the remote one as it arrives. Mismatch names the step
    // when both checksums of a step are known and differ, whichever came second.
    ChecksumResult addLocalChecksum(std::uint32_t step, std::uint64_t value);
    ChecksumResult addRemoteChecksum(std::uint32_t step, std::uint64_t value);

    // The match's end: each side gives the step after which its match had a result, with the
    // checksum of that state. Both must end after the same step with the same checksum: Agreed
    // then, Mismatch naming the earlier of the two steps otherwise, Waiting while one is unknown.
    // The local end is given right after its step ran, before anything else arrives; so a remote
    // end for a step this side has already run past is a Mismatch at once. Each is given once.
    ChecksumResult addLocalEnd(std::uint32_t step, std::uint64_t value);
    ChecksumResult addRemoteEnd(std::uint32_t step, std::uint64_t value);
    // After a step that did not end the match here: Mismatch when the peer's match ended at or
    // before it.
    ChecksumResult checkMatchGoesOn(std::uint32_t stepJustRun) const;
    bool hasLocalEnd() const { return m_localEnd.held; }
    bool hasRemoteEnd() const { return m_remoteEnd.held; }

private:
    struct HeldChecksum
    {
        bool held = false;
        std::uint32_t step = 0;
        std::uint64_t value = 0;
    };
    using ChecksumRing = std::array<HeldChecksum, ChecksumHistory>;

    static HeldChecksum& slotFor(ChecksumRing& ring, std::uint32_t step);
    static ChecksumResult compare(std::uint32_t step, std::uint64_t a, std::uint64_t b);
    ChecksumResult compareEnds() const;

    ActionMask localInputFor(std::uint32_t step) const;
    ActionMask remoteInputFor(std::uint32_t step) const;

    std::uint32_t m_inputDelay;
    int m_localPlayer;
    std::uint32_t m_nextStep = 0;
    // The first step whose input is not known yet, per side.
    std::uint32_t m_nextLocalInputStep;
    std::uint32_t m_nextRemoteInputStep;
    std::array<ActionMask, InputHistory> m_localInputs{};
    std::array<ActionMask, InputHistory> m_remoteInputs{};

    std::uint32_t m_nextLocalChecksumStep = ChecksumInterval - 1;
    std::uint32_t m_nextRemoteChecksumStep = ChecksumInterval - 1;
    ChecksumRing m_localChecksums{};
    ChecksumRing m_remoteChecksums{};
    HeldChecksum m_localEnd;
    HeldChecksum m_remoteEnd;
};

// The input delay for a connection of this round trip: the one-way time in steps, rounded up, plus
// one step of margin, within 1..MaxInputDelay.
std::uint8_t chooseInputDelay(std::chrono::milliseconds roundTrip);

} // namespace kestrel::net
