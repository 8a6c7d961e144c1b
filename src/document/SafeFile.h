#pragma once
#include <optional>
#include <string>

// Replaces the file at path with bytes so that it is never left half written: the bytes go
// to a new file beside it, are flushed to the disk, and only then is that file renamed over
// the old one. Answers nothing on success, otherwise the system's reason, with the old file
// as it was and no temporary file left behind. A path that is a symbolic link keeps the
// link and replaces the file it points to; a file being replaced keeps its permissions.
std::optional<std::string> writeFileSafely(const std::string& path, const std::string& bytes);
