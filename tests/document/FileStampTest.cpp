#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "document/FileStamp.h"
#include "document/TempDir.h"

namespace cse {

namespace {
// Sets a file's modification time, so a test can make an edit that keeps size and time.
void setTime(const std::string& path, int64_t ns) {
    timespec times[2] = {{0, UTIME_OMIT}, {time_t(ns / 1000000000), long(ns % 1000000000)}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

struct ChangeRow {
    const char* what;
    const char* after; // the file's bytes afterwards; nullptr deletes it
    bool keepTime;
    bool changed;
};

class ChangedOnDisk : public testing::TestWithParam<ChangeRow> {};

TEST_P(ChangedOnDisk, TellsAnotherProgramsChangeFromNone) {
    const ChangeRow& r = GetParam();
    TempDir dir;
    const std::string f = dir / "level.cs";
    TempDir::put(f, "original");
    setTime(f, 1000000000000);
    auto known = stampFile(f, kAllOfIt);
    ASSERT_TRUE(known);
    if (r.after) {
        TempDir::put(f, r.after);
        setTime(f, r.keepTime ? 1000000000000 : 2000000000000);
    } else {
        std::filesystem::remove(f);
    }
    EXPECT_EQ(changedOnDisk(f, known), r.changed);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChangedOnDisk,
    testing::Values(ChangeRow{"untouched", "original", true, false},
                    ChangeRow{"touched only", "original", false, false},
                    ChangeRow{"same size new bytes", "ORIGINAL", false, true},
                    ChangeRow{"other size", "longer text", true, true},
                    ChangeRow{"deleted", nullptr, false, false}),
    [](const auto& row) {
        std::string n = row.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST(FileStamp, NothingKnownOrNoFileIsNoChange) {
    TempDir dir;
    TempDir::put(dir / "a", "x");
    EXPECT_FALSE(changedOnDisk(dir / "a", std::nullopt));
    EXPECT_FALSE(stampFile(dir / "missing", kAllOfIt));
    EXPECT_FALSE(stampFile(dir.path().string(), kAllOfIt)) << "a folder is not a file";
    EXPECT_EQ(stampWritten(dir / "a", "x")->hash, stampFile(dir / "a", kAllOfIt)->hash);
}
} // namespace

namespace {
// The stamp is taken a block at a time: the hash goes on across blocks as over the bytes
// whole, and a change in the last byte of a file of several blocks is seen.
TEST(FileStamp, TheHashInBlocksIsTheHashOfTheWholeFile) {
    TempDir dir;
    std::mt19937 random(7);
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kFileBlock - 1, kFileBlock,
                                   kFileBlock + 1, 3 * kFileBlock + 7}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        const std::string f = dir / "file";
        TempDir::put(f, bytes);
        setTime(f, 1000000000000);
        const auto stamp = stampFile(f, kAllOfIt);
        ASSERT_TRUE(stamp);
        EXPECT_EQ(stamp->size, size);
        EXPECT_EQ(stamp->hash, hashBytes(bytes));
        EXPECT_EQ(stamp->modifiedNs, 1000000000000);
        if (size == 0) continue;
        bytes.back() = static_cast<char>(bytes.back() ^ 1);
        TempDir::put(f, bytes);
        setTime(f, 2000000000000);
        EXPECT_TRUE(changedOnDisk(f, stamp));
    }
}
} // namespace

} // namespace cse
