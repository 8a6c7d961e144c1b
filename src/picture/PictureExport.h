#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include "picture/PictureSubject.h"

class QImage;

namespace cse {

// The file formats a picture can be exported in.
enum class PictureFormat { Png, Bmp, Svg, Pdf };

// The format a file name asks for by its extension (any letter case); nothing for another.
std::optional<PictureFormat> pictureFormatFor(const QString& fileName);

// The file's bytes for the picture of `subject` on a surface of `picture`'s size. The raster
// formats hold `picture`'s pixels exactly (BMP with 24 bits a pixel, as Save As Bitmap
// writes it); the vector formats replay the painter's drawing of the picture, one unit a
// pixel. Nothing when the encoder failed.
std::optional<QByteArray> encodePicture(const PictureSubject& subject, const QImage& picture,
                                        PictureFormat format);

// Writes the picture to `fileName` in `format` without ever leaving a partial file: the
// bytes go to a temporary file beside it that is renamed over the target only once
// complete. Answers nothing on success, otherwise a one-line message naming the path.
std::optional<std::string> exportPicture(const PictureSubject& subject, const QImage& picture,
                                         const QString& fileName, PictureFormat format);
// The one-line message for a name whose extension names no format; nothing when it does.
std::optional<std::string> unknownFormat(const QString& fileName);
// The same with the format taken from the name's extension; an unknown one is an error.
std::optional<std::string> exportPicture(const PictureSubject& subject, const QImage& picture,
                                         const QString& fileName);

} // namespace cse
