#include "app/Heap.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The "VmFlags" line of the mapping in /proc/self/smaps that holds the address; empty if none does.
[[maybe_unused]] std::string mappingFlags(const void* address)
{
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line))
    {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-')
        {
            inside = begin <= wanted && wanted < end;
        }
        else if (inside && line.rfind("VmFlags:", 0) == 0)
        {
            return line;
        }
    }
    return {};
}

} // namespace

TEST(Heap, AFullScreenPictureLandsOnTheHeapWhereTwoMegabytePagesAreAdvised)
{
#if !defined(KESTREL_GLIBC_HEAP)
    GTEST_SKIP() << "the heap is not glibc's here";
#else
    kestrel::prepareHeap();

    // What decoding a 1920 x 1080 picture allocates. Its first bytes may share a 2 MB stretch with
    // older blocks; its middle may not.
    std::vector<unsigned char> picture(1920u * 1080u * 4u);
    const std::string flags = mappingFlags(picture.data() + picture.size() / 2);

    ASSERT_FALSE(flags.empty());
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
#endif
}
