#pragma once
#include <QString>

#include <optional>
#include <string>

class QImage;

namespace cse {

// Writes `picture` as a Windows bitmap file with 24 bits a pixel, its size and pixels
// exactly, replacing any file of that name whole or not at all. Nothing when written,
// otherwise why not.
std::optional<std::string> writeBitmap24(const QImage& picture, const QString& fileName);
// The same, answering only whether the file was written.
inline bool saveBitmap24(const QImage& picture, const QString& fileName) {
    return !writeBitmap24(picture, fileName);
}

// What Save As Bitmap says when the file could not be written: the classic words, then why.
QString bitmapFailedMessage(const QString& fileName, const std::string& reason);

} // namespace cse
