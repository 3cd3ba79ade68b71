#pragma once

#include "image/FileStamp.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

namespace kestrel::image
{

// What was read from files, by path, kept while each file's stamp (modification time and size)
// stays the same: a changed file is read again. A failed read is not remembered, and nothing is
// kept of a file that cannot be looked at. Value is a pointer, or anything else that tests false
// when the read failed.
template<typename Value>
class FileCache
{
public:
    // The value kept for the file if it has not changed since, else what read() gives now.
    template<typename Read>
    Value load(const std::string& path, Read read)
    {
        // Taken before reading, so that a file written while it is read is read again next time.
        const std::optional<FileStamp> stamp = FileStamp::of(path);
        if (!stamp)
        {
            // Gone or unreadable: nothing of it is kept, and reading it fails as it should.
            m_entries.erase(path);
        }
        else
        {
            const auto cached = m_entries.find(path);
            if (cached != m_entries.end() && cached->second.stamp == *stamp)
            {
                return cached->second.value;
            }
        }

        Value value = read();
        if (!value)
        {
            m_entries.erase(path);
        }
        else if (stamp)
        {
            m_entries.insert_or_assign(path, Entry{*stamp, value});
        }
        return value;
    }

    void clear() { m_entries.clear(); }
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry
    {
        FileStamp stamp;
        Value value;
    };

    std::unordered_map<std::string, Entry> m_entries;
};

} // namespace kestrel::image
