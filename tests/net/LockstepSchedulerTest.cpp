/*
 * Tests LockstepScheduler, which runs two players' steps in lockstep. Each side produces its input
 * an input delay ahead of the step it belongs to, a step runs only once both inputs for it are
 * known, and the first delay steps run with no action. The scheduler judges each remote input and
 * each checksum, and compares the checksums the two games give every sixtieth step and at the
 * match end; the tests also check that a refusal changes nothing. runAsFarAsPossible and runSteps
 * drive one scheduler, and Session plays two against each other over a delayed channel. The last
 * tests check how chooseInputDelay turns a round trip into a delay.
 */
#include "net/LockstepScheduler.h"

#include "net/Message.h"
#include "support/TestName.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <variant>
#include <vector>

using namespace kestrel::net;
using namespace std::chrono_literals;

namespace kestrel::net
{

// Names for failure messages. A value outside the enum falls through the switch to "?".
const char* toText(RemoteInputResult result)
{
    switch (result)
    {
    case RemoteInputResult::Accepted:
        return "Accepted";
    case RemoteInputResult::Duplicate:
        return "Duplicate";
    case RemoteInputResult::OutOfStep:
        return "OutOfStep";
    case RemoteInputResult::ChecksumMissing:
        return "ChecksumMissing";
    }
    return "?";
}

// The same for checksum results, again with "?" for any value the switch does not name.
const char* toText(ChecksumStatus status)
{
    switch (status)
    {
    case ChecksumStatus::Waiting:
        return "Waiting";
    case ChecksumStatus::Agreed:
        return "Agreed";
    case ChecksumStatus::Mismatch:
        return "Mismatch";
    case ChecksumStatus::OutOfStep:
        return "OutOfStep";
    }
    return "?";
}

// Found by gtest next to the types, so that failures name the results.
void PrintTo(RemoteInputResult result, std::ostream* out)
{
    *out << toText(result);
}

void PrintTo(ChecksumStatus status, std::ostream* out)
{
    *out << toText(status);
}

} // namespace kestrel::net

namespace
{

using kestrel::test::toTestName;

// The local actions the helpers below produce for a step: every combination comes round.
std::uint8_t localActionsFor(std::uint32_t step)
{
    // Cycles through 0 to 3, so every combination of the two action bits appears; step 6 gives 2.
    return static_cast<std::uint8_t>(step % 4);
}

std::uint8_t remoteActionsFor(std::uint32_t step)
{
    // Changes every second step, unlike the local pattern, so swapped players would show: step 5
    // gives 2, step 6 gives 3.
    return static_cast<std::uint8_t>((step / 2) % 4);
}

// Produces the due local input, and steps while it can, until step count has run or it is stuck.
std::vector<StepInputs> runAsFarAsPossible(LockstepScheduler& scheduler, std::uint32_t count = 1000)
{
    // Each turn first produces the due local input, if any, then tries one step. It stops when a
    // step lacks the remote input or the next step reaches count, and returns the inputs of the
    // steps it ran.
    std::vector<StepInputs> ran;
    while (scheduler.getNextStep() < count)
    {
        if (const std::optional<std::uint32_t> due = scheduler.getLocalInputStepDue())
        {
            // EXPECT rather than ASSERT, since gtest's ASSERT macros can only return from a
            // function that returns void.
            EXPECT_TRUE(scheduler.addLocalInput(*due, localActionsFor(*due)));
        }
        const std::optional<StepInputs> inputs = scheduler.advance();
        if (!inputs)
            break;
        ran.push_back(*inputs);
    }
    return ran;
}

// Runs step 0 to count - 1 with the remote inputs fed just in time.
void runSteps(LockstepScheduler& scheduler, std::uint32_t count)
{
    // Each step's remote input is fed just before the step runs, and then exactly one step must
    // have run.
    while (scheduler.getNextStep() < count)
    {
        const std::uint32_t step = scheduler.getNextStep();
        // Steps below the delay run with no action, so no remote input is given for them.
        if (step >= scheduler.getInputDelay())
        {
            // Only an OutOfStep refusal stops the run here.
            ASSERT_NE(scheduler.addRemoteInput(step, remoteActionsFor(step)), RemoteInputResult::OutOfStep);
        }
        runAsFarAsPossible(scheduler, step + 1);
        // Fails if the step could not run, for example because its remote input was refused.
        ASSERT_EQ(scheduler.getNextStep(), step + 1);
    }
}

TEST(LockstepScheduler, RunsTheFirstDelayStepsWithNoActionBeforeAnyRemoteInput)
{
    // Delay 3, local player 0: with the next step at 0, the local input is due for step 3.
    LockstepScheduler scheduler(3, 0);
    EXPECT_EQ(scheduler.getNextStep(), 0u);
    EXPECT_EQ(scheduler.getLocalInputStepDue(), 3u);
    EXPECT_FALSE(scheduler.canStep()); // not before its own input for step 3 is out

    // The helper produces input 3 and runs step 0, then 4 and step 1, then 5 and step 2. It halts
    // at step 3, for which no remote input came.
    const std::vector<StepInputs> ran = runAsFarAsPossible(scheduler);
    ASSERT_EQ(ran.size(), 3u);
    for (const StepInputs& inputs : ran)
    {
        EXPECT_EQ(inputs.playerOne, 0);
        EXPECT_EQ(inputs.playerTwo, 0);
    }
    EXPECT_EQ(scheduler.getNextStep(), 3u);
    EXPECT_FALSE(scheduler.canStep());
    // A refused advance leaves the next step where it was.
    EXPECT_FALSE(scheduler.advance().has_value());
    EXPECT_EQ(scheduler.getNextStep(), 3u);
}

TEST(LockstepScheduler, LocalInputIsDueOnlyForTheStepDelayAheadOfTheNext)
{
    LockstepScheduler scheduler(2, 0);
    EXPECT_FALSE(scheduler.addLocalInput(3, 0));    // ahead of the due step
    EXPECT_FALSE(scheduler.addLocalInput(1, 0));    // a step of the empty start
    // Only the low two bits are actions.
    EXPECT_FALSE(scheduler.addLocalInput(2, 0x04)); // no such action
    EXPECT_TRUE(scheduler.addLocalInput(2, 1));
    // Nothing is due until the next step moves on.
    EXPECT_EQ(scheduler.getLocalInputStepDue(), std::nullopt);
    EXPECT_FALSE(scheduler.addLocalInput(2, 1)); // produced already
    ASSERT_TRUE(scheduler.advance().has_value());
    // After step 0 the due step moves to 1 + 2 = 3.
    EXPECT_EQ(scheduler.getLocalInputStepDue(), 3u);
}

struct SideCase
{
    std::string name;
    // The second constructor argument: which player the local input plays.
    int localPlayer;
    bool localIsPlayerOne;
};

void PrintTo(const SideCase& c, std::ostream* out)
{
    *out << c.name << " (local player " << c.localPlayer << ")";
}

class LockstepSides : public ::testing::TestWithParam<SideCase>
{
};

TEST_P(LockstepSides, LocalAndRemoteInputsGoToTheirPlayers)
{
    const SideCase& c = GetParam();
    LockstepScheduler scheduler(1, c.localPlayer);
    // With delay 1, local input 1 lets step 0 run empty. Step 1 then runs with local action 1 and
    // remote action 2, each in the local or remote player's place.
    ASSERT_TRUE(scheduler.addLocalInput(1, 1));
    ASSERT_TRUE(scheduler.advance().has_value());
    ASSERT_EQ(scheduler.addRemoteInput(1, 2), RemoteInputResult::Accepted);
    ASSERT_TRUE(scheduler.addLocalInput(2, 0));
    const std::optional<StepInputs> inputs = scheduler.advance();
    ASSERT_TRUE(inputs.has_value());
    EXPECT_EQ(inputs->playerOne, c.localIsPlayerOne ? 1 : 2);
    EXPECT_EQ(inputs->playerTwo, c.localIsPlayerOne ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, LockstepSides,
                         ::testing::Values(SideCase{"host is player one", 0, true},
                                           SideCase{"guest is player two", 1, false}),
                         [](const ::testing::TestParamInfo<SideCase>& info)
                         { return toTestName(info.param.name); });

TEST(LockstepScheduler, WaitsForALateRemoteInputThenSteps)
{
    LockstepScheduler scheduler(2, 0);
    // Runs steps 0 and 1 and produces local inputs 2, 3 and 4.
    EXPECT_EQ(runAsFarAsPossible(scheduler).size(), 2u);
    EXPECT_FALSE(scheduler.canStep());
    EXPECT_EQ(scheduler.getLocalInputStepDue(),
              std::nullopt); // its own input is out: only the peer's is missing

    ASSERT_EQ(scheduler.addRemoteInput(2, 1), RemoteInputResult::Accepted);
    ASSERT_TRUE(scheduler.canStep());
    const std::optional<StepInputs> inputs = scheduler.advance();
    ASSERT_TRUE(inputs.has_value());
    EXPECT_EQ(inputs->playerOne, localActionsFor(2));
    EXPECT_EQ(inputs->playerTwo, 1);
    EXPECT_FALSE(scheduler.canStep()); // its own input for step 5 is due first
}

TEST(LockstepScheduler, StopsExactlyAfterTheLastInputOfAPeerThatFellSilent)
{
    // Delay 2, with the local game as player two. Remote inputs 2 to 10 come one at a time, each
    // followed by as many steps as will run, so step 10 runs last and step 11 waits.
    LockstepScheduler scheduler(2, 1);
    for (std::uint32_t step = 2; step <= 10; ++step)
    {
        ASSERT_EQ(scheduler.addRemoteInput(step, remoteActionsFor(step)), RemoteInputResult::Accepted);
        runAsFarAsPossible(scheduler);
    }
    const std::vector<StepInputs> more = runAsFarAsPossible(scheduler);
    EXPECT_TRUE(more.empty());
    EXPECT_EQ(scheduler.getNextStep(), 11u);
    EXPECT_FALSE(scheduler.canStep());
}

struct RemoteInputCase
{
    std::string name;
    std::uint32_t step;
    std::uint8_t actions;
    RemoteInputResult expected;
};

void PrintTo(const RemoteInputCase& c, std::ostream* out)
{
    *out << c.name << ": step " << c.step << " actions " << int{c.actions} << " is " << toText(c.expected);
}

// The peer's inputs of steps 2 and 3 are known (actions 1 and 2); the input delay is 2 and the local
// input of step 2 is out, so the peer can have produced inputs up to step 5.
const RemoteInputCase RemoteInputCases[] = {
    {"the next step", 4, 1, RemoteInputResult::Accepted},
    {"a gap", 5, 0, RemoteInputResult::OutOfStep},
    {"far beyond", 0xFFFFFFFF, 0, RemoteInputResult::OutOfStep},
    {"the last again", 3, 2, RemoteInputResult::Duplicate},
    {"the first again", 2, 1, RemoteInputResult::Duplicate},
    {"the last again with other actions", 3, AllActions, RemoteInputResult::OutOfStep},
    {"the first again with no action", 2, 0, RemoteInputResult::OutOfStep},
    {"the last step of the empty start", 1, 0, RemoteInputResult::OutOfStep},
    {"step zero", 0, 0, RemoteInputResult::OutOfStep},
    {"an action bit no action has", 4, 0x04, RemoteInputResult::OutOfStep},
    {"every bit", 4, 0xFF, RemoteInputResult::OutOfStep},
};

class LockstepRemoteInput : public ::testing::TestWithParam<RemoteInputCase>
{
};

TEST_P(LockstepRemoteInput, IsJudgedAndARefusalChangesNothing)
{
    // Local input 2 and remote inputs 2 and 3 are given first, then the case's offer is judged.
    // Remote inputs must follow on without a gap, and a repeat is a Duplicate only with the same
    // actions. Anything before the first remote step, beyond the peer's reach or with unknown
    // action bits is OutOfStep.
    const RemoteInputCase& c = GetParam();
    LockstepScheduler scheduler(2, 0);
    ASSERT_TRUE(scheduler.addLocalInput(2, 0));
    ASSERT_EQ(scheduler.addRemoteInput(2, 1), RemoteInputResult::Accepted);
    ASSERT_EQ(scheduler.addRemoteInput(3, 2), RemoteInputResult::Accepted);

    EXPECT_EQ(scheduler.addRemoteInput(c.step, c.actions), c.expected);
    if (c.expected != RemoteInputResult::Accepted)
    {
        // The next step is still accepted after a refusal, so the refused offer moved nothing on.
        EXPECT_EQ(scheduler.addRemoteInput(4, 0), RemoteInputResult::Accepted);
    }

    // Whatever was offered, steps 2 and 3 run with the inputs first given.
    const std::vector<StepInputs> ran = runAsFarAsPossible(scheduler, 4);
    // Steps 0 to 3 ran, the last two with the peer's first inputs.
    ASSERT_EQ(ran.size(), 4u);
    EXPECT_EQ(ran[2].playerTwo, 1);
    EXPECT_EQ(ran[3].playerTwo, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, LockstepRemoteInput, ::testing::ValuesIn(RemoteInputCases),
                         [](const ::testing::TestParamInfo<RemoteInputCase>& info)
                         { return toTestName(info.param.name); });

TEST(LockstepScheduler, RefusesRemoteInputsBeyondWhatThePeerCanHaveProduced)
{
    LockstepScheduler scheduler(3, 0);
    ASSERT_TRUE(scheduler.addLocalInput(3, 0));
    // The peer can run steps 0 to 3 and produce its inputs up to 3 + 1 + 3.
    for (std::uint32_t step = 3; step <= 7; ++step)
        ASSERT_EQ(scheduler.addRemoteInput(step, 0), RemoteInputResult::Accepted) << step;
    // Step 8 would need the peer to have run step 4, which needs our input of step 4, and that is
    // not out yet.
    EXPECT_EQ(scheduler.addRemoteInput(8, 0), RemoteInputResult::OutOfStep);

    // Our next input lets the peer one step further.
    ASSERT_TRUE(scheduler.advance().has_value());
    ASSERT_TRUE(scheduler.addLocalInput(4, 0));
    // Now 8 is within reach and 9 still is not.
    EXPECT_EQ(scheduler.addRemoteInput(8, 0), RemoteInputResult::Accepted);
    EXPECT_EQ(scheduler.addRemoteInput(9, 0), RemoteInputResult::OutOfStep);
}

TEST(LockstepScheduler, APeerRunningAsFarAheadAsItCanIsNeverRefused)
{
    // The other side of the bound above: for each delay up to MaxInputDelay, a peer that runs as
    // far ahead as it can must never be refused.
    for (int delay = 1; delay <= MaxInputDelay; ++delay)
    {
        LockstepScheduler slow(delay, 0);
        LockstepScheduler fast(delay, 1);
        std::vector<std::uint32_t> fastInputs;
        for (int round = 0; round < 5; ++round)
        {
            // The slow side produces its input and the fast one gets it at once, runs as far as it
            // can and produces every input it may; the slow side hears of them only now.
            const std::optional<std::uint32_t> due = slow.getLocalInputStepDue();
            ASSERT_TRUE(due.has_value());
            ASSERT_TRUE(slow.addLocalInput(*due, 0));
            // The fast side receives each slow input at once.
            ASSERT_EQ(fast.addRemoteInput(*due, 0), RemoteInputResult::Accepted);
            for (;;)
            {
                if (const std::optional<std::uint32_t> fastDue = fast.getLocalInputStepDue())
                {
                    ASSERT_TRUE(fast.addLocalInput(*fastDue, 0));
                    fastInputs.push_back(*fastDue);
                }
                // advance returns no value once the next step lacks the slow side's input.
                if (!fast.advance())
                    break;
            }
            // Delay 2, first round: the slow side's input 2 reaches the fast side. That side
            // produces 2, 3 and 4 while running steps 0, 1 and 2, then waits at 3.
            EXPECT_EQ(fast.getNextStep(), *due + 1);
            for (std::uint32_t step : fastInputs)
            {
                // Fed only after the fast side has run, so the slow side judges inputs from the
                // furthest point the fast side could reach.
                ASSERT_EQ(slow.addRemoteInput(step, 0), RemoteInputResult::Accepted)
                    << "delay " << delay << " step " << step << " slow side at " << slow.getNextStep();
            }
            fastInputs.clear();
            // The slow side runs one step a round, which moves its due step and the fast side's
            // reach on by one.
            ASSERT_TRUE(slow.advance().has_value());
        }
    }
}

// Two games, each sending its inputs and checksums to the other over an ordered channel that
// delivers late and in bursts, each stepping whenever it can.
struct Session
{
    // One game: its scheduler, the messages queued to the peer in send order, the inputs of each
    // step it ran, the actions it produced indexed by step, and a running hash of every step's
    // inputs.
    struct Side
    {
        LockstepScheduler scheduler;
        std::deque<std::variant<Input, Checksum>> toPeer;
        std::vector<StepInputs> ran;
        std::vector<std::uint8_t> produced;
        std::uint64_t digest = 14695981039346656037u;
    };

    // The host is player one (0) and the guest player two (1), both with the same delay. The seed
    // makes each case repeat exactly.
    Session(int delay, unsigned seed)
        : sides{Side{LockstepScheduler(delay, 0), {}, {}, {}}, Side{LockstepScheduler(delay, 1), {}, {}, {}}}
        , random(seed)
    {
    }

    // A tick first delivers this side's queue to the peer, each message with the given chance. It
    // then runs up to three steps, producing each due input before stepping.
    void tick(int index, double deliveryChance)
    {
        Side& side = sides[index];
        Side& peer = sides[1 - index];
        std::bernoulli_distribution deliver(deliveryChance);
        // Delivery stops at the first failed draw, so a message never overtakes an earlier one,
        // and a later tick may deliver several at once.
        while (!side.toPeer.empty() && deliver(random))
        {
            if (const Input* input = std::get_if<Input>(&side.toPeer.front()))
            {
                // With ordered delivery every input must follow on, so anything but Accepted
                // fails.
                EXPECT_EQ(peer.scheduler.addRemoteInput(input->step, input->actions),
                          RemoteInputResult::Accepted)
                    << "step " << input->step;
            }
            else
            {
                const Checksum& checksum = std::get<Checksum>(side.toPeer.front());
                const ChecksumResult result = peer.scheduler.addRemoteChecksum(checksum.step, checksum.value);
                EXPECT_TRUE(result.status == ChecksumStatus::Waiting ||
                            result.status == ChecksumStatus::Agreed)
                    << toText(result.status) << " at step " << checksum.step;
                // Only the second checksum of a step can agree, so each checksum step counts once
                // per side.
                agreed += result.status == ChecksumStatus::Agreed;
            }
            side.toPeer.pop_front();
        }
        std::uniform_int_distribution<int> stepBudget(0, 3);
        // A budget of 0 skips producing and stepping altogether for this tick.
        for (int budget = stepBudget(random); budget > 0;)
        {
            if (const std::optional<std::uint32_t> due = side.scheduler.getLocalInputStepDue())
            {
                const auto actions =
                    static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 3)(random));
                ASSERT_TRUE(side.scheduler.addLocalInput(*due, actions));
                // Due steps rise one at a time, so resizing to step + 1 appends one entry.
                side.produced.resize(*due + 1);
                side.produced[*due] = actions;
                side.toPeer.push_back(Input{*due, actions});
            }
            const std::optional<StepInputs> inputs = side.scheduler.advance();
            if (!inputs)
                break;
            --budget;
            side.ran.push_back(*inputs);
            // Both actions lie in 0 to 3, so playerOne * 4 + playerTwo gives each pair a distinct
            // value from 0 to 15: actions 2 and 3 give 11.
            side.digest = (side.digest ^ (inputs->playerOne * 4u + inputs->playerTwo)) * 1099511628211u;
            // The step just run.
            const std::uint32_t step = side.scheduler.getNextStep() - 1;
            if (LockstepScheduler::isChecksumDue(step))
            {
                // The checksum is registered right after its step and queued behind the inputs
                // already sent, in the order the peer will receive them.
                const ChecksumResult result = side.scheduler.addLocalChecksum(step, side.digest);
                EXPECT_TRUE(result.status == ChecksumStatus::Waiting ||
                            result.status == ChecksumStatus::Agreed)
                    << toText(result.status) << " at step " << step;
                agreed += result.status == ChecksumStatus::Agreed;
                side.toPeer.push_back(Checksum{step, side.digest});
            }
        }
    }

    Side sides[2];
    std::mt19937 random;
    int agreed = 0;
};

struct SessionCase
{
    int delay;
    unsigned seed;
    double hostDelivery;
    double guestDelivery;
};

void PrintTo(const SessionCase& c, std::ostream* out)
{
    *out << "delay " << c.delay << ", seed " << c.seed << ", delivery chances " << c.hostDelivery << " and "
         << c.guestDelivery;
}

class LockstepSession : public ::testing::TestWithParam<SessionCase>
{
};

TEST_P(LockstepSession, BothGamesRunTheSameInputsWhateverTheDelivery)
{
    const SessionCase& c = GetParam();
    constexpr std::uint32_t Steps = 400;
    // Both games run until each has 400 steps, for at most 100000 ticks each. Then every step must
    // hold the producing side's actions, or nothing in the first delay steps, and be the same on
    // both sides.
    Session session(c.delay, c.seed);
    for (int tick = 0;
         tick < 100000 && (session.sides[0].ran.size() < Steps || session.sides[1].ran.size() < Steps);
         ++tick)
    {
        session.tick(0, c.hostDelivery);
        session.tick(1, c.guestDelivery);
        // A failure inside tick ends the run instead of repeating through the remaining ticks.
        if (HasFailure())
            return;
    }
    const auto& host = session.sides[0];
    const auto& guest = session.sides[1];
    ASSERT_GE(host.ran.size(), Steps);
    ASSERT_GE(guest.ran.size(), Steps);
    for (std::uint32_t step = 0; step < Steps; ++step)
    {
        // Steps before the delay carry no action on either side.
        const bool early = step < static_cast<std::uint32_t>(c.delay);
        ASSERT_EQ(host.ran[step].playerOne, early ? 0 : host.produced[step]) << "step " << step;
        ASSERT_EQ(host.ran[step].playerTwo, early ? 0 : guest.produced[step]) << "step " << step;
        ASSERT_EQ(guest.ran[step].playerOne, host.ran[step].playerOne) << "step " << step;
        ASSERT_EQ(guest.ran[step].playerTwo, host.ran[step].playerTwo) << "step " << step;
    }
    EXPECT_GE(session.agreed, 12); // the checksums of steps 59 to 359, each on both sides
}

// Delivery chances range from always to once in fifty, often with one side fast and the other
// slow. Each test name joins delay and seed, and the seed differs in every case.
INSTANTIATE_TEST_SUITE_P(Deliveries, LockstepSession,
                         ::testing::Values(SessionCase{1, 1, 1.0, 1.0}, SessionCase{1, 2, 0.5, 0.5},
                                           SessionCase{2, 3, 0.9, 0.1}, SessionCase{3, 4, 0.3, 0.7},
                                           SessionCase{5, 5, 0.05, 0.95}, SessionCase{10, 6, 0.5, 0.2},
                                           SessionCase{10, 7, 1.0, 0.02}),
                         [](const ::testing::TestParamInfo<SessionCase>& info) {
                             return "Delay" + std::to_string(info.param.delay) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

struct ChecksumOrderCase
{
    std::string name;
    bool localFirst;
    std::uint64_t local;
    std::uint64_t remote;
    // The status of whichever checksum of step 59 comes second.
    ChecksumStatus second;
};

void PrintTo(const ChecksumOrderCase& c, std::ostream* out)
{
    *out << c.name << ": local " << c.local << (c.localFirst ? " before" : " after") << " remote " << c.remote
         << " gives " << toText(c.second);
}

class LockstepChecksumOrder : public ::testing::TestWithParam<ChecksumOrderCase>
{
};

TEST_P(LockstepChecksumOrder, TheSecondOfAStepComparesWithTheFirst)
{
    const ChecksumOrderCase& c = GetParam();
    LockstepScheduler scheduler(2, 0);
    // This runs steps 0 to 58 with delay 2, so our inputs are out to step 60 and the peer may
    // already have run step 59.
    runSteps(scheduler, 59);
    if (c.localFirst)
    {
        runSteps(scheduler, 60);
        EXPECT_EQ(scheduler.addLocalChecksum(59, c.local).status, ChecksumStatus::Waiting);
        const ChecksumResult result = scheduler.addRemoteChecksum(59, c.remote);
        EXPECT_EQ(result.status, c.second);
        // The result names the step that was compared.
        EXPECT_EQ(result.step, 59u);
    }
    else
    {
        // The peer ran step 59 first: it had our input for it.
        EXPECT_EQ(scheduler.addRemoteChecksum(59, c.remote).status, ChecksumStatus::Waiting);
        runSteps(scheduler, 60);
        const ChecksumResult result = scheduler.addLocalChecksum(59, c.local);
        EXPECT_EQ(result.status, c.second);
        EXPECT_EQ(result.step, 59u);
    }
    // The next interval starts afresh.
    runSteps(scheduler, 120);
    // Step 119 is compared only with its own values, whatever step 59 gave.
    EXPECT_EQ(scheduler.addLocalChecksum(119, 7).status, ChecksumStatus::Waiting);
    EXPECT_EQ(scheduler.addRemoteChecksum(119, 7).status, ChecksumStatus::Agreed);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, LockstepChecksumOrder,
    ::testing::Values(ChecksumOrderCase{"local first, same", true, 42, 42, ChecksumStatus::Agreed},
                      ChecksumOrderCase{"local first, differing", true, 42, 43, ChecksumStatus::Mismatch},
                      ChecksumOrderCase{"remote first, same", false, 0, 0, ChecksumStatus::Agreed},
                      ChecksumOrderCase{"remote first, differing", false, std::uint64_t{1} << 63, 0,
                                        ChecksumStatus::Mismatch}),
    [](const ::testing::TestParamInfo<ChecksumOrderCase>& info) { return toTestName(info.param.name); });

struct ChecksumFaultCase
{
    std::string name;
    bool remote;
    std::uint32_t step;
    // Steps run before the offer; 90 covers step 59 and leaves step 119 unrun.
    std::uint32_t stepsRun = 90;
};

void PrintTo(const ChecksumFaultCase& c, std::ostream* out)
{
    *out << c.name << ": " << (c.remote ? "remote" : "local") << " checksum of step " << c.step << " after "
         << c.stepsRun << " steps";
}

// No checksum is known yet; the input delay is 2, so our input is out up to the last step run plus 2.
const ChecksumFaultCase ChecksumFaultCases[] = {
    {"remote at no checksum step", true, 58},
    {"remote skipping the first", true, 119},
    {"remote of a step not run anywhere yet", true, 179},
    {"remote beyond any step", true, 0xFFFFFFFF},
    {"remote of a step whose local input is not out", true, 59, 57},
    {"local at no checksum step", false, 60},
    {"local skipping the first", false, 119},
    {"local of a step not run yet", false, 179},
    {"local of the next step", false, 59, 59},
};

class LockstepChecksumFault : public ::testing::TestWithParam<ChecksumFaultCase>
{
};

// Each offer lies outside what either side could have produced. It may be at a step that is not a
// checksum step, or skip the first unfinished interval. It may be a step not yet run here or by
// the peer, or one whose local input is not out. For that last case: after 57 steps our inputs
// reach step 58, so the peer cannot have run 59.
TEST_P(LockstepChecksumFault, IsRefusedAndChangesNothing)
{
    const ChecksumFaultCase& c = GetParam();
    LockstepScheduler scheduler(2, 0);
    runSteps(scheduler, c.stepsRun);
    const ChecksumResult refused =
        c.remote ? scheduler.addRemoteChecksum(c.step, 1) : scheduler.addLocalChecksum(c.step, 1);
    EXPECT_EQ(refused.status, ChecksumStatus::OutOfStep);
    // The refusal reports the step that was offered.
    EXPECT_EQ(refused.step, c.step);
    runSteps(scheduler, 90);
    // The regular pair at step 59 still goes through, so the refusal left no record.
    EXPECT_EQ(scheduler.addLocalChecksum(59, 5).status, ChecksumStatus::Waiting);
    EXPECT_EQ(scheduler.addRemoteChecksum(59, 5).status, ChecksumStatus::Agreed);
}

INSTANTIATE_TEST_SUITE_P(Faults, LockstepChecksumFault, ::testing::ValuesIn(ChecksumFaultCases),
                         [](const ::testing::TestParamInfo<ChecksumFaultCase>& info)
                         { return toTestName(info.param.name); });

TEST(LockstepScheduler, RefusesEachChecksumGivenTwice)
{
    // A second checksum from the same side for a step is OutOfStep, whether or not the step was
    // compared yet. The local 4 is compared with the first remote 3.
    LockstepScheduler scheduler(2, 0);
    runSteps(scheduler, 60);
    EXPECT_EQ(scheduler.addRemoteChecksum(59, 3).status, ChecksumStatus::Waiting);
    EXPECT_EQ(scheduler.addRemoteChecksum(59, 3).status, ChecksumStatus::OutOfStep);
    EXPECT_EQ(scheduler.addLocalChecksum(59, 4).status, ChecksumStatus::Mismatch);
    EXPECT_EQ(scheduler.addLocalChecksum(59, 3).status, ChecksumStatus::OutOfStep);
}

struct HeldBackCase
{
    std::string name;
    bool remoteFirst; // which side's checksums keep coming while the other's are held back
    std::uint32_t intervals;
    // The status of the held-back side's first checksum, at step 59.
    ChecksumStatus late;
};

void PrintTo(const HeldBackCase& c, std::ostream* out)
{
    *out << c.name << ": " << c.intervals << " " << (c.remoteFirst ? "remote" : "local")
         << " checksums before the first of the other side, which is " << toText(c.late);
}

class LockstepChecksumHeldBack : public ::testing::TestWithParam<HeldBackCase>
{
};

TEST_P(LockstepChecksumHeldBack, IsComparedWhileTheOtherSideIsKept)
{
    const HeldBackCase& c = GetParam();
    // Delay 1. Each checksum is given its own step as value, so the late one of step 59, with
    // value 59, agrees if it is still kept.
    LockstepScheduler scheduler(1, 0);
    for (std::uint32_t interval = 0; interval < c.intervals; ++interval)
    {
        // With sixty-step intervals, interval 1 is step 119.
        const std::uint32_t step = 59 + interval * LockstepScheduler::ChecksumInterval;
        runSteps(scheduler, step + 1);
        const ChecksumResult first =
            c.remoteFirst ? scheduler.addRemoteChecksum(step, step) : scheduler.addLocalChecksum(step, step);
        ASSERT_EQ(first.status, ChecksumStatus::Waiting) << step;
    }
    const ChecksumResult late =
        c.remoteFirst ? scheduler.addLocalChecksum(59, 59) : scheduler.addRemoteChecksum(59, 59);
    EXPECT_EQ(late.status, c.late);
}

// Two local checksums may wait for the peer's, and as many remote ones as ChecksumHistory keeps.
// One remote checksum more and the late one of step 59 is refused.
INSTANTIATE_TEST_SUITE_P(
    Sides, LockstepChecksumHeldBack,
    ::testing::Values(HeldBackCase{"peer late by two intervals", false, 2, ChecksumStatus::Agreed},
                      HeldBackCase{"game late by as many as are kept", true,
                                   LockstepScheduler::ChecksumHistory, ChecksumStatus::Agreed},
                      HeldBackCase{"game later than that", true, LockstepScheduler::ChecksumHistory + 1,
                                   ChecksumStatus::OutOfStep}),
    [](const ::testing::TestParamInfo<HeldBackCase>& info) { return toTestName(info.param.name); });

TEST(LockstepScheduler, RefusesTheInputsOfAPeerThatOwesAChecksumForTwoIntervals)
{
    LockstepScheduler scheduler(2, 0);
    // The peer's input of step 181 comes after it ran step 178: two intervals past step 59.
    runSteps(scheduler, 182);
    // Input 182 would come after the peer's step 179, which is 59 plus two intervals, so it is
    // refused while step 59's checksum is owed.
    EXPECT_EQ(scheduler.addRemoteInput(182, 0), RemoteInputResult::ChecksumMissing);
    EXPECT_EQ(scheduler.getRemoteChecksumStepDue(), 59u);
    // The refused input leaves step 182 unable to run.
    EXPECT_FALSE(scheduler.canStep());

    EXPECT_EQ(scheduler.addRemoteChecksum(59, 1).status, ChecksumStatus::Waiting);
    // Once step 59's checksum arrives, the same input is accepted.
    EXPECT_EQ(scheduler.addRemoteInput(182, 0), RemoteInputResult::Accepted);
}

struct EndCase
{
    std::string name;
    std::uint32_t remoteStep;
    std::uint64_t remoteValue;
    ChecksumStatus expected;
    // The step the result names.
    std::uint32_t expectedStep;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name << ": the peer ended after step " << c.remoteStep << " with " << c.remoteValue << ", "
         << toText(c.expected) << " at step " << c.expectedStep;
}

// This side's match ends after step 100 with checksum 7.
constexpr std::uint32_t LocalEndStep = 100;
constexpr std::uint64_t LocalEndValue = 7;

const EndCase EndCases[] = {
    {"same step same state", 100, 7, ChecksumStatus::Agreed, 100},
    {"same step other state", 100, 8, ChecksumStatus::Mismatch, 100},
    {"the peer a step earlier", 99, 7, ChecksumStatus::Mismatch, 99},
    {"the peer a step later", 101, 7, ChecksumStatus::Mismatch, 100},
};

class LockstepMatchEnd : public ::testing::TestWithParam<EndCase>
{
};

TEST_P(LockstepMatchEnd, IsJudgedWhenThisSideEndsFirst)
{
    // Runs through step 100, ends locally at 100, then judges the peer's end. The same step and
    // value agree. Anything else is a Mismatch named at the earlier of the two steps: 99 for a
    // peer ending at 99, and 100 for one ending at 101.
    const EndCase& c = GetParam();
    LockstepScheduler scheduler(1, 0);
    runSteps(scheduler, LocalEndStep + 1);
    EXPECT_EQ(scheduler.addLocalEnd(LocalEndStep, LocalEndValue).status, ChecksumStatus::Waiting);
    const ChecksumResult result = scheduler.addRemoteEnd(c.remoteStep, c.remoteValue);
    EXPECT_EQ(result.status, c.expected);
    EXPECT_EQ(result.step, c.expectedStep);
}

TEST_P(LockstepMatchEnd, IsJudgedWhenThePeerEndsFirst)
{
    const EndCase& c = GetParam();
    LockstepScheduler scheduler(1, 0);
    // Only steps 0 to 98 run before the peer's end arrives, so every end case is still ahead of
    // this side.
    runSteps(scheduler, 99);
    ASSERT_EQ(scheduler.addRemoteEnd(c.remoteStep, c.remoteValue).status, ChecksumStatus::Waiting);
    // Starts at Waiting so that the loop runs at least once.
    ChecksumResult result{ChecksumStatus::Waiting, 0};
    // Each turn runs one step and asks whether the match may go on past it, ending locally at step
    // 100. For a peer that ended at 99, the check after step 99 already gives the Mismatch.
    for (std::uint32_t step = 99; step <= LocalEndStep && result.status == ChecksumStatus::Waiting; ++step)
    {
        runSteps(scheduler, step + 1);
        result = step == LocalEndStep ? scheduler.addLocalEnd(step, LocalEndValue)
                                      : scheduler.checkMatchGoesOn(step);
    }
    EXPECT_EQ(result.status, c.expected);
    EXPECT_EQ(result.step, c.expectedStep);
}

INSTANTIATE_TEST_SUITE_P(Ends, LockstepMatchEnd, ::testing::ValuesIn(EndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info)
                         { return toTestName(info.param.name); });

TEST(LockstepScheduler, APeerEndingAtAStepThisSideRanPastIsAMismatchAtOnce)
{
    LockstepScheduler scheduler(1, 0);
    runSteps(scheduler, 101);
    // This side already ran past step 99, to step 100, so there is nothing left to wait for.
    const ChecksumResult result = scheduler.addRemoteEnd(99, 7);
    EXPECT_EQ(result.status, ChecksumStatus::Mismatch);
    EXPECT_EQ(result.step, 99u);
}

TEST(LockstepScheduler, ChecksumIsDueAfterEverySixtiethStep)
{
    // True for the last step of each sixty, 59 and 119, and false for the steps beside them.
    EXPECT_FALSE(LockstepScheduler::isChecksumDue(0));
    EXPECT_FALSE(LockstepScheduler::isChecksumDue(58));
    EXPECT_TRUE(LockstepScheduler::isChecksumDue(59));
    EXPECT_FALSE(LockstepScheduler::isChecksumDue(60));
    EXPECT_TRUE(LockstepScheduler::isChecksumDue(119));
}

struct DelayCase
{
    std::string name;
    std::chrono::milliseconds roundTrip;
    int delay;
};

void PrintTo(const DelayCase& c, std::ostream* out)
{
    *out << c.name << ": " << c.roundTrip.count() << " ms round trip gives " << c.delay << " steps";
}

class InputDelayChoice : public ::testing::TestWithParam<DelayCase>
{
};

TEST_P(InputDelayChoice, IsTheOneWayTimeInStepsPlusOne)
{
    // The delay is the one-way time, half the round trip, rounded up to whole steps, plus one, and
    // capped at 10 in these cases. For example, 100 ms gives 50 ms, which is 3 steps, so 4.
    // Likewise 266 ms gives 133 ms, just under 8 steps, so 9, and no or negative time gives 1.
    EXPECT_EQ(int{chooseInputDelay(GetParam().roundTrip)}, GetParam().delay);
}

// One step is 16 2/3 ms, so a one-way time of one step is a round trip of 33 1/3 ms.
INSTANTIATE_TEST_SUITE_P(
    RoundTrips, InputDelayChoice,
    ::testing::Values(DelayCase{"none", 0ms, 1}, DelayCase{"negative", -40ms, 1},
                      DelayCase{"one millisecond", 1ms, 2}, DelayCase{"just under one step", 33ms, 2},
                      DelayCase{"just over one step", 34ms, 3}, DelayCase{"a tenth of a second", 100ms, 4},
                      DelayCase{"just under eight steps", 266ms, 9},
                      DelayCase{"just over eight steps", 267ms, 10}, DelayCase{"one second", 1s, 10},
                      DelayCase{"an hour", 1h, 10}),
    [](const ::testing::TestParamInfo<DelayCase>& info) { return toTestName(info.param.name); });

} // namespace
