#pragma once

#include "image/FileStamp.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

namespace kestrel::image
{

// Tells when any of a few files changed on disk, by modification time and size. It looks at the files
// at most once per interval, so that a running game may ask every frame without touching the disk.
class FileWatcher
{
public:
    using Clock = std::chrono::steady_clock;

    explicit FileWatcher(Clock::duration interval);

    // Watches these files from now on, in place of the ones before. A file watched before keeps what
    // was last seen of it, so that a change made while the files were read is still told; the others
    // are looked at now. A missing file is watched for its appearance.
    void watch(const std::vector<std::filesystem::path>& files);
    const std::vector<std::filesystem::path>& getFiles() const { return m_files; }

    // True when a watched file was modified, resized, removed or created since it was last looked at.
    // The first call looks; later ones only once the interval has passed since the last look, and
    // answer false in between.
    bool poll(Clock::time_point now);

    // Takes every watched file as it is now as seen: for files about to be read for another reason,
    // whose change must not be told again.
    void markSeen();

private:
    // Looks at every file; true when one differs from what was seen before.
    bool look();

    Clock::duration m_interval;
    std::optional<Clock::time_point> m_lastLook;
    std::vector<std::filesystem::path> m_files;
    // One per file, nothing for a missing one.
    std::vector<std::optional<FileStamp>> m_stamps;
};

} // namespace kestrel::image
