// A UDP relay for end-to-end tests of online play: it sits between a guest and a host on loopback,
// delays, jitters, loses or cuts datagrams (SIGUSR1 cuts at once), and prints what it did when it is
// stopped with SIGTERM or SIGINT.

#include "support/UdpRelay.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>

namespace
{

using kestrel::test::UdpRelay;

const char* const Usage = "usage: udp_relay --listen PORT --to PORT [--delay-ms N] [--jitter-ms N] "
                          "[--loss-percent P] [--seed S] [--cut-after-s T]";

struct Options
{
    std::optional<std::uint16_t> listenPort;
    std::optional<std::uint16_t> targetPort;
    long delayMs = 0;
    long jitterMs = 0;
    double lossPercent = 0.0;
    std::uint64_t seed = 1;
    std::optional<double> cutAfterSeconds;
};

bool parseWhole(const std::string& text, std::uint64_t maximum, std::uint64_t& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

bool parseReal(const std::string& text, double maximum, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(parsed) || parsed < 0.0 || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

bool parseArguments(int argc, char** argv, Options& options)
{
    const std::uint64_t anHourInMs = 3'600'000;
    for (int index = 1; index < argc; index += 2)
    {
        const std::string name = argv[index];
        if (index + 1 >= argc)
            return false;
        const std::string text = argv[index + 1];
        std::uint64_t whole = 0;
        double real = 0.0;
        if (name == "--listen" && parseWhole(text, 65535, whole))
            options.listenPort = static_cast<std::uint16_t>(whole);
        else if (name == "--to" && parseWhole(text, 65535, whole) && whole != 0)
            options.targetPort = static_cast<std::uint16_t>(whole);
        else if (name == "--delay-ms" && parseWhole(text, anHourInMs, whole))
            options.delayMs = static_cast<long>(whole);
        else if (name == "--jitter-ms" && parseWhole(text, anHourInMs, whole))
            options.jitterMs = static_cast<long>(whole);
        else if (name == "--loss-percent" && parseReal(text, 100.0, real))
            options.lossPercent = real;
        else if (name == "--seed" && parseWhole(text, UINT64_MAX, whole))
            options.seed = whole;
        else if (name == "--cut-after-s" && parseReal(text, 86400.0, real))
            options.cutAfterSeconds = real;
        else
            return false;
    }
    return options.listenPort && options.targetPort;
}

void printCounters(const char* name, const UdpRelay::Counters& counters)
{
    std::cout << "relay " << name << ": forwarded=" << counters.forwardedDatagrams
              << " forwarded_bytes=" << counters.forwardedBytes << " dropped=" << counters.droppedDatagrams
              << " dropped_bytes=" << counters.droppedBytes << " lost=" << counters.lostDatagrams
              << " cut=" << counters.cutDatagrams << " queue_full=" << counters.queueFullDatagrams
              << " queued=" << counters.queuedDatagrams << '\n';
}

// Waits for SIGTERM, SIGINT or SIGUSR1, at most `seconds` when given; the signal that came, or 0.
int waitForSignal(const sigset_t& signals, std::optional<double> seconds)
{
    timespec timeout{};
    if (seconds)
    {
        timeout.tv_sec = static_cast<time_t>(*seconds);
        timeout.tv_nsec = static_cast<long>((*seconds - std::floor(*seconds)) * 1e9);
    }
    while (true)
    {
        const int signal =
            seconds ? sigtimedwait(&signals, nullptr, &timeout) : sigwaitinfo(&signals, nullptr);
        if (signal > 0)
            return signal;
        if (errno == EAGAIN)
            return 0;
        // EINTR: another signal came; the wait goes on (a timed one starts over, which only
        // delays the cut).
    }
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseArguments(argc, argv, options))
    {
        std::cerr << Usage << std::endl;
        return 2;
    }

    // Blocked before the relay's thread starts, so that it inherits the mask and the signals wait
    // for the main thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // SIGUSR1 cuts the link now, as --cut-after-s would when it is due.
    sigaddset(&stopSignals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    UdpRelay relay(*options.listenPort, *options.targetPort, options.seed);
    if (!relay.isRunning())
    {
        std::cerr << "udp_relay: " << relay.getError() << std::endl;
        return 1;
    }
    relay.setDelay(std::chrono::milliseconds{options.delayMs});
    relay.setJitter(std::chrono::milliseconds{options.jitterMs});
    relay.setLossPercent(options.lossPercent);
    std::cout << "relay listening on " << relay.getListenPort() << std::endl;

    int signal = waitForSignal(stopSignals, options.cutAfterSeconds);
    if (signal == 0 || signal == SIGUSR1)
    {
        relay.cut();
        std::cout << "relay cut" << std::endl;
        do
            signal = waitForSignal(stopSignals, std::nullopt);
        while (signal == SIGUSR1);
    }

    relay.stop();
    printCounters("to target", relay.getCounters(UdpRelay::Direction::ToTarget));
    printCounters("to client", relay.getCounters(UdpRelay::Direction::ToClient));
    std::cout << std::flush;
    return 0;
}
