#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace cse {

// A tree deeper than PATH_MAX under a folder, made and taken down a folder at a time (the
// system takes no name that long in one call).
class DeepTree {
  public:
    DeepTree(const std::string& top, int depth) : path(top) {
        int at = ::open(top.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const std::string part(200, 'd');
        for (int i = 0; i < depth && at >= 0; ++i) {
            ::mkdirat(at, part.c_str(), 0700);
            folders.push_back(at);
            at = ::openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            path += "/" + part;
        }
        if (at >= 0) folders.push_back(at);
    }
    ~DeepTree() {
        for (auto i = folders.size(); i-- > 0;) {
            // What the test put in the deepest folder, then each folder from the one above.
            if (i + 1 == folders.size()) ::unlinkat(folders[i], "level.cs", 0);
            if (i > 0) ::unlinkat(folders[i - 1], std::string(200, 'd').c_str(), AT_REMOVEDIR);
            ::close(folders[i]);
        }
    }
    // Writes a file into the deepest folder.
    void put(const char* name, const std::string& bytes) const {
        const int fd =
            ::openat(folders.back(), name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(fd);
    }

    std::string path; // the deepest folder's full name
  private:
    std::vector<int> folders;
};

} // namespace cse
