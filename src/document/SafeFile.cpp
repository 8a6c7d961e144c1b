#include "document/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {
// Enough tries to step past temporary files that an earlier crash may have left behind.
constexpr int kTempNameTries = 100;

std::string reason(int code) {
    return std::generic_category().message(code != 0 ? code : EIO);
}

// The file that is really replaced: through a symbolic link, the one it points to.
fs::path replacedFile(const std::string& path) {
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        fs::path real = fs::weakly_canonical(path, ec);
        if (!ec) return real;
    }
    return path;
}

// Creates a temporary file beside the target that did not exist before ("x" mode), so an
// unrelated file of the same name is never overwritten.
std::FILE* createTemp(const fs::path& target, fs::path& temp, int& error) {
    for (int i = 0; i < kTempNameTries; ++i) {
        temp = target;
        temp += i == 0 ? ".tmp" : ".tmp" + std::to_string(i);
        errno = 0;
        if (std::FILE* f = std::fopen(temp.c_str(), "wbx")) return f;
        error = errno;
        if (error != EEXIST) return nullptr;
    }
    return nullptr;
}

bool syncToDisk(std::FILE* f) {
#if __has_include(<unistd.h>)
    return ::fsync(::fileno(f)) == 0;
#else
    (void)f;
    return true;
#endif
}

bool writeAll(std::FILE* f, const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
           syncToDisk(f);
}

void keepPermissions(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    auto status = fs::status(from, ec);
    if (!ec && fs::exists(status)) fs::permissions(to, status.permissions(), ec);
}
} // namespace

std::optional<std::string> writeFileSafely(const std::string& path, const std::string& bytes) {
    const fs::path target = replacedFile(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) return reason(EISDIR);

    fs::path temp;
    int error = 0;
    std::FILE* f = createTemp(target, temp, error);
    if (!f) return reason(error);

    errno = 0;
    bool written = writeAll(f, bytes);
    error = errno;
    errno = 0;
    if (std::fclose(f) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) {
        keepPermissions(target, temp);
        errno = 0;
        if (std::rename(temp.c_str(), target.c_str()) == 0) return std::nullopt;
        error = errno;
    }
    std::remove(temp.c_str());
    return reason(error);
}
