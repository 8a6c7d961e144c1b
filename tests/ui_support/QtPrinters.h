#pragma once
// How GoogleTest shows Qt's strings, bytes and characters in a failure: as quoted text
// rather than as a list of two-byte objects. The build gives this header to every window
// test before its first line, so that every file prints them alike. Qt's types are in the
// global namespace, where argument-dependent lookup finds these overloads.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <ostream>

// "text" in UTF-8, with the control characters, quotes, backslashes and characters that
// print as nothing (a lone surrogate, a zero-width mark) written as escapes.
void PrintTo(QStringView text, std::ostream* out);
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(QLatin1String text, std::ostream* out);
// 'c' (U+0063), escaped as a string's character is.
void PrintTo(QChar c, std::ostream* out);
// "bytes" as printable ASCII, anything else as \xHH: a byte array need not be text.
void PrintTo(QByteArrayView bytes, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
