#pragma once

#include "core/TraceProfiler.h"

#include <chrono>
#include <string>

namespace kestrel
{

// Times the block it is declared in and hands one complete event to the profiler when it ends.
class ProfileScope
{
public:
    explicit ProfileScope(std::string name);
    ~ProfileScope();

    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;
    ProfileScope(ProfileScope&&) = delete;
    ProfileScope& operator=(ProfileScope&&) = delete;

    void stop();

private:
    ProfileResult m_result;
    std::chrono::steady_clock::time_point m_startTimepoint;
    bool m_stopped = false;
};

} // namespace kestrel
