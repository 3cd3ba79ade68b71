/*
 * Writes timed scopes into a Chrome trace-event JSON file. beginTrace truncates the file and
 * writes the opening header. writeProfile, under the mutex, formats each event straight into a
 * character buffer and hands the buffer to the file when room runs out. endTrace flushes what
 * remains and closes the array and object. The event count decides whether a comma goes before an
 * event, so it restarts at zero with each trace.
 */
#include "core/TraceProfiler.h"

#include "core/Report.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace kestrel
{
namespace
{

constexpr std::size_t EventBufferSize = 256 * 1024;

// The widest number an event holds, in characters.
constexpr std::size_t NumberWidth = 20;

char* put(char* cursor, std::string_view text)
{
    std::memcpy(cursor, text.data(), text.size());
    return cursor + text.size();
}

char* put(char* cursor, std::int64_t value)
{
    // 20 characters fit any int64_t, the widest being -9223372036854775808.
    return std::to_chars(cursor, cursor + NumberWidth, value).ptr;
}

} // namespace

TraceProfiler& TraceProfiler::get()
{
    static TraceProfiler instance;
    return instance;
}

// The static instance's destructor finishes any open trace, so the file still gets its closing
// brackets at exit.
TraceProfiler::~TraceProfiler()
{
    endTrace();
}

void TraceProfiler::beginTrace(const std::string& name, const std::string& path)
{
    // Starting a trace while one is open finishes the old file first.
    if (m_traceOpen)
        endTrace();

    m_traceOpen = true;
    m_eventBuffer.resize(EventBufferSize);
    m_eventBufferUsed = 0;
    // Unbuffered: every write hands the file a whole buffer of events at once.
    m_outputStream.rdbuf()->pubsetbuf(nullptr, 0);
    m_outputStream.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    constexpr std::string_view Header = R"({"otherData": {},"traceEvents":[)";
    m_outputStream << Header;
    m_traceName = name;
    m_tracePath = path;
    m_traceBytes = Header.size();
    m_traceFull = false;
}

void TraceProfiler::endTrace()
{
    if (!m_traceOpen)
        return;

    m_traceOpen = false;
    flushEvents();
    m_outputStream << "]}";
    m_outputStream.close();
    m_profileCount = 0;
}

void TraceProfiler::flushEvents()
{
    m_outputStream.write(m_eventBuffer.data(), static_cast<std::streamsize>(m_eventBufferUsed));
    m_eventBufferUsed = 0;
}

void TraceProfiler::writeProfile(const ProfileResult& result)
{
    std::lock_guard<std::mutex> guard(m_lock);

    // A scope that ends between two traces belongs to neither file.
    if (!m_traceOpen)
        return;
    // Checked before writing, so a file can pass the limit by at most one event; m_traceFull makes
    // the message appear once per trace.
    if (m_traceBytes >= MaxTraceBytes)
    {
        if (!m_traceFull)
            Report::errorStreamLine("Trace file \"", m_tracePath,
                                    "\" has reached 256 MiB: no more events are written to it");
        m_traceFull = true;
        return;
    }

    constexpr std::string_view BeforeDuration = R"({"cat":"function","dur":)";
    constexpr std::string_view BeforeName = R"(,"name":")";
    constexpr std::string_view BeforeThread = R"(","ph":"X","pid":0,"tid":)";
    constexpr std::string_view BeforeStart = R"(,"ts":)";
    // Room for the leading comma, the fixed text, the name, three numbers at full width and the
    // closing brace.
    const std::size_t longest = 1 + BeforeDuration.size() + BeforeName.size() + result.name.size() +
                                BeforeThread.size() + BeforeStart.size() + 3 * NumberWidth + 1;
    if (m_eventBuffer.size() - m_eventBufferUsed < longest)
    {
        flushEvents();
        // An event longer than the whole buffer grows the buffer to fit.
        if (m_eventBuffer.size() < longest)
            m_eventBuffer.resize(longest);
    }

    // Written piece by piece in place: this runs for every scope of every frame.
    char* const begin = m_eventBuffer.data() + m_eventBufferUsed;
    char* cursor = begin;
    if (m_profileCount > 0)
        *cursor++ = ',';
    ++m_profileCount;
    cursor = put(cursor, BeforeDuration);
    cursor = put(cursor, result.end - result.start);
    cursor = put(cursor, BeforeName);
    char* const name = cursor;
    cursor = put(cursor, result.name);
    // Double quotes in the name become apostrophes, so the JSON string ends where it should.
    std::replace(name, cursor, '"', '\'');
    cursor = put(cursor, BeforeThread);
    cursor = put(cursor, static_cast<std::int64_t>(result.threadId));
    cursor = put(cursor, BeforeStart);
    cursor = put(cursor, result.start);
    *cursor++ = '}';
    m_eventBufferUsed += static_cast<std::size_t>(cursor - begin);
    m_traceBytes += static_cast<std::uint64_t>(cursor - begin);
}

} // namespace kestrel
