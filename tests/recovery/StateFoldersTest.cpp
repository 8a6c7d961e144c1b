#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "recovery/RecoveryStore.h"
#include "settings/Profile.h"
#include "settings/RecentFiles.h"
#include "settings/TempFolder.h"

namespace cse {

namespace {
// With HOME and the XDG variables unset, the settings file, the recent list and the recovery
// folder are all found under the home the password file gives the user: never under a home
// that is not the user's, never under the current folder.
TEST(StateFolders, WithoutHomeAllAreUnderThePasswordFilesHome) {
    EnvGuard home("HOME", nullptr);
    EnvGuard config("XDG_CONFIG_HOME", nullptr);
    EnvGuard state("XDG_STATE_HOME", nullptr);
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_TRUE(pw && pw->pw_dir);
    const std::string user = pw->pw_dir;
    struct stat st {};
    if (::stat(user.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        // This user's home does not exist: then there is no folder at all.
        EXPECT_EQ(profilePath(), "");
        EXPECT_EQ(recentFilesPath(), "");
        EXPECT_EQ(recoveryFolder(), "");
        return;
    }
    namespace fs = std::filesystem;
    EXPECT_EQ(profilePath(), (fs::path(user) / ".config/VARNEL.INI").string());
    EXPECT_EQ(recentFilesPath(), (fs::path(user) / ".config/cross-section-editor/recent-files").string());
    EXPECT_EQ(recoveryFolder(), (fs::path(user) / ".local/state/cross-section-editor").string());
}

// A HOME that does not exist is passed over (a folder under it would make it): the folders
// come from the password file instead.
TEST(StateFolders, AHomeThatDoesNotExistIsPassedOverAndNotMade) {
    TempFolder scratch;
    const std::string missing = scratch / "gone-home";
    EnvGuard home("HOME", missing.c_str());
    EnvGuard config("XDG_CONFIG_HOME", nullptr);
    EnvGuard state("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(recoveryFolder().rfind(missing, 0), std::string::npos) << recoveryFolder();
    EXPECT_EQ(profilePath().rfind(missing, 0), std::string::npos) << profilePath();
    EXPECT_EQ(recentFilesPath().rfind(missing, 0), std::string::npos) << recentFilesPath();
}

// No folder at all: the store cannot open, and says why.
TEST(StateFolders, NoRecoveryFolderIsAReasonNotAGuess) {
    RecoveryStore store{""};
    const auto problem = store.open();
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "no home folder was found");
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(store.write("x", {}));
}
} // namespace

} // namespace cse
