#include "picture/BitmapExport.h"

#include <QImage>
#include <QImageWriter>

bool saveBitmap24(const QImage& picture, const QString& fileName) {
    // An opaque 32-bit picture is written by the BMP writer with 24 bits a pixel; one with
    // an alpha channel would get 32.
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    QImageWriter writer(fileName, "bmp");
    return writer.write(opaque);
}
