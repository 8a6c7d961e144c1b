/*
 * Works out which pile of corners lies under the pointer and paints its count as a small label.
 * Pointer moves enter through follow and drawing changes through refresh; both end in show, which
 * asks the surface to repaint, and paint then draws from the stored pile.
 */
#include "app/PileCount.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "editor/DocumentSession.h"
#include "view/ViewTransform.h"

namespace cse {

void PileCount::follow(std::optional<Point> at) {
    pointer = at;
    refresh();
}

void PileCount::refresh() {
    show(pointer ? cornerPileAt(state.elements, *pointer) : std::nullopt);
}

void PileCount::show(std::optional<CornerPile> now) {
    if (now == pile) return;
    // area() depends on `pile`, so it is asked for twice: first to erase the old label, then to
    // draw the new one.
    surface.update(area());
    pile = now;
    surface.update(area());
}

namespace {
QFont countFont(const QWidget& surface) {
    QFont font = surface.font();
    font.setPixelSize(10);
    font.setBold(true);
    return font;
}
} // namespace

QRect PileCount::box() const {
    if (!pile) return {};
    // Up and to the right of the corner, clear of the corner's own mark.
    const double ratio = surface.devicePixelRatioF();
    // Mapped in device pixels, then divided back to surface pixels: at ratio 2, device x 301 gives
    // 150, and the box starts at 156.
    const Point device = modelToScreen(atDeviceRatio(state.view, ratio), pile->place);
    const QPoint at(static_cast<int>(device.x / ratio) + 6, static_cast<int>(device.y / ratio) - 6);
    const QFontMetrics metrics(countFont(surface));
    const QSize text = metrics.size(Qt::TextSingleLine, QString::number(pile->count));
    return {QPoint(at.x(), at.y() - text.height() - 2), QSize(text.width() + 6, text.height() + 2)};
}

QRect PileCount::area() const {
    // A pixel for the outline's smoothing on every side.
    return pile ? box().adjusted(-1, -1, 1, 1) : QRect();
}

void PileCount::paint(QPainter& painter) const {
    if (!pile) return;
    const QRect r = box();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    painter.setBrush(QColor(0xFF, 0xF2, 0xA8));
    painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setFont(countFont(surface));
    painter.setPen(Qt::black);
    painter.drawText(r, Qt::AlignCenter, QString::number(pile->count));
    painter.restore();
}

} // namespace cse
