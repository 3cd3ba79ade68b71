/*
 * Keeps one stamp per watched file and compares fresh stamps against them. watch() carries stamps
 * over for paths still watched, poll() limits looks to one per interval, and markSeen() looks
 * without telling.
 */
#include "image/FileWatcher.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace kestrel::image
{

FileWatcher::FileWatcher(Clock::duration interval) : m_interval(interval) {}

void FileWatcher::watch(const std::vector<std::filesystem::path>& files)
{
    std::vector<std::optional<FileStamp>> stamps;
    stamps.reserve(files.size());
    for (const std::filesystem::path& file : files)
    {
        // Matched by path equality; the known file's stamp sits at the same position in m_stamps,
        // which runs parallel to m_files.
        const auto known = std::find(m_files.begin(), m_files.end(), file);
        if (known != m_files.end())
            stamps.push_back(m_stamps[static_cast<std::size_t>(std::distance(m_files.begin(), known))]);
        else
            stamps.push_back(FileStamp::of(file.string()));
    }
    m_files = files;
    m_stamps = std::move(stamps);
}

bool FileWatcher::poll(Clock::time_point now)
{
    // With a 1 s interval and a look at t=0, a poll at 0.5 s answers false without the disk, and
    // one at 1 s looks again.
    if (m_lastLook && now - *m_lastLook < m_interval)
        return false;
    m_lastLook = now;
    return look();
}

void FileWatcher::markSeen()
{
    look();
}

bool FileWatcher::look()
{
    bool changed = false;
    for (std::size_t index = 0; index < m_files.size(); ++index)
    {
        std::optional<FileStamp> stamp = FileStamp::of(m_files[index].string());
        // Comparing optionals also catches a file appearing or vanishing.
        if (stamp != m_stamps[index])
        {
            changed = true;
            m_stamps[index] = std::move(stamp);
        }
    }
    return changed;
}

} // namespace kestrel::image
