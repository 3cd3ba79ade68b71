#pragma once

#include <string_view>

namespace kestrel
{

// Whether two texts are the same but for the case of ASCII letters, as names in files are compared.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace kestrel
