/*
 * Maps the elements to a factor 1 surface and hands them to the export encoder as SVG.
 */
#include "picture/ClipboardPicture.h"

#include <QImage>

#include "picture/PictureExport.h"
#include "picture/PictureSubject.h"
#include "view/Zoom.h"

namespace cse {

QByteArray elementsSvg(const ElementTable& elements, const Settings& settings, const Grid& grid) {
    const SurfaceSize surface = surfaceForFactor(1.0);
    ViewTransform view;
    // The scales must come from the surface whose size the encoder gets, or places and size would
    // disagree.
    updateScales(view, surface.width, surface.height);
    // The vector formats take only the picture's size.
    const QImage size(surface.width, surface.height, QImage::Format_RGB32);
    return encodePicture(PictureSubject(elements, settings, grid, view), size, PictureFormat::Svg)
        .value_or(QByteArray());
}

} // namespace cse
