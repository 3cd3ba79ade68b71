/*
 * Reads typed fields out of a map's JSON objects and records only the first failure of a parse,
 * with a message naming the map file and the place in it. getInt, getCount and getGid widen out to
 * 64 bits and leave the missing-field and range checks to getWholeNumber; getFloat, getBool and
 * getString check their own types. Every getter returns fail()'s false on a bad field, so callers
 * can return that result directly.
 */
#include "tiled/detail/FieldReader.h"

#include "tiled/detail/JsonValue.h"

#include <cmath>
#include <limits>
#include <optional>

namespace kestrel::tiled
{

using nlohmann::json;

FieldReader::FieldReader(const std::filesystem::path& map) : m_map(map) {}

bool FieldReader::fail(ParseStatus status, const Where* where, const std::string& problem)
{
    // Only the first problem is kept; later calls leave status and message as they were but still
    // return false.
    if (m_status == ParseStatus::OK)
    {
        m_status = status;
        // The message is the map's quoted path, then the place when one is given, then the
        // problem, each joined by ": ".
        m_message = quotedPath(m_map) + ": ";
        if (where != nullptr)
        {
            m_message += where->describe() + ": ";
        }
        m_message += problem;
    }
    return false;
}

bool FieldReader::getWholeNumber(json& object, const char* key, std::int64_t& out, std::int64_t minimum,
                                 std::int64_t maximum, const Where* where, Need need)
{
    json* value = findField(object, key);
    if (value == nullptr)
    {
        if (need == Required)
        {
            return fail(ParseStatus::NotAMap, where, std::string("has no \"") + key + "\"");
        }
        return true;
    }
    std::optional<std::int64_t> number = wholeNumber(*value);
    // Both ends are inclusive; e.g. getCount's range of 0 to 2147483647 refuses -1, and the
    // message states that range.
    if (!number || *number < minimum || *number > maximum)
    {
        return fail(ParseStatus::NotAMap, where,
                    std::string("\"") + key + "\" must be a whole number from " + std::to_string(minimum) +
                        " to " + std::to_string(maximum) + ", not " + describeJson(*value));
    }
    out = *number;
    return true;
}

bool FieldReader::getInt(json& object, const char* key, int& out, const Where* where, Need need)
{
    // Starting from out keeps the caller's value when an optional field is missing, since
    // getWholeNumber then leaves number untouched.
    std::int64_t number = out;
    if (!getWholeNumber(object, key, number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                        where, need))
    {
        return false;
    }
    // The range check just above makes this narrowing exact.
    out = static_cast<int>(number);
    return true;
}

bool FieldReader::getCount(json& object, const char* key, int& out, const Where* where, Need need)
{
    std::int64_t number = out;
    if (!getWholeNumber(object, key, number, 0, std::numeric_limits<int>::max(), where, need))
    {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool FieldReader::getGid(json& object, const char* key, std::uint32_t& out, const Where* where, Need need)
{
    std::int64_t number = out;
    // The full unsigned 32-bit range lets a gid keep its high bits.
    if (!getWholeNumber(object, key, number, 0, std::numeric_limits<std::uint32_t>::max(), where, need))
    {
        return false;
    }
    out = static_cast<std::uint32_t>(number);
    return true;
}

bool FieldReader::getFloat(json& object, const char* key, float& out, const Where* where)
{
    json* value = findField(object, key);
    if (value == nullptr)
    {
        return true;
    }
    // Reading as double first lets a number that fits a double but not a float be refused instead
    // of becoming infinity; e.g. 1e39 exceeds float's largest, about 3.4e38.
    double number = value->is_number() ? value->get<double>() : 0.0;
    if (!value->is_number() || std::fabs(number) > std::numeric_limits<float>::max())
    {
        return fail(ParseStatus::NotAMap, where,
                    std::string("\"") + key + "\" must be a number, not " + describeJson(*value));
    }
    out = static_cast<float>(number);
    return true;
}

bool FieldReader::getBool(json& object, const char* key, bool& out, const Where* where)
{
    json* value = findField(object, key);
    if (value == nullptr)
    {
        return true;
    }
    if (!value->is_boolean())
    {
        return fail(ParseStatus::NotAMap, where,
                    std::string("\"") + key + "\" must be true or false, not " + describeJson(*value));
    }
    out = value->get<bool>();
    return true;
}

bool FieldReader::getString(json& object, const char* key, std::string& out, const Where* where, Need need)
{
    json* value = findField(object, key);
    if (value == nullptr)
    {
        if (need == Required)
        {
            return fail(ParseStatus::NotAMap, where, std::string("has no \"") + key + "\"");
        }
        return true;
    }
    if (!value->is_string())
    {
        return fail(ParseStatus::NotAMap, where,
                    std::string("\"") + key + "\" must be a string, not " + describeJson(*value));
    }
    // The string is moved out of the tree, so a second read of the same field may get an empty or
    // altered string.
    out = std::move(value->get_ref<std::string&>());
    return true;
}

} // namespace kestrel::tiled
