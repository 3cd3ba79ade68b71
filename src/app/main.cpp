#include "app/Game.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main()
{
#if defined(__GLIBC__)
    // Every visit to the menu decodes its full-screen pictures afresh (8 MB each). glibc raises its
    // mapping threshold after the first such block is freed and serves the next ones from the heap,
    // which then creeps by a picture every few visits; a fixed threshold keeps them in mappings of
    // their own that go back to the system.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
#endif
    kestrel::Game game(1920, 1080, "Wobbleton");
    game.run();
    return 0;
}
