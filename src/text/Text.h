#pragma once
#include <QString>
#include <cstddef>
#include <string>

namespace cse {

// Texts between the core, which keeps 8-bit strings as the files hold them, and the window.
// A text that is valid UTF-8 is read as UTF-8; any other is taken as Latin-1, the 8-bit
// text of files written on older systems, so no byte is lost or shown as garbage.
QString toQt(const std::string& text);
// Back to 8 bits: Latin-1 where every character fits, so files stay readable by the
// companion editor, UTF-8 otherwise.
std::string fromQt(const QString& text);

// The length of the well-formed UTF-8 character that starts at byte `at` of `text`, or 0
// when none does there (a stray continuation byte, an overlong form, an encoded surrogate,
// a code beyond U+10FFFF, a character cut short).
std::size_t utf8CharacterLength(const std::string& text, std::size_t at);

// File names as the file system spells them: bytes, most often UTF-8 but not always. A byte
// that is not part of a UTF-8 character becomes an unpaired surrogate (U+DC80 + the byte's
// value) and pathFromQt turns it back, so a name taken from the command line reaches the
// file system byte for byte. Other text decodes as UTF-8, as QFile::decodeName does.
QString pathToQt(const std::string& path);
std::string pathFromQt(const QString& path);

} // namespace cse
