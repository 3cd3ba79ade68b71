#include "app/Game.h"
#include "app/Heap.h"
#include "app/KeyScript.h"

#include <cstring>
#include <iostream>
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
            std::cerr << "Ignoring unknown argument \"" << argv[i] << "\" (known: --keys FILE)" << std::endl;
        }
    }

    game.run();
    return 0;
}
