#include "app/Game.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main()
{
#if defined(__GLIBC__)
    // A page touched for the first time costs 11-15 us on these machines. Decoding a full-screen
    // picture (8 MB) and the graphics driver's per-frame buffers (a few MB) would otherwise take
    // fresh mappings each time, and every frame would give the top of the heap back and fault it in
    // again. Served from the heap and kept there, the pages are reused. Fixed values also keep glibc
    // from moving its thresholds as it goes, which made the heap creep across menu visits.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
    kestrel::Game game(1920, 1080, "Wobbleton");
    game.run();
    return 0;
}
