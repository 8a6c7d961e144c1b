#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "document/TempDir.h"

namespace cse {

// A private temporary folder with XDG_STATE_HOME and XDG_CONFIG_HOME pointed into it for
// the test's length, so no test sees a real recovery file or list, nor another test's.
class XdgHome {
  public:
    XdgHome() {
        setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    }
    ~XdgHome() {
        unsetenv("XDG_STATE_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
    XdgHome(const XdgHome&) = delete;
    XdgHome& operator=(const XdgHome&) = delete;

    TempDir home;
};

class XdgFixture : public ::testing::Test, public XdgHome {};

} // namespace cse
