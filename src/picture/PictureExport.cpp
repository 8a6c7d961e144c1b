/*
 * Turns a picture into the bytes of a PNG, BMP, SVG or PDF file and writes them out. Raster
 * formats encode the finished image, while vector formats run the painter's drawing again and take
 * only the size from that image. The whole file is built in memory first, so an encoding failure
 * is reported before the target is touched. Encoders signal failure with an empty optional,
 * whereas the exporting functions return an empty optional on success and a message otherwise.
 */
#include "picture/PictureExport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "document/SafeFile.h"
#include "picture/PictureSubject.h"
#include "picture/PainterPicture.h"

namespace cse {

namespace {
// The vector formats get one device unit a pixel: SVG user units are pixels, and a PDF
// point at 72 points an inch is one pixel at that resolution.
constexpr int kVectorResolution = 72;

std::optional<QByteArray> rasterBytes(const QImage& picture, const char* format) {
    // Opaque 32-bit pixels: the BMP writer then uses 24 bits a pixel, as Save As Bitmap does.
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(opaque)) return std::nullopt;
    return bytes;
}

std::optional<QByteArray> svgBytes(const PictureSubject& subject, const QSize& surface) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(surface);
    svg.setViewBox(QRect(QPoint(0, 0), surface));
    svg.setResolution(kVectorResolution);
    svg.setTitle("Cross Section");
    QPainter painter;
    if (!painter.begin(&svg)) return std::nullopt;
    paintWithPainter(subject, painter, surface);
    // The generator writes its document to the buffer when painting ends, so this must come before
    // `bytes` is returned.
    if (!painter.end()) return std::nullopt;
    return bytes;
}

std::optional<QByteArray> pdfBytes(const PictureSubject& subject, const QSize& surface) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kVectorResolution);
    pdf.setTitle("Cross Section");
    // The page is measured in points and the resolution is 72 an inch, so an 800 by 600 surface
    // gives a page of 800 by 600 units. Zero margins put the painter's origin at the page corner.
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(surface), QPageSize::Point),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&pdf)) return std::nullopt;
    paintWithPainter(subject, painter, surface);
    // Ending explicitly completes the PDF in the buffer and lets a failure be seen, which the
    // painter's destructor could not report.
    if (!painter.end()) return std::nullopt;
    return bytes;
}

std::string failure(const QString& fileName, const std::string& reason) {
    return "Cannot export '" + fileName.toStdString() + "': " + reason;
}
} // namespace

std::optional<PictureFormat> pictureFormatFor(const QString& fileName) {
    // Only the text after the last dot counts: "plan.v2.PNG" gives "png", and a name without a dot
    // gives an empty suffix that matches no format.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == "png") return PictureFormat::Png;
    if (suffix == "bmp") return PictureFormat::Bmp;
    if (suffix == "svg") return PictureFormat::Svg;
    if (suffix == "pdf") return PictureFormat::Pdf;
    return std::nullopt;
}

std::optional<QByteArray> encodePicture(const PictureSubject& subject, const QImage& picture,
                                        PictureFormat format) {
    switch (format) {
    case PictureFormat::Png:
        return rasterBytes(picture, "png");
    case PictureFormat::Bmp:
        return rasterBytes(picture, "bmp");
    case PictureFormat::Svg:
        return svgBytes(subject, picture.size());
    case PictureFormat::Pdf:
        return pdfBytes(subject, picture.size());
    }
    // Reached only by a value that is none of the enumerators.
    return std::nullopt;
}

std::optional<std::string> exportPicture(const PictureSubject& subject, const QImage& picture,
                                         const QString& fileName, PictureFormat format) {
    const std::optional<QByteArray> bytes = encodePicture(subject, picture, format);
    if (!bytes) return failure(fileName, "the picture could not be encoded");
    // A result here is the reason the write failed; `failure` puts the file name in front of it.
    if (auto reason = writeFileSafely(QFile::encodeName(fileName).toStdString(), bytes->toStdString()))
        return failure(fileName, *reason);
    return std::nullopt;
}

std::optional<std::string> unknownFormat(const QString& fileName) {
    if (pictureFormatFor(fileName)) return std::nullopt;
    return failure(fileName, "unknown picture format (use .png, .bmp, .svg or .pdf)");
}

std::optional<std::string> exportPicture(const PictureSubject& subject, const QImage& picture,
                                         const QString& fileName) {
    // This check must come first, since the next line dereferences the format without testing it.
    if (auto message = unknownFormat(fileName)) return message;
    return exportPicture(subject, picture, fileName, *pictureFormatFor(fileName));
}

} // namespace cse
