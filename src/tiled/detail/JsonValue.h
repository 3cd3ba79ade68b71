#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace kestrel::tiled
{

// The member key of a JSON object, or null when it has none.
nlohmann::json* findField(nlohmann::json& object, const char* key);

// Whole numbers may be written as 32 or as 32.0; fractions and values beyond 2^53 are not whole
// numbers for this purpose.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& value);

// A short picture of a JSON value for messages: 42, true, "text" (cut short), an array, an object.
// Never walks into arrays or objects.
std::string describeJson(const nlohmann::json& value);

} // namespace kestrel::tiled
