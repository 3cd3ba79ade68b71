// Feeds whole high-score files to the reader the main menu uses.

#include "FuzzSupport.h"
#include "ui/HighScoreReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kestrel::fuzz::silenceGameOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream input(text);
    const std::vector<kestrel::HighScoreEntry> entries = kestrel::HighScoreReader::read(input, "fuzzed");

    // The reader keeps at most one entry per two lines, and every score it keeps reads back the same.
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (entries.size() > lines / 2)
    {
        std::abort();
    }
    for (const kestrel::HighScoreEntry& entry : entries)
    {
        if (kestrel::HighScoreReader::parseScore(std::to_string(entry.score)) != entry.score)
        {
            std::abort();
        }
    }
    return 0;
}
