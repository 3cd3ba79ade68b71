/*
 * Helpers for reading nlohmann::json values: looking up an object member, reading a number as a
 * whole int64 when it is one, and describing a value briefly for error messages.
 */
#include "tiled/detail/JsonValue.h"

#include "base/ShortText.h"

#include <cmath>
#include <limits>

namespace kestrel::tiled
{

using nlohmann::json;

json* findField(json& object, const char* key)
{
    auto found = object.find(key);
    // The pointer points into object and is valid only while that member stays in place.
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::int64_t> wholeNumber(const json& value)
{
    if (value.is_number_unsigned())
    {
        std::uint64_t number = value.get<std::uint64_t>();
        // Unsigned values above the int64 range, such as 2^63, do not count as whole numbers here.
        if (number > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer())
    {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float())
    {
        double number = value.get<double>();
        // Below 2^53 a double holds every integer exactly. So 32.0 gives 32, while 32.5, 1e20 and
        // infinity give nothing.
        if (!std::isfinite(number) || std::floor(number) != number || std::fabs(number) > 9007199254740992.0)
        {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

std::string describeJson(const json& value)
{
    switch (value.type())
    {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return value.dump();
    case json::value_t::string:
        return quotedShortText(value.get_ref<const std::string&>());
    case json::value_t::array:
    case json::value_t::binary: // a tile layer's ids, kept apart by JsonTreeBuilder
        return "an array";
    case json::value_t::object:
        return "an object";
    // A discarded value falls through to "nothing".
    case json::value_t::discarded:
        break;
    }
    return "nothing";
}

} // namespace kestrel::tiled
