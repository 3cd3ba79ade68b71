/*
 * Builds a nlohmann::json tree from SAX events, but sends each array found under the key "data"
 * into a GidArray of 32-bit ids kept outside the tree. parse resets all state and drives the
 * events. addValue places each value under the innermost container in m_openContainers, using the
 * key seen last. While m_gidDepth is nonzero, every event goes to addGid instead: anything other
 * than an unsigned 32-bit integer marks the array invalid, and a nested array or object counts as
 * one bad element whose contents are skipped.
 */
#include "tiled/detail/JsonTreeBuilder.h"

#include <limits>
#include <utility>

namespace kestrel::tiled
{

using nlohmann::json;

namespace
{

// nlohmann's messages start with an id like "[json.exception.parse_error.101] "; people need the rest.
std::string withoutExceptionId(const std::string& message)
{
    std::size_t end = message.find("] ");
    // Only a message that starts with nlohmann's id prefix is cut; any other message, or one
    // lacking "] ", comes back whole.
    if (message.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
    {
        return message.substr(end + 2);
    }
    return message;
}

} // namespace

bool JsonTreeBuilder::parse(std::string_view text)
{
    reset();
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // Strict mode makes any text after the top-level value an error; comments are not allowed.
    return json::sax_parse(begin, end, this, nlohmann::json::input_format_t::json, true, false);
}

void JsonTreeBuilder::reset()
{
    m_root = json();
    m_openContainers.clear();
    m_gidArrays.clear();
    m_gidDepth = 0;
    m_keyIsData = false;
    m_error.clear();
}

json JsonTreeBuilder::addGidArray(GidArray array)
{
    m_gidArrays.push_back(std::move(array));
    // The index travels in the binary subtype, with no payload bytes, and isGidArray reads it
    // back.
    return json::binary({}, m_gidArrays.size() - 1);
}

bool JsonTreeBuilder::isGidArray(const json& value, std::size_t& index)
{
    if (!value.is_binary() || !value.get_binary().has_subtype())
    {
        return false;
    }
    index = static_cast<std::size_t>(value.get_binary().subtype());
    return true;
}

json* JsonTreeBuilder::addValue(json&& value)
{
    // Any value uses up the pending key, so a "data" key diverts only the array that directly
    // follows it.
    m_keyIsData = false;
    if (m_openContainers.empty())
    {
        m_root = std::move(value);
        return &m_root;
    }
    // The pointers in m_openContainers stay valid because only the innermost container is ever
    // appended to. Its ancestors' storage is not touched while it is open.
    json& parent = *m_openContainers.back();
    if (parent.is_array())
    {
        auto& elements = parent.get_ref<json::array_t&>();
        elements.push_back(std::move(value));
        return &elements.back();
    }
    // Moving m_key leaves it empty, and key() sets it again before the next member.
    json& slot = parent.get_ref<json::object_t&>()[std::move(m_key)];
    slot = std::move(value);
    return &slot;
}

void JsonTreeBuilder::addGid(bool isGid, std::uint64_t value)
{
    // A depth above 1 means the event is inside a nested array or object, which was already
    // counted as one bad element when it opened.
    if (m_gidDepth != 1)
    {
        return;
    }
    GidArray& array = m_gidArrays.back();
    if (isGid && value <= std::numeric_limits<std::uint32_t>::max())
    {
        array.gids.push_back(static_cast<std::uint32_t>(value));
        return;
    }
    if (array.valid)
    {
        array.valid = false;
        // Example: [5, -1, 7] gives gids {5, 0, 7}, valid false and firstInvalidIndex 1.
        array.firstInvalidIndex = array.gids.size();
    }
    // Keep counting positions so that later valid ids do not hide where the bad one was.
    array.gids.push_back(0);
}

bool JsonTreeBuilder::null()
{
    if (m_gidDepth > 0)
    {
        addGid(false, 0);
        return true;
    }
    addValue(json());
    return true;
}

bool JsonTreeBuilder::boolean(bool value)
{
    if (m_gidDepth > 0)
    {
        addGid(false, 0);
        return true;
    }
    addValue(json(value));
    return true;
}

bool JsonTreeBuilder::number_integer(number_integer_t value)
{
    if (m_gidDepth > 0)
    {
        // A negative value arrives with isGid false, so the cast result is ignored.
        addGid(value >= 0, static_cast<std::uint64_t>(value));
        return true;
    }
    addValue(json(value));
    return true;
}

bool JsonTreeBuilder::number_unsigned(number_unsigned_t value)
{
    if (m_gidDepth > 0)
    {
        addGid(true, value);
        return true;
    }
    addValue(json(value));
    return true;
}

bool JsonTreeBuilder::number_float(number_float_t value, const string_t&)
{
    if (m_gidDepth > 0)
    {
        addGid(false, 0);
        return true;
    }
    addValue(json(value));
    return true;
}

bool JsonTreeBuilder::string(string_t& value)
{
    if (m_gidDepth > 0)
    {
        addGid(false, 0);
        return true;
    }
    addValue(json(value));
    return true;
}

bool JsonTreeBuilder::binary(binary_t&)
{
    // JSON text has no binary values; only the other input formats produce them.
    return false;
}

bool JsonTreeBuilder::start_object(std::size_t)
{
    if (m_gidDepth > 0)
    {
        // An object inside a gid array takes one position as a bad element; the raised depth then
        // skips its members.
        addGid(false, 0);
        ++m_gidDepth;
        return true;
    }
    m_openContainers.push_back(addValue(json::object()));
    return true;
}

bool JsonTreeBuilder::key(string_t& value)
{
    if (m_gidDepth > 0)
    {
        // Keys inside objects nested in a gid array are ignored, so they cannot overwrite m_key.
        return true;
    }
    m_key = value;
    m_keyIsData = m_key == "data";
    return true;
}

bool JsonTreeBuilder::end_object()
{
    if (m_gidDepth > 0)
    {
        --m_gidDepth;
        return true;
    }
    m_openContainers.pop_back();
    return true;
}

bool JsonTreeBuilder::start_array(std::size_t)
{
    if (m_gidDepth > 0)
    {
        addGid(false, 0);
        ++m_gidDepth;
        return true;
    }
    if (m_keyIsData)
    {
        std::size_t index = m_gidArrays.size();
        m_gidArrays.emplace_back();
        // A typical level layer holds a few thousand tiles; start big enough to skip the small steps.
        m_gidArrays.back().gids.reserve(1024);
        addValue(json::binary({}, index));
        m_gidDepth = 1;
        return true;
    }
    m_openContainers.push_back(addValue(json::array()));
    return true;
}

bool JsonTreeBuilder::end_array()
{
    if (m_gidDepth > 0)
    {
        --m_gidDepth;
        // An infinite map may hold very many small chunks: each keeps only the room its ids need.
        std::vector<std::uint32_t>& gids = m_gidArrays.back().gids;
        // This only happens when the gid array itself closes. For example, 10 ids in the 1024
        // reserved slots are trimmed, but 600 ids are not.
        if (m_gidDepth == 0 && gids.capacity() > 2 * gids.size())
        {
            gids.shrink_to_fit();
        }
        return true;
    }
    m_openContainers.pop_back();
    return true;
}

bool JsonTreeBuilder::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
{
    // Returning false ends the SAX parse, so parse() returns false.
    m_error = withoutExceptionId(error.what());
    return false;
}

} // namespace kestrel::tiled
