#include "picture/BitmapExport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include "document/SafeFile.h"

namespace cse {

std::optional<std::string> writeBitmap24(const QImage& picture, const QString& fileName) {
    // An opaque 32-bit picture is written by the BMP writer with 24 bits a pixel; one with
    // an alpha channel would get 32.
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(opaque)) return writer.errorString().toStdString();
    // Through a temporary file renamed over the old one: a failed write leaves an existing
    // picture of that name as it was.
    return writeFileSafely(QFile::encodeName(fileName).toStdString(), bytes.toStdString());
}

QString bitmapFailedMessage(const QString& fileName, const std::string& reason) {
    return "Cannot create file " + fileName + "\n" + QString::fromStdString(reason);
}

} // namespace cse
