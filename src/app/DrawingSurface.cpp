#include "app/DrawingSurface.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>

#include "app/Glyphs.h"
#include "editor/EditorState.h"
#include "editor/Gestures.h"

namespace {
Point pixelOf(const QMouseEvent* e) {
    const QPointF p = e->position();
    return {static_cast<int32_t>(std::floor(p.x())), static_cast<int32_t>(std::floor(p.y()))};
}
bool ctrl(const QMouseEvent* e) {
    return e->modifiers() & Qt::ControlModifier;
}
bool shift(const QMouseEvent* e) {
    return e->modifiers() & Qt::ShiftModifier;
}
// Neither Ctrl nor Shift, which a press and a release read, nor Alt, with which many desktops
// move windows. Desktops that move windows with Super take it only at the press: held after
// the button, it reaches the drag.
bool suspendsSnapping(const QMouseEvent* e) {
    return e->modifiers() & Qt::MetaModifier;
}
} // namespace

DrawingSurface::DrawingSurface(EditorState& state, QWidget* parent)
    : QWidget(parent), state(state) {
    setMouseTracking(true);
    // A surface of at least one pixel a side keeps both scales above 0.
    setMinimumSize(1, 1);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    qApp->installEventFilter(this);
}

void DrawingSurface::showPicture(const QImage& picture) {
    shownPicture = picture;
    repaint();
}

void DrawingSurface::xorOutline(Point a, Point b) {
    const int left = std::min(a.x, b.x), right = std::max(a.x, b.x) - 1;
    const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y) - 1;
    if (shownPicture.isNull() || right < left || bottom < top) return;
    if (shownPicture.format() != QImage::Format_RGB32) shownPicture.convertTo(QImage::Format_RGB32);
    // Each outline pixel is inverted exactly once, also where the rectangle is one pixel
    // thin, so that a second call restores the picture.
    auto invert = [this](int x, int y) {
        if (!shownPicture.valid(x, y)) return;
        auto* line = reinterpret_cast<QRgb*>(shownPicture.scanLine(y));
        line[x] ^= 0x00FFFFFFu;
    };
    const int x0 = std::max(left, 0), x1 = std::min(right, shownPicture.width() - 1);
    for (int x = x0; x <= x1; ++x) {
        invert(x, top);
        if (bottom != top) invert(x, bottom);
    }
    const int y0 = std::max(top + 1, 0), y1 = std::min(bottom - 1, shownPicture.height() - 1);
    for (int y = y0; y <= y1; ++y) {
        invert(left, y);
        if (right != left) invert(right, y);
    }
    repaint();
}

void DrawingSurface::setSnapMarker(std::optional<QPoint> pixel) {
    if (pixel == marker) return;
    marker = pixel;
    update();
}

void DrawingSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!shownPicture.isNull()) p.drawImage(0, 0, shownPicture);
    if (marker) {
        // A ring around the target as wide as the snapping reach, in the centre of its pixel.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(snapMarkerColour(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(marker->x() + 0.5, marker->y() + 0.5), 6, 6);
    }
}

void DrawingSurface::mousePressEvent(QMouseEvent* e) {
    // A second button joins the open gesture; a press with no other button held shows that
    // the gesture's own release went elsewhere.
    if (!(e->buttons() & ~e->button())) endHeldGesture();
    guarded([&] { surfaceMousePress(state, pixelOf(e), ctrl(e), shift(e)); });
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* e) {
    // Moving with no button held: the release was taken by someone else. Without this the
    // dragged element would follow the pointer with no button held.
    if (e->buttons() == Qt::NoButton) endHeldGesture();
    guarded([&] {
        surfaceMouseMove(state, pixelOf(e), ctrl(e), shift(e), suspendsSnapping(e));
    });
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* e) {
    guarded([&] { surfaceMouseRelease(state, pixelOf(e), ctrl(e), shift(e)); });
    emit gestureEnded();
}

void DrawingSurface::endHeldGesture() {
    if (!state.gesture.buttonDown()) return;
    guarded([&] { endGestureWithoutRelease(state); });
    emit gestureEnded();
}

bool DrawingSurface::eventFilter(QObject* watched, QEvent* e) {
    if (state.gesture.buttonDown() && takesTheRelease(watched, e)) endHeldGesture();
    return false;
}

// Whether, with a gesture open, this event means that its release will not come here.
bool DrawingSurface::takesTheRelease(QObject* watched, const QEvent* e) const {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        // The window system hands a held button's events to the surface; a widget that gets
        // one has the pointer now. The window's own QWindow passes them on to the surface.
        return watched->isWidgetType() && watched != this;
    case QEvent::Show: {
        // A dialog or a menu takes the pointer as it opens, before its event loop runs.
        if (!watched->isWidgetType()) return false;
        const auto* w = static_cast<const QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        return w->isWindow() && w != window() &&
               (w->isModal() || type == Qt::Dialog || type == Qt::Popup || type == Qt::Sheet);
    }
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        return watched == this || watched == window();
    case QEvent::ApplicationStateChange:
        return static_cast<const QApplicationStateChangeEvent*>(e)->applicationState() !=
               Qt::ApplicationActive;
    default:
        return false;
    }
}

// As for the menu commands, an error ends only what was going on: here the gesture, which
// must not be left half open with the pointer hidden or a band on the picture. The error is
// shown once the gesture is closed; an error while closing it cannot add to the damage.
void DrawingSurface::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        try {
            abandonGesture(state);
        } catch (const std::exception&) {
        }
        QMessageBox::critical(window(), kAppTitle, QString::fromStdString(error.what()));
        emit gestureEnded();
    }
}
