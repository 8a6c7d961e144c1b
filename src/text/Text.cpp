/*
 * Converts 8-bit strings to Qt text and back, under two separate rules. Contents are decoded as a
 * whole, so one malformed byte switches the entire text to Latin-1. File names are decoded one
 * character at a time, so a bad byte affects only itself, and the encoder reverses that
 * substitution.
 */
#include "text/Text.h"

#include <QStringDecoder>

namespace cse {

QString toQt(const std::string& text) {
    // Stateless makes a character cut short at the end count as an error instead of being held for
    // a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError()) return decoded;
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string fromQt(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF) return text.toStdString();
    return text.toLatin1().toStdString();
}

// `at` must be below text.size().
std::size_t utf8CharacterLength(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // Narrowing this range rejects overlong forms after E0 and F0, surrogates after ED and codes
    // past U+10FFFF after F4.
    unsigned char low = 0x80, high = 0xBF; // the range of the byte after the lead
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Checked before any later byte is read.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

namespace {
// A byte that is not part of any UTF-8 character stands in a file name's text as an
// unpaired low surrogate, U+DC80 to U+DCFF, which no well-formed UTF-8 decodes to.
constexpr char16_t kStrayByteBase = 0xDC00;
} // namespace

QString pathToQt(const std::string& path) {
    QString text;
    text.reserve(static_cast<qsizetype>(path.size()));
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t length = utf8CharacterLength(path, at);
        if (length == 0) {
            // Byte E9 becomes U+DCE9; ASCII never gets here, as its length is 1.
            text +=
                QChar(static_cast<char16_t>(kStrayByteBase + static_cast<unsigned char>(path[at])));
            ++at;
            continue;
        }
        text += QString::fromUtf8(path.data() + at, static_cast<qsizetype>(length));
        at += length;
    }
    return text;
}

std::string pathFromQt(const QString& path) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(path.size()));
    qsizetype start = 0; // the first character not yet encoded
    const auto flush = [&](qsizetype end) {
        bytes += path.mid(start, end - start).toUtf8().toStdString();
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        // U+1F480 is D83D DC80: its second half looks like a stray byte, but the high surrogate
        // before it keeps the pair whole.
        const bool paired =
            QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(path.at(i - 1).unicode());
        if (c < kStrayByteBase + 0x80 || c > kStrayByteBase + 0xFF || paired) continue;
        // Encodes the pending text first, keeping the bytes in order.
        flush(i);
        bytes += static_cast<char>(c - kStrayByteBase);
        start = i + 1;
    }
    flush(path.size());
    return bytes;
}

} // namespace cse
