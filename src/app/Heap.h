#pragma once

#include <cstddef>

// Defined where glibc's allocator serves the heap: not where AddressSanitizer brings its own (g++
// says so with __SANITIZE_ADDRESS__, clang with __has_feature).
#if defined(__GLIBC__)
#define KESTREL_GLIBC_HEAP 1
#endif
#if defined(__SANITIZE_ADDRESS__)
#undef KESTREL_GLIBC_HEAP
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#undef KESTREL_GLIBC_HEAP
#endif
#endif

namespace kestrel
{

// The address space prepareHeap sets aside for the heap at start.
constexpr std::size_t HeapReserveBytes = 256u * 1024u * 1024u;

// Sets the program's heap up for a game that decodes full-screen pictures and hands the graphics
// driver megabytes of buffers: large blocks are served from the heap, the heap never shrinks, and the
// heap's first HeapReserveBytes of address space may be backed by 2 MB pages. A page touched for the
// first time costs 11-30 us on these machines; with 2 MB pages, filling a fresh 8 MB picture takes 4
// faults instead of 2048. Call it first thing in main. Does nothing where the C library is not glibc
// or a sanitizer owns the heap.
void prepareHeap();

} // namespace kestrel
