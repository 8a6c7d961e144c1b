#pragma once
#include <grp.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cse {

// The user and group ids "nobody" has on Debian: an ordinary user who owns no test file.
inline constexpr uid_t kOrdinaryUser = 65534;

// Whether a user who owns none of them may pass through every folder above `path`, so
// that a process of kOrdinaryUser can reach it at all. On a real machine the root of the
// file system and the temporary folder are open to everyone; a root made for trying the
// project (a chroot whose own root folder is closed to others) is not, and there not even
// the C library can be loaded by another user.
inline bool othersMayReach(const std::filesystem::path& path) {
    std::filesystem::path folder = std::filesystem::absolute(path);
    for (;;) {
        struct stat st{};
        if (::stat(folder.c_str(), &st) != 0) return false;
        if (S_ISDIR(st.st_mode) && !(st.st_mode & S_IXOTH)) return false;
        if (folder == folder.root_path()) return true;
        folder = folder.parent_path();
    }
}

// A root folder open to others, for a child process where the real one is closed (see
// othersMayReach): in a mount namespace of the child's own, an empty folder open to all
// gets every entry of the root bound onto it (links copied) and becomes the child's root.
// Every file is then the same file under the same name; only the closed root folder is
// out of the way. Made in two halves: the parent lists the root and makes the folder, so
// that the child, forked from a program with threads, only makes system calls.
class OpenRootView {
public:
    OpenRootView() {
        if (!needed()) return;
        std::string name = (std::filesystem::temp_directory_path() / "cse-root-XXXXXX").string();
        if (!::mkdtemp(name.data())) return;
        folder_ = name;
        std::ifstream mounts("/proc/self/mountinfo");
        for (std::string line; std::getline(mounts, line);)
            if (line.find(" shared:") != std::string::npos) noMountIsShared_ = false;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/", ec)) {
            Entry e;
            e.source = entry.path().string();
            e.target = folder_ + e.source;
            const auto status = entry.symlink_status();
            e.kind = std::filesystem::is_symlink(status)     ? Kind::Link
                     : std::filesystem::is_directory(status) ? Kind::Folder
                                                              : Kind::File;
            if (e.kind == Kind::Link)
                e.linkTo = std::filesystem::read_symlink(entry.path(), ec).string();
            entries_.push_back(std::move(e));
        }
    }
    ~OpenRootView() {
        if (!folder_.empty()) ::rmdir(folder_.c_str());
    }
    OpenRootView(const OpenRootView&) = delete;
    OpenRootView& operator=(const OpenRootView&) = delete;

    // Whether a child needs it at all.
    static bool needed() { return !othersMayReach("/"); }

    // In the child, before it gives up root: makes the open root its own.
    bool enter() const {
        if (folder_.empty()) return false;
        if (::unshare(CLONE_NEWNS) != 0) return false;
        // Nothing made here may reach the namespace of the tests. Where the root folder is
        // no mount point of its own (a chroot), it cannot be made private by name: then the
        // view is made only when no mount is shared with another namespace at all.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 &&
            (errno != EINVAL || !noMountIsShared_))
            return false;
        if (::mount("cse-root", folder_.c_str(), "tmpfs", 0, "mode=0755") != 0) return false;
        for (const Entry& e : entries_) {
            bool made = false;
            switch (e.kind) {
            case Kind::Link: made = ::symlink(e.linkTo.c_str(), e.target.c_str()) == 0; break;
            case Kind::Folder: made = ::mkdir(e.target.c_str(), 0755) == 0; break;
            case Kind::File: {
                const int fd = ::open(e.target.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
                made = fd >= 0 && ::close(fd) == 0;
                break;
            }
            }
            if (!made) return false;
            if (e.kind != Kind::Link &&
                ::mount(e.source.c_str(), e.target.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
                return false;
        }
        return ::chroot(folder_.c_str()) == 0 && ::chdir("/") == 0;
    }

private:
    enum class Kind { Folder, File, Link };
    struct Entry {
        std::string source, target, linkTo;
        Kind kind = Kind::File;
    };
    std::string folder_;
    std::vector<Entry> entries_;
    bool noMountIsShared_ = true;
};

// In a child process: becomes kOrdinaryUser with no other groups, through an open root
// view where the real root folder is closed to that user.
inline bool becomeOrdinaryUser(const OpenRootView& view) {
    if (OpenRootView::needed() && !view.enter()) return false;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kOrdinaryUser) == 0 &&
           ::setuid(kOrdinaryUser) == 0 && ::geteuid() != 0;
}

// Runs `work` as an ordinary user, so that file permissions hold as they do for users (root
// may write any file, read-only or not). Under root it runs in a child process whose ids
// are dropped to kOrdinaryUser with no other groups (see becomeOrdinaryUser); otherwise it
// runs here. Answers what `work` answered, or nothing when the child could not drop its
// ids or did not finish. Files the child is to touch must lie in a folder that user may
// enter and write.
inline std::optional<std::string> asOrdinaryUser(const std::function<std::string()>& work) {
    if (::geteuid() != 0) return work();
    const OpenRootView view;
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(channel[0]);
        if (!becomeOrdinaryUser(view)) ::_exit(3);
        const std::string answer = work();
        std::size_t done = 0;
        while (done < answer.size()) {
            const ssize_t n = ::write(channel[1], answer.data() + done, answer.size() - done);
            if (n <= 0) ::_exit(4);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string answer;
    char piece[4096];
    for (ssize_t n; (n = ::read(channel[0], piece, sizeof piece)) > 0;)
        answer.append(piece, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return answer;
}

// A state folder the ordinary user may make its own folder in (a write in place keeps its
// copy of the old content there), set as XDG_STATE_HOME for the object's life: a folder
// anyone may write, under the system's temporary folder, removed with what is in it.
class SharedStateFolder {
  public:
    SharedStateFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "cse-state-XXXXXX").string();
        if (::mkdtemp(name.data())) {
            path_ = name;
            ::chmod(name.c_str(), 0777);
        }
        if (const char* old = ::getenv("XDG_STATE_HOME")) old_ = old;
        ::setenv("XDG_STATE_HOME", path_.c_str(), 1);
    }
    ~SharedStateFolder() {
        old_ ? ::setenv("XDG_STATE_HOME", old_->c_str(), 1) : ::unsetenv("XDG_STATE_HOME");
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    SharedStateFolder(const SharedStateFolder&) = delete;
    SharedStateFolder& operator=(const SharedStateFolder&) = delete;

    // The folder of the copies in it.
    std::string copies() const { return path_ + "/cross-section-editor"; }
    // How many copies are left there.
    int copiesLeft() const {
        int n = 0;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(copies(), ec), end; !ec && it != end; it.increment(ec))
            n += it->path().extension() == ".copy";
        return n;
    }

  private:
    std::string path_;
    std::optional<std::string> old_;
};

} // namespace cse
