#pragma once

#include <cctype>
#include <string>

namespace kestrel::test
{

// A case's description as a test name: letters and digits kept, everything else an underscore.
inline std::string toTestName(const std::string& name)
{
    std::string result;
    for (char c : name)
        result += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return result;
}

} // namespace kestrel::test
