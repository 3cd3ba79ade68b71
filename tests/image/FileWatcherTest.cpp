// The watcher that tells a running game when the files of its level changed on disk.
#include "image/FileWatcher.h"

#include "support/ScratchFolder.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace kestrel::image;
using kestrel::test::ScratchFolder;
using namespace std::chrono_literals;

namespace
{

// Polls get explicit times starting from a default time point, so nothing waits. Moving now on by
// this interval is what lets the next poll look again.
constexpr auto Interval = 500ms;
const FileWatcher::Clock::time_point Start{};

using Change = std::function<void(const ScratchFolder& folder, const std::filesystem::path& file)>;

// Rewrites the text, then restores the old modification time, so only the size can differ from the
// recorded stamp.
void writeKeepingTime(const ScratchFolder& folder, const std::filesystem::path& file, const std::string& text)
{
    const auto time = std::filesystem::last_write_time(file);
    folder.write(file.filename().string(), text);
    std::filesystem::last_write_time(file, time);
}

// One change to the file, and whether the next look tells it.
struct Step
{
    Change change;
    // The expected result of the poll made right after the change.
    bool told;
};

struct WatchCase
{
    std::string name;
    bool existsAtFirst;
    std::vector<Step> steps;
};

void PrintTo(const WatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileWatcherChanges : public ::testing::TestWithParam<WatchCase>
{
protected:
    ScratchFolder folder;
};

// For each step: make the change, expect the poll at now to report it or not, then expect the next
// poll, with nothing changed, to report nothing. The polls are one interval apart, so each of them
// looks at the disk.
TEST_P(FileWatcherChanges, TellsEachChangeAtOneLook)
{
    const WatchCase& c = GetParam();
    const std::filesystem::path file = folder.path() / "level.tmj";
    if (c.existsAtFirst)
    {
        folder.write("level.tmj", "abc");
    }
    FileWatcher watcher(Interval);
    watcher.watch({file});

    auto now = Start;
    for (std::size_t index = 0; index < c.steps.size(); ++index)
    {
        SCOPED_TRACE("step " + std::to_string(index));
        c.steps[index].change(folder, file);
        EXPECT_EQ(watcher.poll(now), c.steps[index].told);
        now += Interval;
        // Told once: the next look, with nothing done in between, finds nothing new.
        EXPECT_FALSE(watcher.poll(now));
        now += Interval;
    }
}

const Change nothing = [](const ScratchFolder&, const std::filesystem::path&) {
};
const Change touch = [](const ScratchFolder&, const std::filesystem::path& file)
{
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + 2s);
};
const Change resize = [](const ScratchFolder& folder, const std::filesystem::path& file)
{
    writeKeepingTime(folder, file, "abcd");
};
// "xyz" replaces "abc" with the same size and the old time kept, so the stamp cannot tell the
// difference.
const Change rewriteSame = [](const ScratchFolder& folder, const std::filesystem::path& file)
{
    writeKeepingTime(folder, file, "xyz");
};
const Change remove = [](const ScratchFolder&, const std::filesystem::path& file)
{
    std::filesystem::remove(file);
};
const Change create = [](const ScratchFolder& folder, const std::filesystem::path& file)
{
    folder.write(file.filename().string(), "abc");
};

// A deletion is reported once, and so is a file that appears. A file missing from the start and
// still missing is never reported.
INSTANTIATE_TEST_SUITE_P(
    Changes, FileWatcherChanges,
    ::testing::Values(WatchCase{"Unchanged", true, {{nothing, false}}},
                      // Same size and time: nothing a stamp can tell apart.
                      WatchCase{"RewrittenWithSameSizeAndTime", true, {{rewriteSame, false}}},
                      WatchCase{"TouchedWithSameSizeAndNewTime", true, {{touch, true}}},
                      WatchCase{"SizeChangedWithSameTime", true, {{resize, true}}},
                      WatchCase{"Deleted", true, {{remove, true}, {nothing, false}}},
                      WatchCase{"DeletedThenRecreated", true, {{remove, true}, {create, true}}},
                      WatchCase{"StillMissing", false, {{nothing, false}}},
                      WatchCase{"FileThatAppears", false, {{create, true}, {touch, true}}}),
    [](const ::testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

// The first poll looks and finds nothing. The touch stays unreported until Start + Interval, and
// the next look is due one interval after that look.
TEST(FileWatcher, LooksAtMostOncePerInterval)
{
    ScratchFolder folder;
    const std::filesystem::path file = folder.write("level.tmj", "abc");
    FileWatcher watcher(Interval);
    watcher.watch({file});
    EXPECT_FALSE(watcher.poll(Start)) << "the first call looks";

    touch(folder, file);
    EXPECT_FALSE(watcher.poll(Start + Interval - 1ms));
    EXPECT_FALSE(watcher.poll(Start + Interval / 2));
    EXPECT_TRUE(watcher.poll(Start + Interval)) << "the change waited for the next look";

    // The interval counts from the last look, not from the last call.
    touch(folder, file);
    EXPECT_FALSE(watcher.poll(Start + 2 * Interval - 1ms));
    EXPECT_TRUE(watcher.poll(Start + 2 * Interval));
}

// A touch to any one of the three files is reported by the next poll. getFiles keeps the order
// that was passed to watch.
TEST(FileWatcher, TellsAChangeToAnyOfItsFiles)
{
    ScratchFolder folder;
    const std::filesystem::path map = folder.write("level.tmj", "map");
    const std::filesystem::path tileset = folder.write("tiles.tsj", "tiles");
    const std::filesystem::path image = folder.write("tiles.png", "png");
    FileWatcher watcher(Interval);
    watcher.watch({map, tileset, image});
    EXPECT_EQ(watcher.getFiles(), (std::vector<std::filesystem::path>{map, tileset, image}));

    auto now = Start;
    for (const std::filesystem::path& file : {image, tileset, map})
    {
        SCOPED_TRACE(file.filename().string());
        touch(folder, file);
        EXPECT_TRUE(watcher.poll(now));
        now += Interval;
        EXPECT_FALSE(watcher.poll(now));
        now += Interval;
    }
}

// watch keeps the last stamp seen for a file it already watched, so the map's touch between the
// two calls is still reported. The new tileset is recorded as it is at the second call. Once the
// map is dropped from the list, its touch goes unreported.
TEST(FileWatcher, AChangeMadeWhileTheFilesWereReadIsToldAfterANewList)
{
    ScratchFolder folder;
    const std::filesystem::path map = folder.write("level.tmj", "map");
    FileWatcher watcher(Interval);
    watcher.watch({map});
    touch(folder, map);
    // A file newly named by the map is taken as it is; the map keeps what was last seen of it.
    const std::filesystem::path tileset = folder.write("tiles.tsj", "tiles");
    watcher.watch({map, tileset});
    EXPECT_TRUE(watcher.poll(Start));
    EXPECT_FALSE(watcher.poll(Start + Interval));

    // A file no longer named is no longer watched.
    watcher.watch({tileset});
    touch(folder, map);
    EXPECT_FALSE(watcher.poll(Start + 2 * Interval));
}

// markSeen records the current stamps: the touch before it goes unreported, while the touch after
// it is reported.
TEST(FileWatcher, MarkSeenTakesTheFilesAsTheyAreNow)
{
    ScratchFolder folder;
    const std::filesystem::path map = folder.write("level.tmj", "map");
    FileWatcher watcher(Interval);
    watcher.watch({map});
    touch(folder, map);
    watcher.markSeen();
    EXPECT_FALSE(watcher.poll(Start));
    touch(folder, map);
    EXPECT_TRUE(watcher.poll(Start + Interval));
}

} // namespace
