#pragma once
#include <QString>
#include <string>

// Texts between the core, which keeps 8-bit strings as the files hold them, and the window.
// A text that is valid UTF-8 is read as UTF-8; any other is taken as Latin-1, the 8-bit
// text of files written on older systems, so no byte is lost or shown as garbage.
QString toQt(const std::string& text);
// Back to 8 bits: Latin-1 where every character fits, so files stay readable by the
// companion editor, UTF-8 otherwise.
std::string fromQt(const QString& text);

// File names as the file system spells them.
QString pathToQt(const std::string& path);
std::string pathFromQt(const QString& path);
