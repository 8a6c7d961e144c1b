#pragma once
#include <optional>
#include <string>

#include "files/FileWrite.h"

namespace cse {

// Every file the editor writes for the user (documents, bitmaps, exported pictures) goes
// through the one primitive, writeFile, under its rules: a regular file only, links
// followed to their file (not another user's link in a shared sticky folder), never a file
// the user may not write, the file kept what it is (its other names, owner, group, mode),
// temporary files of killed writes cleared up.
inline std::optional<std::string> writeFileSafely(const std::string& path, const std::string& bytes) {
    return writeFile(path, bytes);
}

} // namespace cse
