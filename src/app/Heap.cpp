#include "app/Heap.h"

#include <cstdint>
#include <cstdlib>

#if defined(KESTREL_GLIBC_HEAP)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kestrel
{
namespace
{

#if defined(KESTREL_GLIBC_HEAP)

constexpr std::size_t LargeBlockBytes = 32u * 1024u * 1024u;
constexpr std::uintptr_t HugePageBytes = 2u * 1024u * 1024u;

void adviseHugePages(std::uintptr_t begin, std::uintptr_t end)
{
    begin = (begin + HugePageBytes - 1) & ~(HugePageBytes - 1);
    end &= ~(HugePageBytes - 1);
    if (begin < end)
    {
        // Only advice: where the kernel has no 2 MB pages to give, the heap works as before.
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
}

#endif

} // namespace

void prepareHeap()
{
#if defined(KESTREL_GLIBC_HEAP)
    // Fixed values also keep glibc from moving its thresholds as it goes, which made the heap creep
    // across menu visits.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(LargeBlockBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(LargeBlockBytes));
    // The heap grows by the reserve at its first growth and keeps that much free at its top, so the
    // advice below covers every block the game allocates up to the reserve. Untouched, the reserve
    // is address space only.
    mallopt(M_TOP_PAD, static_cast<int>(HeapReserveBytes));

    // Larger than the heap's free top, so that the heap has to grow now.
    void* grow = std::malloc(mallinfo2().keepcost + 1024 * 1024);
    const auto begin = reinterpret_cast<std::uintptr_t>(grow);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // A heap that does not live at the program break (another allocator in front) is left alone.
    if (grow != nullptr && begin < end)
    {
        adviseHugePages(begin, end);
    }
    std::free(grow);
#endif
}

} // namespace kestrel
