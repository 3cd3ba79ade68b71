// What online play costs: two sessions in one process play steps in real time, sixty a second, over
// the loopback directly or through a relay that delays every packet by half the round trip. The
// counters are the bytes each side puts on the wire per second of play (link headers and
// acknowledgements included) and the input delay the host chose from the round trip it measured.
#include "net/OnlineSession.h"
#include "support/SessionPair.h"
#include "support/UdpRelay.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace
{

using kestrel::net::OnlineSession;
using Clock = OnlineSession::Clock;
using namespace std::chrono_literals;

constexpr auto StepTime = std::chrono::microseconds(16667);
// Twenty seconds of play: a third of a match, long enough for the checksums and pings to count.
constexpr std::uint32_t Steps = 1200;

// One side's step, as the match runs it: the input due goes out, the step runs when it can.
void step(OnlineSession& side, std::uint8_t actions, Clock::time_point now)
{
    kestrel::net::LockstepScheduler& scheduler = side.getScheduler();
    if (const auto due = scheduler.getLocalInputStepDue())
        side.sendLocalInput(*due, actions, now);
    if (!scheduler.canStep())
        return;
    const std::uint32_t ran = scheduler.getNextStep();
    scheduler.advance();
    side.stepped(now);
    if (scheduler.isChecksumDue(ran))
        side.sendChecksum(ran, 0xC0FFEE + ran);
}

void BM_OnlineMatch(benchmark::State& state)
{
    const auto roundTrip = std::chrono::milliseconds(state.range(0));
    const kestrel::net::GameIdentity game{"bench", 1, 0, "bench level", nullptr};
    for (auto _ : state)
    {
        const std::uint16_t hostPort = kestrel::test::freeUdpPort();
        std::unique_ptr<kestrel::test::UdpRelay> relay;
        std::uint16_t joinPort = hostPort;
        if (roundTrip.count() > 0)
        {
            relay = std::make_unique<kestrel::test::UdpRelay>(0, hostPort);
            relay->setDelay(roundTrip / 2);
            joinPort = relay->getListenPort();
        }

        OnlineSession host;
        OnlineSession guest;
        host.host(hostPort, game, 1, Clock::now());
        guest.join("127.0.0.1", joinPort, game, Clock::now());
        const auto deadline = Clock::now() + 10s;
        while ((host.getPhase() != OnlineSession::Phase::Playing ||
                guest.getPhase() != OnlineSession::Phase::Playing) &&
               Clock::now() < deadline)
        {
            host.update(Clock::now());
            guest.update(Clock::now());
            std::this_thread::sleep_for(1ms);
        }
        if (host.getPhase() != OnlineSession::Phase::Playing ||
            guest.getPhase() != OnlineSession::Phase::Playing)
        {
            state.SkipWithError("the two sessions did not start a match");
            return;
        }

        const std::uint64_t hostBefore = host.getBytesSent();
        const std::uint64_t guestBefore = guest.getBytesSent();
        const auto start = Clock::now();
        auto nextStep = start;
        while (host.getScheduler().getNextStep() < Steps || guest.getScheduler().getNextStep() < Steps)
        {
            const auto now = Clock::now();
            host.update(now);
            guest.update(now);
            if (now >= nextStep)
            {
                // A player pumps the swing half the time: the inputs change as in a match.
                const std::uint8_t actions = (host.getScheduler().getNextStep() / 30) % 2;
                step(host, actions, now);
                step(guest, static_cast<std::uint8_t>(actions ^ 1u), now);
                nextStep += StepTime;
            }
            std::this_thread::sleep_for(200us);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["host_bytes_per_s"] = static_cast<double>(host.getBytesSent() - hostBefore) / seconds;
        state.counters["guest_bytes_per_s"] =
            static_cast<double>(guest.getBytesSent() - guestBefore) / seconds;
        state.counters["input_delay_steps"] = host.getInputDelay();
        state.counters["input_delay_ms"] = host.getInputDelay() * 1000.0 / 60.0;
        host.leave();
        guest.leave();
    }
}

} // namespace

BENCHMARK(BM_OnlineMatch)
    ->ArgName("round_trip_ms")
    ->Arg(0)
    ->Arg(100)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
