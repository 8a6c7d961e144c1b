#pragma once
#include <optional>
#include <string>

// Replaces the file at path with bytes so that it is never left half written: the bytes go
// to a new file beside it, are flushed to the disk, and only then is that file renamed over
// the old one. Answers nothing on success, otherwise the system's reason, with the old file
// as it was and no temporary file left behind. Every file the editor writes for the user
// (documents, bitmaps, exported pictures) goes through here, under these rules:
// - Only a regular file is replaced. A symbolic link keeps the link and replaces the
//   regular file it leads to (through a chain of links, relative targets taken from the
//   folder of the link that names them); a link that leads to nothing creates the file it
//   names when that file's folder exists. A folder, device, FIFO or socket, directly or
//   through a link, is refused.
// - A file the user may not write is refused, although the folder's permission alone would
//   let a rename replace it. A replaced file keeps its permissions.
// - The temporary file is ".NAME.cse-tmp-" and six letters or digits, beside the replaced
//   file, locked while it is written. Such files of the same name that no running write
//   holds are what a write killed part-way left behind, and each write removes them.
std::optional<std::string> writeFileSafely(const std::string& path, const std::string& bytes);

// Whether `name` (a bare file name) is a temporary name that a write of the file named
// `targetName` makes.
bool isTemporaryNameFor(const std::string& name, const std::string& targetName);
