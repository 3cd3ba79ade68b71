#pragma once

#include <filesystem>
#include <string>

namespace kestrel::test
{

// A fresh folder of the running test's own under the system's temporary folder, removed with
// everything in it when the object goes. Named after the process, the test and a count, so that
// tests running side by side, and several folders of one test, never share one.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Writes `contents` to `name` (folders made as needed) and returns the file's path.
    std::string write(const std::string& name, const std::string& contents) const;

private:
    std::filesystem::path m_path;
};

} // namespace kestrel::test
