#pragma once

#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace kestrel
{

// One timed record: times are steady-clock readings in whole microseconds.
struct ProfileResult
{
    std::string name;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::uint32_t threadId = 0;
};

// Writes timed scopes as Chrome trace-event JSON, one file per trace.
class TraceProfiler
{
public:
    static TraceProfiler& get();

    // A trace stops taking events at this size and still ends as valid JSON: an unthrottled frame
    // loop on a fast graphics card would otherwise fill the disk in hours.
    static constexpr std::uint64_t MaxTraceBytes = 256ull * 1024 * 1024;

    TraceProfiler(const TraceProfiler&) = delete;
    TraceProfiler& operator=(const TraceProfiler&) = delete;
    ~TraceProfiler();

    void beginTrace(const std::string& name, const std::string& path);
    void endTrace();
    void writeProfile(const ProfileResult& result);

    const std::string& getTraceName() const { return m_traceName; }
    bool isTraceOpen() const { return m_traceOpen; }

private:
    TraceProfiler() = default;
    void flushEvents();

    std::string m_traceName = "None";
    std::string m_tracePath;
    std::uint64_t m_traceBytes = 0;
    bool m_traceFull = false;
    std::ofstream m_outputStream;
    std::int32_t m_profileCount = 0;
    std::mutex m_lock;
    bool m_traceOpen = false;
    // Events are formatted straight into this buffer, and the file gets it whole when it is full:
    // the frame loop rarely waits for the disk and never copies an event twice.
    std::vector<char> m_eventBuffer;
    std::size_t m_eventBufferUsed = 0;
};

} // namespace kestrel
