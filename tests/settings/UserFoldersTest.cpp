/*
 * Tests how the folder for a user's files is chosen, first through chooseUserFolder with its
 * inputs passed in, then through configFolder and stateFolder reading the real environment. The
 * second test changes that environment through guards that restore it on leaving their scope.
 */
#include <gtest/gtest.h>

#include "settings/TempFolder.h"
#include "settings/UserFolders.h"

namespace cse {

namespace {
// Which folder the rule picks: an absolute XDG variable, else $HOME, else the password
// file's home, a home only when it is a folder that exists; else none at all.
TEST(UserFolders, TheRulePicksTheFirstUsableFolder) {
    // Two separate homes, so the expected path shows which one was picked.
    TempFolder home, passwordHome;
    // These strings must outlive the rows, which keep only pointers into them.
    const std::string h = home.path().string(), p = passwordHome.path().string();
    const std::string missing = home / "no-such-home";
    const struct {
        const char* what;
        const char* xdg;
        const char* home;
        const char* password;
        std::string expected;
    } rows[] = {
        {"absolute xdg", "/xdg/state", h.c_str(), p.c_str(), "/xdg/state"},
        {"absolute xdg, no home at all", "/xdg/state", nullptr, nullptr, "/xdg/state"},
        {"relative xdg", "rel/state", h.c_str(), p.c_str(), home / ".local/state"},
        {"empty xdg", "", h.c_str(), p.c_str(), home / ".local/state"},
        {"HOME unset", nullptr, nullptr, p.c_str(), passwordHome / ".local/state"},
        {"HOME empty", nullptr, "", p.c_str(), passwordHome / ".local/state"},
        {"HOME relative", nullptr, "relative", p.c_str(), passwordHome / ".local/state"},
        {"HOME missing", nullptr, missing.c_str(), p.c_str(), passwordHome / ".local/state"},
        {"HOME a file", nullptr, "/etc/passwd", p.c_str(), passwordHome / ".local/state"},
        {"no home anywhere", nullptr, nullptr, "/nonexistent", ""},
        {"nothing at all", nullptr, nullptr, nullptr, ""},
        {"password home relative", nullptr, nullptr, "home/user", ""},
    };
    // The suffix is added to a home only; an XDG value is returned as it stands, and /xdg/state
    // need not exist. An empty result means no folder was found.
    for (const auto& r : rows)
        EXPECT_EQ(chooseUserFolder(r.xdg, r.home, r.password, ".local/state"), r.expected) << r.what;
}

TEST(UserFolders, ConfigAndStateFollowTheirOwnVariablesAndShareTheHome) {
    TempFolder home;
    // HOME must name an existing folder, or the rule would pass over it.
    EnvGuard user("HOME", home.path().c_str());
    {
        // A null value unsets the variable. The inner scope ends these guards before the next pair
        // sets new values.
        EnvGuard config("XDG_CONFIG_HOME", nullptr);
        EnvGuard state("XDG_STATE_HOME", nullptr);
        EXPECT_EQ(configFolder(), home / ".config");
        EXPECT_EQ(stateFolder(), home / ".local/state");
    }
    // Different values show that neither function reads the other's variable.
    EnvGuard config("XDG_CONFIG_HOME", "/c");
    EnvGuard state("XDG_STATE_HOME", "/s");
    EXPECT_EQ(configFolder(), "/c");
    EXPECT_EQ(stateFolder(), "/s");
}
} // namespace

} // namespace cse
