#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace cse {

// Gives every test fresh, empty settings and state folders (XDG_CONFIG_HOME and
// XDG_STATE_HOME), removed when the test ends. The tests of one suite share a process, so
// without it a test would meet the settings, recent list and recovery sets an earlier test
// left, or a folder a fixture named and has since removed.
class FreshUserFolders : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "cse-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        folder_ = pattern;
        std::filesystem::create_directory(folder_ / "config");
        std::filesystem::create_directory(folder_ / "state");
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (folder_.empty()) return;
        std::error_code ignored;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder_, ignored);
        folder_.clear();
    }

private:
    std::filesystem::path folder_;
};

} // namespace cse
