#include "app/Game.h"
#include "app/Heap.h"
#include "app/KeyScript.h"
#include "core/Report.h"

#include <cstring>
#include <utility>

int main(int argc, char** argv)
{
    kestrel::prepareHeap();
    kestrel::Game game(1920, 1080, "Wobbleton");

    // "--keys FILE" replays a match from a key script; anything else is mentioned and ignored.
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc)
        {
            kestrel::KeyScript script;
            if (script.loadFromFile(argv[++i]))
                game.playKeyScript(std::move(script));
        }
        else
        {
            kestrel::Report::standardErrorLine("Ignoring unknown argument \"", argv[i],
                                               "\" (known: --keys FILE)");
        }
    }

    game.run();
    return 0;
}
