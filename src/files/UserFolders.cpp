#include "files/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace cse {

namespace fs = std::filesystem;

namespace {
bool isAbsolute(const char* path) {
    return path && *path && fs::path(path).is_absolute();
}

// A home is used only when it is there: a folder under a home that does not exist would
// make the home itself, somewhere that is not the user's.
bool isFolder(const char* path) {
    struct stat st {};
    return isAbsolute(path) && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string passwordFileHome() {
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return found->pw_dir;
}

std::string userFolder(const char* variable, const char* underHome) {
    const char* xdg = std::getenv(variable);
    if (isAbsolute(xdg)) return chooseUserFolder(xdg, nullptr, nullptr, underHome);
    const char* home = std::getenv("HOME");
    // The password file is read only when $HOME will not do.
    const std::string passwordHome = isFolder(home) ? std::string() : passwordFileHome();
    return chooseUserFolder(xdg, home, passwordHome.c_str(), underHome);
}
} // namespace

std::string chooseUserFolder(const char* xdg, const char* home, const char* passwordHome,
                             const char* underHome) {
    if (isAbsolute(xdg)) return xdg;
    for (const char* candidate : {home, passwordHome})
        if (isFolder(candidate))
            return (fs::path(candidate) / underHome).string();
    return {};
}

std::string configFolder() {
    return userFolder("XDG_CONFIG_HOME", ".config");
}

std::string stateFolder() {
    return userFolder("XDG_STATE_HOME", ".local/state");
}

} // namespace cse
