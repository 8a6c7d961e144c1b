#pragma once
#include <grp.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The user and group ids "nobody" has on Debian: an ordinary user who owns no test file.
inline constexpr uid_t kOrdinaryUser = 65534;

// Whether a user who owns none of them may pass through every folder above `path`, so
// that a process of kOrdinaryUser can reach it at all. On a real machine the root of the
// file system and the temporary folder are open to everyone; a root made for trying the
// project (a chroot whose own root is closed to others) is not, and there not even the C
// library can be loaded by another user.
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

// Gives up every capability for good: the process stays root by id but file permissions
// then hold for it as for the owner of the files it made, read-only ones included. Used
// where kOrdinaryUser could not reach the files (see othersMayReach).
inline bool dropEveryCapability() {
    for (int cap = 0; cap <= CAP_LAST_CAP; ++cap)
        if (::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capset, &header, none) == 0;
}

// Runs `work` as an ordinary user, so that file permissions hold as they do for users (root
// may write any file, read-only or not). Under root it runs in a child process whose ids
// are dropped to kOrdinaryUser with no other groups, or, where that user could not reach
// the temporary folder, that gives up every capability; otherwise it runs here. Answers
// what `work` answered, or nothing when the child could not drop its rights or did not
// finish. Files the child is to touch must lie in a folder that user may enter and write.
inline std::optional<std::string> asOrdinaryUser(const std::function<std::string()>& work) {
    if (::geteuid() != 0) return work();
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(channel[0]);
        if (othersMayReach(std::filesystem::temp_directory_path())) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryUser) != 0 ||
                ::setuid(kOrdinaryUser) != 0 || ::geteuid() == 0)
                ::_exit(3);
        } else if (!dropEveryCapability()) {
            ::_exit(3);
        }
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
