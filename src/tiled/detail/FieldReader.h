#pragma once

#include "tiled/ParseStatus.h"
#include "tiled/detail/Where.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace kestrel::tiled
{

// Reads the typed fields of a map's JSON objects, and keeps the first problem of the whole parse:
// every part of the map reader reports through fail(), so that each message names the map's file and
// the part of the map it is about, and nothing found later hides the first problem.
class FieldReader
{
public:
    enum Need
    {
        Optional,
        Required,
    };

    explicit FieldReader(const std::filesystem::path& map);

    // Keeps status and the message "\"map.tmj\": <where>: <problem>" unless a problem came first.
    // Always false, so that a reader can return it.
    bool fail(ParseStatus status, const Where* where, const std::string& problem);
    bool hasFailed() const { return m_status != ParseStatus::OK; }
    ParseStatus getStatus() const { return m_status; }
    std::string takeMessage() { return std::move(m_message); }

    // Each reads object[key] into out when the field is there and fits. A missing optional field
    // leaves out as it was; a missing required one, or one that does not fit, fails with a message
    // that says what the field must be.
    bool getWholeNumber(nlohmann::json& object, const char* key, std::int64_t& out, std::int64_t minimum,
                        std::int64_t maximum, const Where* where, Need need);
    bool getInt(nlohmann::json& object, const char* key, int& out, const Where* where, Need need = Optional);
    // From 0 to the largest int.
    bool getCount(nlohmann::json& object, const char* key, int& out, const Where* where,
                  Need need = Optional);
    bool getGid(nlohmann::json& object, const char* key, std::uint32_t& out, const Where* where,
                Need need = Optional);
    bool getFloat(nlohmann::json& object, const char* key, float& out, const Where* where);
    bool getBool(nlohmann::json& object, const char* key, bool& out, const Where* where);
    // Moves the string out of the tree.
    bool getString(nlohmann::json& object, const char* key, std::string& out, const Where* where,
                   Need need = Optional);

private:
    std::filesystem::path m_map;
    ParseStatus m_status = ParseStatus::OK;
    std::string m_message;
};

} // namespace kestrel::tiled
