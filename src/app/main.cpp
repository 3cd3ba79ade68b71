/*
 * Starts the game. It sets up the heap before anything allocates, builds the game, turns the
 * command line into requests on it, applies online time limits from the environment, then runs the
 * game loop until it returns. Options are read left to right, and each bad value is reported and
 * skipped so the game still starts.
 */
#include "app/Game.h"
#include "app/Heap.h"
#include "app/KeyScript.h"
#include "core/ComputerStrength.h"
#include "core/Report.h"
#include "net/Address.h"
#include "net/OnlineSession.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace
{

const char* const Usage = "known: --keys FILE, --host [PORT], --join ADDRESS[:PORT], --level FILE, "
                          "--computer easy|normal|hard";

} // namespace

int main(int argc, char** argv)
{
    // Runs before Game is built, so Game's own allocations already use the prepared heap.
    kestrel::prepareHeap();
    kestrel::Game game(1920, 1080, "Wobbleton");
    std::optional<kestrel::ComputerStrength> computer;
    bool online = false;

    // "--keys FILE" replays a match from a key script; "--host [PORT]" and "--join ADDRESS[:PORT]"
    // start online play at once; "--level FILE" plays a map of one's own, .tmj or .tmx; "--computer
    // STRENGTH" a match against the computer. Anything else is mentioned and ignored.
    for (int i = 1; i < argc; ++i)
    {
        // An option given without its value falls through to the unknown-argument branch below and
        // is reported there.
        if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc)
        {
            kestrel::KeyScript script;
            // A script that fails to load has already reported its error and is not played.
            if (script.loadFromFile(argv[++i]))
                game.playKeyScript(std::move(script));
        }
        else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc)
        {
            game.playLevel(argv[++i]);
        }
        else if (std::strcmp(argv[i], "--host") == 0)
        {
            kestrel::Game::OnlineRequest request;
            // A next word not starting with '-' is taken as the port. "--host --computer hard"
            // hosts without a port of its own and reads --computer next.
            if (i + 1 < argc && argv[i + 1][0] != '-')
            {
                const auto port = kestrel::net::parsePort(argv[++i]);
                if (!port)
                {
                    kestrel::Report::standardErrorLine("Not a port: \"", argv[i],
                                                       "\" (1 to 65535); not hosting");
                    continue;
                }
                request.port = *port;
            }
            game.requestOnline(request);
            online = true;
        }
        else if (std::strcmp(argv[i], "--join") == 0 && i + 1 < argc)
        {
            const auto address =
                kestrel::net::parseAddress(argv[++i], kestrel::net::OnlineSession::DefaultPort);
            if (!address)
            {
                kestrel::Report::standardErrorLine("Not an address: \"", argv[i],
                                                   "\" (ADDRESS or ADDRESS:PORT); not joining");
                continue;
            }
            game.requestOnline({false, address->host, address->port});
            online = true;
        }
        else if (std::strcmp(argv[i], "--computer") == 0 && i + 1 < argc)
        {
            const auto strength = kestrel::computerStrengthFromString(argv[++i]);
            if (!strength)
            {
                kestrel::Report::standardErrorLine("Not a strength: \"", argv[i],
                                                   "\" (easy, normal or hard); not playing the computer");
                continue;
            }
            computer = strength;
        }
        else
        {
            kestrel::Report::standardErrorLine("Ignoring unknown argument \"", argv[i], "\" (", Usage, ")");
        }
    }

    // Online play wins over --computer whatever their order, since the loop only records both.
    if (computer && online)
        kestrel::Report::standardErrorLine("Not playing the computer: a match online has two players");
    else if (computer)
        game.requestComputerMatch(*computer);
    // Tests make the online limits shorter; players never set these.
    kestrel::net::OnlineSession::Limits limits;
    for (const auto& [variable, limit] : {std::pair{"WOBBLETON_HELLO_LIMIT_MS", &limits.hello},
                                          std::pair{"WOBBLETON_STALL_LIMIT_MS", &limits.stall}})
    {
        // A value atol reads as 0 or less, text that is not a number included, keeps the default;
        // "1500" sets 1500 ms.
        if (const char* value = std::getenv(variable); value && std::atol(value) > 0)
            *limit = std::chrono::milliseconds(std::atol(value));
    }
    game.getOnlineSession().setLimits(limits);

    game.run();
    return 0;
}
