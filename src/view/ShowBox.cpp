/*
 * Keeps a copy of the last picture handed over and paints it, and passes mouse presses, moves and
 * releases to the gesture functions as whole pixels with the Ctrl and Shift states. Outlines are
 * inverted straight into that copy, so a new picture drops them.
 */
#include "view/ShowBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/core/State.h"
#include "edit/Gestures.h"

namespace {
TPoint PixelOf(const QMouseEvent* e) {
    const QPointF p = e->position();
    // Floor, not a plain cast, which would pull -0.5 to pixel 0 instead of -1, outside the
    // surface.
    return {static_cast<int32_t>(std::floor(p.x())), static_cast<int32_t>(std::floor(p.y()))};
}
bool Ctrl(const QMouseEvent* e) {
    return e->modifiers() & Qt::ControlModifier;
}
bool Shift(const QMouseEvent* e) {
    return e->modifiers() & Qt::ShiftModifier;
}
} // namespace

TShowBox::TShowBox(State& state, QWidget* parent) : QWidget(parent), S(state) {
    // Moves are reported with no button held, too.
    setMouseTracking(true);
    // A surface of at least one pixel a side keeps both scales above 0.
    setMinimumSize(1, 1);
    // Qt no longer clears the widget before painting, so paintEvent must cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void TShowBox::Show(const QImage& picture) {
    shown = picture;
    repaint();
}

void TShowBox::XorOutline(TPoint a, TPoint b) {
    // The right and bottom edges are exclusive: corners (10,10) and (20,15) outline pixels 10 to
    // 19 across and 10 to 14 down.
    const int left = std::min(a.X, b.X), right = std::max(a.X, b.X) - 1;
    const int top = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y) - 1;
    if (shown.isNull() || right < left || bottom < top) return;
    if (shown.format() != QImage::Format_RGB32) shown.convertTo(QImage::Format_RGB32);
    // Each outline pixel is inverted exactly once, also where the rectangle is one pixel
    // thin, so that a second call restores the picture.
    auto invert = [this](int x, int y) {
        if (!shown.valid(x, y)) return;
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        line[x] ^= 0x00FFFFFFu;
    };
    const int x0 = std::max(left, 0), x1 = std::min(right, shown.width() - 1);
    for (int x = x0; x <= x1; ++x) {
        invert(x, top);
        if (bottom != top) invert(x, bottom);
    }
    // The corner pixels belong to the horizontal sides; inverting them here again would undo them.
    const int y0 = std::max(top + 1, 0), y1 = std::min(bottom - 1, shown.height() - 1);
    for (int y = y0; y <= y1; ++y) {
        invert(left, y);
        if (right != left) invert(right, y);
    }
    repaint();
}

void TShowBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!shown.isNull()) p.drawImage(0, 0, shown);
}

void TShowBox::mousePressEvent(QMouseEvent* e) {
    ShowBoxMouseDown(S, PixelOf(e), Ctrl(e), Shift(e));
}

void TShowBox::mouseMoveEvent(QMouseEvent* e) {
    ShowBoxMouseMove(S, PixelOf(e), Ctrl(e), Shift(e));
}

void TShowBox::mouseReleaseEvent(QMouseEvent* e) {
    ShowBoxMouseUp(S, PixelOf(e), Ctrl(e), Shift(e));
}
