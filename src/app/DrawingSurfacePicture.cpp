// The pictures a drawing surface keeps: the one shown, the canvas the next is drawn into,
// the part of the next that must be drawn at all, and the part of the surface it changed.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "app/DrawingSurface.h"
#include "app/ProblemMark.h"

namespace cse {

namespace {
// The first and the last column of `length` pixels at which two rows differ; nothing where
// they are the same.
std::optional<std::pair<int, int>> columnsThatDiffer(const QRgb* a, const QRgb* b, int length) {
    if (std::memcmp(a, b, static_cast<size_t>(length) * sizeof(QRgb)) == 0) return std::nullopt;
    int first = 0, last = length - 1;
    while (a[first] == b[first])
        ++first;
    while (a[last] == b[last])
        --last;
    return std::pair{first, last};
}

// The box of the pixels within `within` at which two RGB32 images of one size differ.
QRect pixelsThatDiffer(const QImage& before, const QImage& after, const QRect& within) {
    const QRect part = within & QRect(QPoint(0, 0), after.size());
    int left = after.width(), right = -1, top = -1, bottom = -1;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto columns = columnsThatDiffer(
            reinterpret_cast<const QRgb*>(before.constScanLine(y)) + part.left(),
            reinterpret_cast<const QRgb*>(after.constScanLine(y)) + part.left(), part.width());
        if (!columns) continue;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, part.left() + columns->first);
        right = std::max(right, part.left() + columns->second);
    }
    if (top < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

QImage DrawingSurface::takeCanvas() {
    const QSize size = pictureSize();
    QImage canvas = std::move(spare);
    spare = QImage();
    // One that someone else still holds (a test's copy of a picture shown) would be copied
    // as it is drawn into: a new one costs no more.
    if (canvas.size() != size || canvas.format() != QImage::Format_RGB32 || !canvas.isDetached())
        canvas = QImage(size, QImage::Format_RGB32);
    if (!canvas.isNull()) canvas.setDevicePixelRatio(pictureRatio());
    return canvas;
}

QRect DrawingSurface::partToDraw() const {
    return drawingScheduled ? scheduledPart : QRect(QPoint(0, 0), pictureSize());
}

void DrawingSurface::setPicture(const QImage& picture) {
    pending = false;
    if (!drawingScheduled) {
        // A picture from elsewhere is held against nothing.
        if (picture.constBits() != shownPicture.constBits()) spare = std::move(shownPicture);
        shownPicture = picture;
        changes.forget();
        return;
    }
    pictureTaken = true;
    const QRect whole(QPoint(0, 0), picture.size());
    const bool comparable = shownIsCanvas && picture.size() == shownPicture.size();
    const bool drawnOver = comparable && scheduledPart != whole;
    // The device pixels the new picture changed: none outside the scheduled part.
    const QRect changed =
        comparable ? pixelsThatDiffer(shownPicture, picture, scheduledPart) : whole;
    if (drawnOver) {
        // Only the part was drawn, into the canvas: the rest of the picture is the one shown,
        // which takes the part's changed pixels.
        const int bytes = changed.width() * static_cast<int>(sizeof(QRgb));
        for (int y = changed.top(); y <= changed.bottom(); ++y)
            std::memcpy(reinterpret_cast<QRgb*>(shownPicture.scanLine(y)) + changed.left(),
                        reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + changed.left(),
                        static_cast<size_t>(bytes));
        spare = picture;
    } else {
        if (picture.constBits() != shownPicture.constBits()) spare = std::move(shownPicture);
        shownPicture = picture;
    }
    changedPart = surfacePart(changed);
}

QRect DrawingSurface::surfacePart(const QRect& device) const {
    const double ratio = shownPicture.devicePixelRatio();
    // Only where a surface pixel is a whole number of device pixels does a part of the
    // picture land on the screen exactly as the whole would.
    if (!shownIsCanvas || ratio != std::floor(ratio)) return rect();
    if (device.isEmpty()) return {};
    const int r = static_cast<int>(ratio);
    QRect changed(QPoint(device.left() / r, device.top() / r),
                  QPoint(device.right() / r, device.bottom() / r));
    // The snap mark is drawn over the picture whole or not at all.
    if (marker && changed.intersects(markerArea())) changed |= markerArea();
    if (changed.intersects(piles.area())) changed |= piles.area();
    if (problemPlace && changed.intersects(problemMarkArea(problemMarkCentre())))
        changed |= problemMarkArea(problemMarkCentre());
    return changed & rect();
}

void DrawingSurface::drawPendingPicture() {
    if (!pending) return;
    pending = false;
    const QSize size = pictureSize();
    const double ratio = pictureRatio();
    // The shown picture can be drawn over where it is one of this surface's pictures now;
    // outside the part that can differ from it (all of it after `forget`, or when the size,
    // the view or a switch changed), the new picture is that one.
    shownIsCanvas = !shownPicture.isNull() && shownPicture.size() == size &&
                    shownPicture.devicePixelRatio() == ratio &&
                    shownPicture.format() == QImage::Format_RGB32;
    scheduledPart = changes.since(state, size, ratio);
    if (!shownIsCanvas) scheduledPart = QRect(QPoint(0, 0), size);
    changedPart = {};
    pictureTaken = false;
    drawingScheduled = true;
    try {
        emit pictureWanted();
    } catch (...) {
        drawingScheduled = false;
        changes.forget();
        throw;
    }
    drawingScheduled = false;
    // What was recorded as drawn was not.
    if (!pictureTaken) changes.forget();
}

void DrawingSurface::showPendingPicture() {
    if (!pending) return;
    drawPendingPicture();
    update(changedPart);
}

} // namespace cse
