#include "app/Game.h"

int main()
{
    kestrel::Game game(1920, 1080, "Wobbleton");
    game.run();
    return 0;
}
