// A misbehaving visitor for end-to-end tests and benchmarks of a hosting game: it connects to
// 127.0.0.1:PORT, misbehaves as its kind says (see HostilePeer.h) until the host sends it away or the
// time is up, and prints what happened.

#include "support/HostilePeer.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace
{

const char* const Usage = "usage: hostile_peer --port PORT --kind KIND [--seconds S]\n"
                          "kinds: never_hello only_pings flood_pings inputs_far_ahead no_checksum "
                          "not_a_message forges_pongs mirror mirror_and_flood";

} // namespace

int main(int argc, char** argv)
{
    long port = 0;
    std::string kindName;
    double seconds = 30.0;
    // Flags are read in pairs. A later repeat of a flag overrides an earlier one, an unknown flag
    // skips its value, and a flag at the end with no value is ignored. A port given without digits
    // parses as 0 and is rejected below.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--port") == 0)
            port = std::strtol(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--kind") == 0)
            kindName = argv[i + 1];
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::strtod(argv[i + 1], nullptr);
    }
    const auto kind = kestrel::test::HostilePeer::kindFromName(kindName);
    // The seconds check is written as !(seconds > 0.0), so a NaN duration is rejected too. A bad
    // argument exits with 2, and a failed connect exits with 1.
    if (port < 1 || port > 65535 || !kind || !(seconds > 0.0))
    {
        std::cerr << Usage << std::endl;
        return 2;
    }

    kestrel::test::HostilePeer peer(*kind);
    if (!peer.connect(static_cast<std::uint16_t>(port)))
    {
        std::cerr << "hostile peer: no socket" << std::endl;
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double>(seconds);
    bool announced = false;
    // Serves about once per millisecond until the deadline passes or the host sends the peer away.
    // The connected line is printed only once, the first time a connection shows.
    while (std::chrono::steady_clock::now() < deadline && !peer.wasSentAway())
    {
        peer.serve();
        if (peer.isConnected() && !announced)
        {
            std::cout << "hostile peer: connected as " << kindName << std::endl;
            announced = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (peer.wasSentAway())
        std::cout << "hostile peer: sent away after " << elapsed << " s (reason " << peer.getCloseReason()
                  << ")";
    else
        std::cout << "hostile peer: still connected after " << elapsed << " s";
    // The same counts are printed in either outcome, and both outcomes exit with 0.
    std::cout << "; pings sent " << peer.getPingsSent() << ", pongs received " << peer.getPongsReceived()
              << ", inputs received " << peer.getInputsReceived() << std::endl;
    return 0;
}
