// What a write for the user may replace: regular files only, through links to the file they
// lead to, never a file the user may not write, and never leaving its temporary files behind.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "document/SafeFile.h"
#include "document/TempDir.h"
#include "support/OrdinaryUser.h"

namespace cse {

namespace {
namespace fs = std::filesystem;

// Everything under a folder, each entry as its kind and, for files and links, what they
// hold: a refused write must leave it as it was, a done one change only the target.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().lexically_relative(root).string();
        const auto kind = e.symlink_status().type();
        std::string what;
        switch (kind) {
        case fs::file_type::symlink: what = "link " + fs::read_symlink(e.path()).string(); break;
        case fs::file_type::regular: what = "file " + TempDir::get(e.path().string()); break;
        case fs::file_type::directory: what = "folder"; break;
        case fs::file_type::fifo: what = "fifo"; break;
        case fs::file_type::socket: what = "socket"; break;
        case fs::file_type::character: what = "device"; break;
        default: what = "other"; break;
        }
        entries[name] = what;
    }
    return entries;
}

void MakeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    ::close(fd);
}

struct TargetRow {
    const char* name;
    std::function<void(const fs::path&)> make; // builds the scene under the folder
    const char* written;                        // the path given to the write
    const char* refusal;                        // nullptr when the write is done
    const char* replaced;                       // the file that then holds the bytes
};

void PrintTo(const TargetRow& row, std::ostream* out) {
    *out << row.name;
}

class SafeFileTarget : public testing::TestWithParam<TargetRow> {};

TEST_P(SafeFileTarget, ReplacesOnlyARegularFileThroughItsLinks) {
    const TargetRow& r = GetParam();
    TempDir dir;
    r.make(dir.path());
    auto expected = Snapshot(dir.path());
    const auto refusal = writeFileSafely(dir / r.written, "new");
    if (r.refusal) {
        EXPECT_EQ(refusal, std::optional<std::string>(r.refusal));
    } else {
        EXPECT_EQ(refusal, std::nullopt);
        expected[r.replaced] = "file new";
    }
    // Anything else, and no temporary file in any folder.
    EXPECT_EQ(Snapshot(dir.path()), expected);
}

const std::string kLongName(250, 'n');

INSTANTIATE_TEST_SUITE_P(
    Rows, SafeFileTarget,
    testing::Values(
        TargetRow{"regular_file", [](const fs::path& d) { TempDir::put(d / "a.png", "old"); },
                  "a.png", nullptr, "a.png"},
        TargetRow{"new_file", [](const fs::path&) {}, "a.png", nullptr, "a.png"},
        TargetRow{"long_name", [](const fs::path& d) { TempDir::put(d / kLongName, "old"); },
                  kLongName.c_str(), nullptr, kLongName.c_str()},
        TargetRow{"link_to_a_file",
                  [](const fs::path& d) {
                      TempDir::put(d / "real.png", "old");
                      fs::create_symlink("real.png", d / "link.png");
                  },
                  "link.png", nullptr, "real.png"},
        TargetRow{"absolute_link",
                  [](const fs::path& d) {
                      fs::create_directory(d / "pictures");
                      TempDir::put(d / "pictures/real.png", "old");
                      fs::create_symlink(d / "pictures/real.png", d / "link.png");
                  },
                  "link.png", nullptr, "pictures/real.png"},
        // one/link -> ../two/mid (from one), two/mid -> end/file (from two).
        TargetRow{"relative_chain_across_folders",
                  [](const fs::path& d) {
                      fs::create_directories(d / "one");
                      fs::create_directories(d / "two/end");
                      TempDir::put(d / "two/end/file", "old");
                      TempDir::put(d / "one/end", "decoy");
                      fs::create_symlink("end/file", d / "two/mid");
                      fs::create_symlink("../two/mid", d / "one/link");
                  },
                  "one/link", nullptr, "two/end/file"},
        // Through a linked folder, ".." in a link is the real folder's parent.
        TargetRow{"dot_dot_after_a_linked_folder",
                  [](const fs::path& d) {
                      fs::create_directories(d / "real/inner");
                      TempDir::put(d / "real/file", "old");
                      fs::create_directory_symlink("real/inner", d / "shortcut");
                      fs::create_symlink("../file", d / "real/inner/link");
                  },
                  "shortcut/link", nullptr, "real/file"},
        // A link to nothing in a folder that exists creates the file it names.
        TargetRow{"dangling_link",
                  [](const fs::path& d) { fs::create_symlink("made.png", d / "link.png"); },
                  "link.png", nullptr, "made.png"},
        TargetRow{"dangling_link_into_no_folder",
                  [](const fs::path& d) { fs::create_symlink("none/made.png", d / "link.png"); },
                  "link.png", "No such file or directory", nullptr},
        TargetRow{"link_loop",
                  [](const fs::path& d) {
                      fs::create_symlink("b", d / "a");
                      fs::create_symlink("a", d / "b");
                  },
                  "a", "Too many levels of symbolic links", nullptr},
        TargetRow{"fifo", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "f").c_str(), 0666), 0); },
                  "f", "Not a regular file", nullptr},
        TargetRow{"link_to_a_fifo",
                  [](const fs::path& d) {
                      ASSERT_EQ(::mkfifo((d / "f").c_str(), 0666), 0);
                      fs::create_symlink("f", d / "link.png");
                  },
                  "link.png", "Not a regular file", nullptr},
        TargetRow{"link_to_a_socket",
                  [](const fs::path& d) {
                      MakeSocket(d / "s");
                      fs::create_symlink("s", d / "link.png");
                  },
                  "link.png", "Not a regular file", nullptr},
        TargetRow{"link_to_a_folder",
                  [](const fs::path& d) {
                      fs::create_directory(d / "folder");
                      fs::create_symlink("folder", d / "link.png");
                  },
                  "link.png", "Is a directory", nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

// A device node of its own (the null device's numbers) in the test's folder: only root may
// make one, and the system's own must never be the target of a test that could fail.
TEST(SafeFile, ALinkToADeviceNodeIsRefused) {
    TempDir dir;
    if (::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "only root makes device nodes";
    fs::create_symlink("null", dir / "link.png");
    EXPECT_EQ(writeFileSafely(dir / "link.png", "new"), std::optional<std::string>("Not a regular file"));
    EXPECT_TRUE(fs::is_character_file(dir / "null"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_EQ(dir.Count(), 2);
}

// The permissions of a file, not of its folder, say whether it may be replaced. Run as an
// ordinary user in a folder anyone may write, where a rename alone would replace any file.
TEST(SafeFile, AFileTheUserMayNotWriteIsNotReplaced) {
    const SharedStateFolder state; // shared.png, root's, is written in place
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    TempDir::put(dir / "locked.png", "old");
    fs::permissions(dir / "locked.png", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink("locked.png", dir / "link.png");
    TempDir::put(dir / "shared.png", "old");
    fs::permissions(dir / "shared.png", fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::group_write |
                                            fs::perms::others_read | fs::perms::others_write);
    const auto answer = asOrdinaryUser([&] {
        std::string seen;
        for (const char* name : {"locked.png", "link.png", "shared.png", "new.png"})
            seen += std::string(name) + ": " + writeFileSafely(dir / name, "new").value_or("written") + "\n";
        return seen;
    });
    if (!answer) GTEST_SKIP() << "could not run as an ordinary user";
    EXPECT_EQ(*answer, "locked.png: Permission denied\n"
                       "link.png: Permission denied\n"
                       "shared.png: written\n"
                       "new.png: written\n");
    EXPECT_EQ(TempDir::get(dir / "locked.png"), "old");
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_EQ(TempDir::get(dir / "shared.png"), "new");
    EXPECT_EQ(fs::status(dir / "shared.png").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    EXPECT_EQ(TempDir::get(dir / "new.png"), "new");
    EXPECT_EQ(dir.Count(), 4);
}

// A write killed part-way, as a full disk's signal or a crash would: the process that
// writes is ended by the file-size limit while it writes the temporary file.
void KillWhileWriting(const std::string& path) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0}, small{4096, 4096};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        writeFileSafely(path, std::string(1 << 20, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
}

std::vector<std::string> TempsBeside(const TempDir& dir, const std::string& target) {
    std::vector<std::string> temps;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (isTemporaryNameFor(e.path().filename().string(), target)) temps.push_back(e.path().string());
    return temps;
}

TEST(SafeFile, TheNextWriteRemovesTheTemporaryFileOfAKilledOne) {
    TempDir dir;
    const std::string file = dir / "a.cs";
    TempDir::put(file, "old");
    KillWhileWriting(file);
    EXPECT_EQ(TempDir::get(file), "old");
    ASSERT_EQ(TempsBeside(dir, "a.cs").size(), 1u) << "the killed write left its file";
    ASSERT_EQ(dir.Count(), 2);

    EXPECT_EQ(writeFileSafely(file, "new"), std::nullopt);
    EXPECT_EQ(TempDir::get(file), "new");
    EXPECT_EQ(dir.Count(), 1);
}

// Only our own names beside the file written, only regular files, and none that a write
// still running holds.
TEST(SafeFile, ClearingUpRemovesNothingThatIsNotALeftTemporaryFile) {
    TempDir dir;
    const std::string file = dir / "a.cs";
    KillWhileWriting(file);
    const auto left = TempsBeside(dir, "a.cs");
    ASSERT_EQ(left.size(), 1u);
    const std::string letters = left[0].substr(left[0].size() - 6);
    ASSERT_TRUE(isTemporaryNameFor(".a.cs.cse-tmp-" + letters, "a.cs")) << "the name the tests rely on";

    const std::vector<std::string> others = {
        "a.cs.tmp",           ".a.cs.tmp",           ".a.cs.cse-tmp-abcde",  ".a.cs.cse-tmp-abcdefg",
        ".a.cs.cse-tmp-ab_def", ".b.cs.cse-tmp-abcdef", "a.cs.cse-tmp-abcdef", ".a.cs.cse-tmp-abcdef~"};
    for (const auto& name : others) TempDir::put(dir / name, "user's");
    fs::create_directory(dir / ".a.cs.cse-tmp-Folder");
    TempDir::put(dir / "kept", "user's");
    fs::create_symlink("kept", dir / ".a.cs.cse-tmp-Linkto");
    // A write in another editor, still running: its file is open and locked.
    const std::string live = dir / ".a.cs.cse-tmp-Live01";
    TempDir::put(live, "half");
    const int held = ::open(live.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_EQ(writeFileSafely(file, "new"), std::nullopt);
    EXPECT_FALSE(fs::exists(left[0]));
    for (const auto& name : others) EXPECT_EQ(TempDir::get(dir / name), "user's") << name;
    EXPECT_TRUE(fs::is_directory(dir / ".a.cs.cse-tmp-Folder"));
    EXPECT_TRUE(fs::is_symlink(dir / ".a.cs.cse-tmp-Linkto"));
    EXPECT_EQ(TempDir::get(dir / "kept"), "user's");
    EXPECT_EQ(TempDir::get(live), "half");

    // Once that write has ended, its file is left over too.
    ::close(held);
    EXPECT_EQ(writeFileSafely(file, "newer"), std::nullopt);
    EXPECT_FALSE(fs::exists(live));
    EXPECT_EQ(TempDir::get(file), "newer");
}
} // namespace

} // namespace cse
