/*
 * Times a named scope on the steady clock from construction until stop or destruction, then hands
 * the result once to the TraceProfiler, with start and end in microseconds and a number for the
 * thread. stop may come early; the destructor's call then writes nothing more.
 */
#include "core/ProfileScope.h"

#include <functional>
#include <thread>
#include <utility>

namespace kestrel
{
namespace
{

std::int64_t toMicroseconds(std::chrono::steady_clock::time_point timepoint)
{
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(timepoint.time_since_epoch()).count();
    // Integer division truncates, e.g. 2,999 ns gives 2 µs.
    return static_cast<std::int64_t>(nanoseconds / 1000);
}

std::uint32_t currentThreadNumber()
{
    // Hashed from the thread's id once per thread and kept, then cut to 32 bits.
    thread_local const auto number =
        static_cast<std::uint32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    return number;
}

} // namespace

ProfileScope::ProfileScope(std::string name)
{
    m_result.name = std::move(name);
    m_stopped = false;
    m_startTimepoint = std::chrono::steady_clock::now();
}

ProfileScope::~ProfileScope()
{
    if (!m_stopped)
        stop();
}

void ProfileScope::stop()
{
    if (m_stopped)
        return;

    const auto endTimepoint = std::chrono::steady_clock::now();
    // Both times are converted only here, so the constructor does no more than read the clock.
    m_result.start = toMicroseconds(m_startTimepoint);
    m_result.end = toMicroseconds(endTimepoint);
    m_result.threadId = currentThreadNumber();
    TraceProfiler::get().writeProfile(m_result);
    m_stopped = true;
}

} // namespace kestrel
