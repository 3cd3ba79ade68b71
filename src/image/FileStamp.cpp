/*
 * Builds a file's stamp from std::filesystem's last write time and size, and compares stamps on
 * both fields.
 */
#include "image/FileStamp.h"

#include <system_error>

namespace kestrel::image
{

FileStamp::FileStamp(std::filesystem::file_time_type modified, std::uintmax_t size)
    : m_modified(modified)
    , m_size(size)
{
}

std::optional<FileStamp> FileStamp::of(const std::string& path)
{
    std::error_code error;
    // Both queries take an error_code, so a missing file, or one whose size cannot be had (a
    // directory, say), gives nothing instead of throwing.
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error)
    {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
    {
        return std::nullopt;
    }
    return FileStamp(modified, size);
}

bool FileStamp::operator==(const FileStamp& other) const
{
    return m_modified == other.m_modified && m_size == other.m_size;
}

} // namespace kestrel::image
