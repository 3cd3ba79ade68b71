#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::tiled
{

// Builds a JSON tree the way nlohmann::json::parse does, except that every array stored under the
// key "data" (a tile layer's gids) goes straight into a std::vector<std::uint32_t>. A tree node per
// tile is what makes a plain parse slow: on a typical level it costs several times the parse itself.
// In the tree such an array is replaced by a binary value whose subtype is its index in
// getGidArrays(); JSON text can never produce a binary value, so the stand-in is unambiguous.
class JsonTreeBuilder : public nlohmann::json_sax<nlohmann::json>
{
public:
    struct GidArray
    {
        std::vector<std::uint32_t> gids;
        // The position of the first element that is not an unsigned 32-bit integer, if any.
        bool valid = true;
        std::size_t firstInvalidIndex = 0;
    };

    // Parses text; false when it is not valid JSON, with the reason in getError() (nlohmann's words
    // without its exception id: "parse error at line 1, column 2: ...").
    bool parse(std::string_view text);

    nlohmann::json& getRoot() { return m_root; }
    // Empties the tree and the gid arrays, for a tree built by other means than parse(), such as the
    // JSON form of an XML map.
    void reset();
    // Keeps gids as parse() keeps an array under "data", and returns its stand-in for the tree.
    nlohmann::json addGidArray(GidArray array);
    std::vector<GidArray>& getGidArrays() { return m_gidArrays; }
    const std::string& getError() const { return m_error; }

    // Where an array under "data" went: its index in getGidArrays(), or false if value is no stand-in.
    static bool isGidArray(const nlohmann::json& value, std::size_t& index);

    bool null() override;
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t& text) override;
    bool string(string_t& value) override;
    bool binary(binary_t& value) override;
    bool start_object(std::size_t elements) override;
    bool key(string_t& value) override;
    bool end_object() override;
    bool start_array(std::size_t elements) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& error) override;

private:
    // Puts a value at the current place in the tree and returns where it went.
    nlohmann::json* addValue(nlohmann::json&& value);
    // Inside a gid array every scalar is a candidate gid.
    void addGid(bool isGid, std::uint64_t value);

    nlohmann::json m_root;
    std::vector<nlohmann::json*> m_openContainers;
    std::string m_key;
    bool m_keyIsData = false;

    std::vector<GidArray> m_gidArrays;
    // Nesting depth inside the current gid array: 0 outside, 1 directly in it.
    std::size_t m_gidDepth = 0;
    std::string m_error;
};

} // namespace kestrel::tiled
