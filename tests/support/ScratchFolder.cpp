/*
 * Builds a unique folder name, replaces any leftover folder of that name with an empty one, and
 * removes the whole tree on destruction.
 */
#include "support/ScratchFolder.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kestrel::test
{

ScratchFolder::ScratchFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Shared by every ScratchFolder in the process; atomic so that threads get distinct numbers.
    static std::atomic<int> count{0};
    std::string name = "kestrel_" + std::to_string(getpid()) + "_" + std::to_string(count++);
    // Outside a running test there is no test info, and the name keeps only the process id and
    // count.
    if (info != nullptr)
        name += std::string("_") + info->test_suite_name() + "_" + info->name();
    for (char& character : name)
    {
        // Parameterised test names contain '/', which would otherwise split the name into nested
        // folders.
        if (character == '/')
            character = '_';
    }
    m_path = std::filesystem::temp_directory_path() / name;
    // Clears anything left under this name by an earlier process that had the same id.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code error;
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::filesystem::remove_all(m_path, error);
}

std::string ScratchFolder::write(const std::string& name, const std::string& contents) const
{
    const std::filesystem::path file = m_path / name;
    // Lets `name` include subfolders, such as "a/b.txt".
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete when its path is returned.
    std::ofstream(file, std::ios::binary) << contents;
    return file.generic_string();
}

} // namespace kestrel::test
