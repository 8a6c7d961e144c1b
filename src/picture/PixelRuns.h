#pragma once
#include <QRgb>
#include <QtGlobal>
#include <cstring>

namespace cse {

// Row pieces are short (a label is a dozen pixels wide) and many; the library's fill and
// copy loops go pixel by pixel or through a call each. These move 16 bytes at a time, the
// last block overlapping the one before; up to 16 pixels (32 for a copy), as most pieces
// are, in two overlapping moves without a loop.
// Inline: they are called for every run of every row a repaint writes.
inline void fillPixels(QRgb* to, qsizetype n, QRgb colour) {
    const QRgb block[8] = {colour, colour, colour, colour, colour, colour, colour, colour};
    if (n < 4) {
        for (qsizetype i = 0; i < n; ++i)
            to[i] = colour;
        return;
    }
    if (n <= 8) {
        std::memcpy(to, block, 16);
        std::memcpy(to + n - 4, block, 16);
        return;
    }
    if (n <= 16) {
        std::memcpy(to, block, 32);
        std::memcpy(to + n - 8, block, 32);
        return;
    }
    for (qsizetype i = 0; i < n - 4; i += 4)
        std::memcpy(to + i, block, 16);
    std::memcpy(to + n - 4, block, 16);
}

inline void copyPixels(QRgb* to, const QRgb* from, qsizetype n) {
    if (n < 4) {
        for (qsizetype i = 0; i < n; ++i)
            to[i] = from[i];
        return;
    }
    if (n <= 8) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 4, from + n - 4, 16);
        return;
    }
    if (n <= 16) {
        std::memcpy(to, from, 32);
        std::memcpy(to + n - 8, from + n - 8, 32);
        return;
    }
    if (n <= 32) {
        std::memcpy(to, from, 64);
        std::memcpy(to + n - 16, from + n - 16, 64);
        return;
    }
    for (qsizetype i = 0; i < n - 4; i += 4)
        std::memcpy(to + i, from + i, 16);
    std::memcpy(to + n - 4, from + n - 4, 16);
}

} // namespace cse
