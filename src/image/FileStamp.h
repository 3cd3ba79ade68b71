#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kestrel::image
{

// What tells whether a file has changed since it was read: its modification time and its size.
class FileStamp
{
public:
    // Nothing when the file is missing or cannot be looked at.
    static std::optional<FileStamp> of(const std::string& path);

    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }

private:
    FileStamp(std::filesystem::file_time_type modified, std::uintmax_t size);

    std::filesystem::file_time_type m_modified;
    std::uintmax_t m_size = 0;
};

} // namespace kestrel::image
