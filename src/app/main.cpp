#include "app/Game.h"
#include "app/Heap.h"

int main()
{
    kestrel::prepareHeap();
    kestrel::Game game(1920, 1080, "Wobbleton");
    game.run();
    return 0;
}
