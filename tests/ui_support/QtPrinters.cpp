/*
 * Writes Qt text and bytes as quoted, escaped output. The string overloads meet in printText,
 * which joins surrogate pairs and hands each code point to printCodePoint. ASCII characters and
 * raw bytes both end in printEscapedByte, so they are escaped by the same rules.
 */
#include "ui_support/QtPrinters.h"

#include <cstdio>

namespace {

void printEscapedByte(unsigned char byte, std::ostream& out) {
    switch (byte) {
    case '\n': out << "\\n"; return;
    case '\r': out << "\\r"; return;
    case '\t': out << "\\t"; return;
    case '"': out << "\\\""; return;
    case '\\': out << "\\\\"; return;
    default: break;
    }
    if (byte >= 0x20 && byte < 0x7f) {
        out << static_cast<char>(byte);
        return;
    }
    // Room for a backslash, x, two digits and the terminator: byte 0x01 gives \x01.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out << hex;
}

void printCodePoint(char32_t code, std::ostream& out) {
    if (code < 0x80) {
        printEscapedByte(static_cast<unsigned char>(code), out);
        return;
    }
    // A lone surrogate, a format character or an unassigned one would be invisible or
    // garbled: shown by its number.
    if (!QChar::isPrint(code)) {
        char number[16];
        std::snprintf(number, sizeof number, "\\u{%04X}", static_cast<unsigned>(code));
        out << number;
        return;
    }
    out << QString::fromUcs4(&code, 1).toStdString();
}

void printText(QStringView text, std::ostream& out) {
    out << '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The bound check comes before the look ahead, so a high surrogate at the end counts as
        // lone. The pair D83D DE00 becomes U+1F600, and the extra increment skips its second half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            printCodePoint(QChar::surrogateToUcs4(c, text[i + 1]), out);
            ++i;
        } else {
            printCodePoint(c.unicode(), out);
        }
    }
    out << '"';
}

} // namespace

void PrintTo(QStringView text, std::ostream* out) {
    printText(text, *out);
}

void PrintTo(const QString& text, std::ostream* out) {
    printText(text, *out);
}

void PrintTo(QLatin1String text, std::ostream* out) {
    printText(QString(text), *out);
}

void PrintTo(QChar c, std::ostream* out) {
    char number[16];
    std::snprintf(number, sizeof number, " (U+%04X)", static_cast<unsigned>(c.unicode()));
    *out << '\'';
    // The delimiters here are single quotes, so the escaping is the reverse of a string's: ' gets
    // a backslash and " does not.
    if (c == '\'')
        *out << "\\'";
    else if (c == '"')
        *out << '"';
    else
        printCodePoint(c.unicode(), *out);
    *out << '\'' << number;
}

void PrintTo(QByteArrayView bytes, std::ostream* out) {
    *out << '"';
    // Runs over the view's length, so a zero byte is printed as \x00 and does not end the output.
    for (const char byte : bytes)
        printEscapedByte(static_cast<unsigned char>(byte), *out);
    *out << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    PrintTo(QByteArrayView(bytes), out);
}
