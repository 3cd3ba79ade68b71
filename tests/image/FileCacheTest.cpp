// The cache of what was read from files, kept while a file's stamp (modification time and size)
// stays the same: what the image cache of the forms and the texture cache of the level share.
#include "image/FileCache.h"

#include "support/ScratchFolder.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

using namespace kestrel::image;
using kestrel::test::ScratchFolder;

namespace
{

// Reads a file's whole text, or nothing when it is missing, counting the reads.
struct CountingReader
{
    int reads = 0;

    std::shared_ptr<const std::string> operator()(const std::string& path)
    {
        ++reads;
        if (!std::filesystem::exists(path))
        {
            return nullptr;
        }
        const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
        return std::make_shared<const std::string>(std::to_string(size) + " bytes");
    }
};

// Sets the file's modification time back to what it was, as a rewrite within the same clock tick
// would leave it.
void keepTime(const std::string& path, std::filesystem::file_time_type time)
{
    std::filesystem::last_write_time(path, time);
}

struct StampCase
{
    std::string name;
    bool existsAtFirst;
    // What happens to the file between the first load and the second.
    std::function<void(const ScratchFolder& folder, const std::string& path)> change;
    bool readAgain;
    // What the second load gives ("" for nothing), and whether it is kept for a third.
    std::string secondValue;
    bool keptAfterwards;
};

void PrintTo(const StampCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileCacheStamp : public ::testing::TestWithParam<StampCase>
{
protected:
    ScratchFolder folder;
};

TEST_P(FileCacheStamp, ReadsAFileAgainOnlyWhenItsStampChanged)
{
    const StampCase& c = GetParam();
    const std::string path = (folder.path() / "picture.png").generic_string();
    if (c.existsAtFirst)
    {
        folder.write("picture.png", "abc");
    }
    FileCache<std::shared_ptr<const std::string>> cache;
    CountingReader reader;
    auto load = [&]
    {
        return cache.load(path, [&] { return reader(path); });
    };

    const auto first = load();
    EXPECT_EQ(first != nullptr, c.existsAtFirst);
    EXPECT_EQ(reader.reads, 1);

    c.change(folder, path);
    const auto second = load();
    EXPECT_EQ(reader.reads, c.readAgain ? 2 : 1);
    EXPECT_EQ(second ? *second : "", c.secondValue);
    if (first && !c.readAgain)
    {
        EXPECT_EQ(second, first) << "the very value kept, not a copy";
    }

    const int readsSoFar = reader.reads;
    const auto third = load();
    EXPECT_EQ(reader.reads, c.keptAfterwards ? readsSoFar : readsSoFar + 1);
    EXPECT_EQ(cache.size(), c.keptAfterwards ? 1u : 0u);
    if (c.keptAfterwards)
    {
        EXPECT_EQ(third, second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileCacheStamp,
    ::testing::Values(
        StampCase{"UnchangedFile", true, [](const ScratchFolder&, const std::string&) {}, false, "3 bytes",
                  true},
        StampCase{"ChangedSize", true,
                  [](const ScratchFolder& folder, const std::string& path)
                  {
                      const auto time = std::filesystem::last_write_time(path);
                      folder.write("picture.png", "abcd");
                      keepTime(path, time);
                  },
                  true, "4 bytes", true},
        StampCase{"ChangedTime", true,
                  [](const ScratchFolder&, const std::string& path)
                  {
                      const auto time = std::filesystem::last_write_time(path);
                      std::filesystem::last_write_time(path, time + std::chrono::seconds(2));
                  },
                  true, "3 bytes", true},
        StampCase{"MissingFile", false, [](const ScratchFolder&, const std::string&) {}, true, "", false},
        StampCase{"FileThatAppearsLater", false,
                  [](const ScratchFolder& folder, const std::string&)
                  { folder.write("picture.png", "abcde"); },
                  true, "5 bytes", true},
        StampCase{"RemovedFile", true,
                  [](const ScratchFolder&, const std::string& path) { std::filesystem::remove(path); }, true,
                  "", false}),
    [](const ::testing::TestParamInfo<StampCase>& info) { return info.param.name; });

TEST(FileCache, AFailedReadOfAnUnchangedFileIsNotRemembered)
{
    ScratchFolder folder;
    const std::string path = folder.write("garbled.png", "not a picture");
    FileCache<std::shared_ptr<const std::string>> cache;
    int reads = 0;
    auto failing = [&]() -> std::shared_ptr<const std::string>
    {
        ++reads;
        return nullptr;
    };
    EXPECT_EQ(cache.load(path, failing), nullptr);
    EXPECT_EQ(cache.load(path, failing), nullptr);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(cache.size(), 0u);

    // Once the file can be read, the value is kept and the reader is not asked again.
    const auto read = cache.load(path, [] { return std::make_shared<const std::string>("read"); });
    EXPECT_EQ(cache.load(path, failing), read);
    EXPECT_EQ(reads, 2);
}

TEST(FileStamp, IsNothingForAFolderOrAMissingFile)
{
    ScratchFolder folder;
    EXPECT_FALSE(FileStamp::of(folder.path().generic_string()).has_value());
    EXPECT_FALSE(FileStamp::of((folder.path() / "none.png").generic_string()).has_value());
    const std::string path = folder.write("one.png", "x");
    EXPECT_EQ(FileStamp::of(path), FileStamp::of(path));
}

} // namespace
