/*
 * Writes timed scopes to a JSON file in the Chrome trace event format, one complete ("ph":"X")
 * event per scope. The single instance from get holds the open file. beginTrace writes the start
 * of the event array, closing any trace already open first. writeProfile appends events under
 * m_lock, and endTrace, also run on destruction, closes the array.
 */
#include "app/TraceProfiler.h"

#include <algorithm>
#include <charconv>

namespace kestrel
{
namespace
{

void appendNumber(std::string& out, std::int64_t value)
{
    // 24 characters hold any int64 in base 10, which needs at most 20 with the sign, so to_chars
    // always has room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    out.append(digits, result.ptr);
}

} // namespace

TraceProfiler& TraceProfiler::get()
{
    static TraceProfiler instance;
    return instance;
}

TraceProfiler::~TraceProfiler()
{
    endTrace();
}

void TraceProfiler::beginTrace(const std::string& name, const std::string& path)
{
    if (m_traceOpen)
        endTrace();

    m_traceOpen = true;
    m_outputStream.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    m_outputStream << R"({"otherData": {},"traceEvents":[)";
    m_traceName = name;
}

void TraceProfiler::endTrace()
{
    if (!m_traceOpen)
        return;

    m_traceOpen = false;
    m_outputStream << "]}";
    m_outputStream.close();
    m_profileCount = 0;
}

void TraceProfiler::writeProfile(const ProfileResult& result)
{
    std::lock_guard<std::mutex> guard(m_lock);

    // A scope that ends between two traces belongs to neither file.
    if (!m_traceOpen)
        return;

    std::string& out = m_eventBuffer;
    out.clear();
    // A comma goes before every event but the first. endTrace resets m_profileCount, so each file
    // starts without one.
    if (m_profileCount > 0)
        out += ',';
    ++m_profileCount;

    out += R"({"cat":"function","dur":)";
    appendNumber(out, result.end - result.start);
    out += R"(,"name":")";
    const std::size_t nameStart = out.size();
    out += result.name;
    // Double quotes in the name become single quotes, so a name cannot end the JSON string early.
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(nameStart), out.end(), '"', '\'');
    out += R"(","ph":"X","pid":0,"tid":)";
    appendNumber(out, result.threadId);
    out += R"(,"ts":)";
    appendNumber(out, result.start);
    out += '}';

    m_outputStream.write(out.data(), static_cast<std::streamsize>(out.size()));
}

} // namespace kestrel
