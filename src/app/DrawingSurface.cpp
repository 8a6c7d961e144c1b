#include "app/DrawingSurface.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "app/Glyphs.h"
#include "app/ProblemMark.h"
#include "editor/DocumentSession.h"
#include "editor/Gestures.h"
#include "picture/PictureCache.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {
// The one place where the toolkit's modifier keys become the gestures' own. The key that
// suspends snapping is neither Ctrl nor Shift, which a press and a release read, nor Alt,
// with which many desktops move windows. Desktops that move windows with Super take it only
// at the press: held after the button, it reaches the drag.
Modifiers modifiersOf(const QMouseEvent* e) {
    const Qt::KeyboardModifiers held = e->modifiers();
    return {.ctrl = held.testFlag(Qt::ControlModifier),
            .shift = held.testFlag(Qt::ShiftModifier),
            .suspendSnapping = held.testFlag(Qt::MetaModifier),
            .alt = held.testFlag(Qt::AltModifier)};
}
} // namespace

void keepFractionalScreenRatios() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

namespace {
// The device pixel under a pointer at `at` surface pixels: the window system places the
// pointer on a device pixel and divides by the ratio; the tiny allowance undoes the
// division's rounding.
double devicePixel(double at, double ratio) {
    return ratio == 1.0 ? std::floor(at) : std::floor(at * ratio + 1e-6);
}
int32_t clamped(double v) {
    return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}
} // namespace

Point modelUnderPointer(const ViewTransform& view, double x, double y, double ratio) {
    return screenToModel(atDeviceRatio(view, ratio),
                         {clamped(devicePixel(x, ratio)), clamped(devicePixel(y, ratio))});
}

Point nearestSurfacePixel(double x, double y, double ratio) {
    // The device pixel under the pointer, then the surface pixel whose place is nearest
    // that pixel's place (halves up). The window system places the pointer on a device
    // pixel and divides by the ratio; the tiny allowance undoes the division's rounding.
    // At a ratio of 1 the pixel under the pointer is the surface pixel.
    auto axis = [ratio](double at) {
        const double v = ratio == 1.0 ? std::floor(at)
                                      : std::floor(std::floor(at * ratio + 1e-6) / ratio + 0.5);
        return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
    };
    return {axis(x), axis(y)};
}

DrawingSurface::DrawingSurface(DocumentSession& state, QWidget* parent)
    : QWidget(parent), state(state) {
    setMouseTracking(true);
    // A surface of at least one pixel a side keeps both scales above 0.
    setMinimumSize(1, 1);
    // A click on the drawing takes the focus from the history panel's list, so that the
    // arrow keys move the selection again.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    qApp->installEventFilter(this);
}

void DrawingSurface::showPicture(const QImage& picture) {
    setPicture(picture);
    repaint();
}

void DrawingSurface::scheduleRepaint() {
    piles.refresh();
    if (pending) return;
    pending = true;
    // One pixel of the frame asks for the window's next paint; the picture is drawn as that
    // paint begins (eventFilter), once for all the changes before it, and only what it
    // changed is painted, along with that pixel, which the picture shows as it is.
    update(QRect(0, 0, 1, 1));
}

QRect DrawingSurface::markerArea() const {
    if (!marker) return {};
    // The ring's radius, half its pen and a pixel of smoothing, with a pixel to spare.
    const QPointF centre = snapMarkerCentre();
    return QRectF(centre.x() - 9, centre.y() - 9, 18, 18).toAlignedRect();
}

PointerAt DrawingSurface::pointerOf(const QMouseEvent* e) const {
    const double x = e->position().x(), y = e->position().y(), ratio = pictureRatio();
    return {nearestSurfacePixel(x, y, ratio), modelUnderPointer(state.view, x, y, ratio)};
}

double DrawingSurface::pictureRatio() const {
    return devicePixelRatioF();
}

QSize DrawingSurface::pictureSize() const {
    const double ratio = pictureRatio();
    if (ratio == 1.0) return size();
    // The window is painted in device pixels with each widget's place scaled by the ratio
    // and rounded; the surface covers the device pixels from its rounded left edge up to
    // its rounded right edge.
    const QPoint at = mapTo(window(), QPoint(0, 0));
    auto run = [ratio](int from, int length) {
        return qRound((from + length) * ratio) - qRound(from * ratio);
    };
    return {run(at.x(), width()), run(at.y(), height())};
}

void DrawingSurface::xorOutline(Point a, Point b) {
    // The band goes on the picture of the drawing as it is now, as a picture drawn at once
    // would have had it.
    drawPendingPicture();
    const int64_t left = std::min(a.x, b.x), right = int64_t{std::max(a.x, b.x)} - 1;
    const int64_t top = std::min(a.y, b.y), bottom = int64_t{std::max(a.y, b.y)} - 1;
    if (shownPicture.isNull() || right < left || bottom < top) return;
    const double ratio = shownPicture.devicePixelRatio();
    if (shownPicture.format() != QImage::Format_RGB32) {
        shownPicture.convertTo(QImage::Format_RGB32);
        shownPicture.setDevicePixelRatio(ratio);
    }
    // The device pixels of surface pixels `left` to `right`: from where the first begins
    // to where the one after the last begins.
    auto device = [ratio](int64_t at) { return static_cast<int64_t>(std::llround(at * ratio)); };
    const int64_t x0 = device(left), x1 = device(right + 1) - 1;
    const int64_t y0 = device(top), y1 = device(bottom + 1) - 1;
    const int64_t band = DeviceSizes(ratio).line;
    // The band is on the picture, which is no longer only what it was drawn from.
    changes.forget();
    const int64_t w = shownPicture.width(), h = shownPicture.height();
    // Each outline pixel is inverted exactly once, also where the rectangle is thinner than
    // two bands, so that a second call restores the picture.
    auto invert = [&](int64_t y, int64_t from, int64_t to) {
        from = std::max<int64_t>(from, 0);
        to = std::min(to, w - 1);
        auto* line = reinterpret_cast<QRgb*>(shownPicture.scanLine(static_cast<int>(y)));
        for (int64_t x = from; x <= to; ++x)
            line[x] ^= 0x00FFFFFFu;
    };
    for (int64_t y = std::max<int64_t>(y0, 0); y <= std::min(y1, h - 1); ++y) {
        if (y < y0 + band || y > y1 - band) {
            invert(y, x0, x1);
        } else {
            invert(y, x0, std::min(x0 + band - 1, x1));
            invert(y, std::max(x1 - band + 1, x0 + band), x1);
        }
    }
    repaint();
}

void DrawingSurface::setSnapMarker(std::optional<Point> target) {
    if (target == marker) return;
    update(markerArea());
    marker = target;
    update(markerArea());
}

void DrawingSurface::setTransformPreview(std::optional<TransformPreview> preview) {
    if (preview == previewShown) return;
    previewShown = std::move(preview);
    update();
}

// The middle of the device pixel the picture puts model point `at` on, in surface pixels.
QPointF DrawingSurface::devicePixelCentre(Point at) const {
    const double ratio = pictureRatio();
    const Point device = modelToScreen(atDeviceRatio(state.view, ratio), at);
    return {(device.x + 0.5) / ratio, (device.y + 0.5) / ratio};
}

QPointF DrawingSurface::snapMarkerCentre() const {
    return marker ? devicePixelCentre(*marker) : QPointF();
}

void DrawingSurface::setProblemMark(std::optional<Point> place) {
    if (place == problemPlace) return;
    if (problemPlace) update(problemMarkArea(problemMarkCentre()));
    problemPlace = place;
    if (problemPlace) update(problemMarkArea(problemMarkCentre()));
}

QPointF DrawingSurface::problemMarkCentre() const {
    return problemPlace ? devicePixelCentre(*problemPlace) : QPointF();
}

void DrawingSurface::paintEvent(QPaintEvent* e) {
    if (pending) {
        // A paint before the scheduled picture's turn: what it changes beyond this paint is
        // painted next.
        drawPendingPicture();
        const QRegion rest = QRegion(changedPart) - e->region();
        if (!rest.isEmpty()) update(rest);
    }
    QPainter p(this);
    const bool current = !shownPicture.isNull() &&
                         shownPicture.devicePixelRatio() == pictureRatio() &&
                         shownPicture.size() == pictureSize();
    if (!current) p.fillRect(rect(), Qt::white);
    // A picture with the surface's ratio goes one image pixel to one device pixel.
    if (!shownPicture.isNull()) p.drawImage(0, 0, shownPicture);
    if (marker) {
        // A ring around the target as wide as the snapping reach, in the centre of its pixel.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(snapMarkerColour(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(snapMarkerCentre(), 6, 6);
    }
    piles.paint(p);
    if (previewShown) paintTransformPreview(p, state.view, pictureRatio(), *previewShown);
    if (problemPlace) paintProblemMark(p, problemMarkCentre());
    if (!shownPicture.isNull() && !current) emit pictureOutdated();
}

void DrawingSurface::mousePressEvent(QMouseEvent* e) {
    // A second button joins the open gesture; a press with no other button held shows that
    // the gesture's own release went elsewhere.
    if (!(e->buttons() & ~e->button())) endHeldGesture();
    piles.follow(std::nullopt);
    guarded([&] { surfaceMousePress(state, pointerOf(e), modifiersOf(e)); });
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* e) {
    // Moving with no button held: the release was taken by someone else. Without this the
    // dragged element would follow the pointer with no button held.
    if (e->buttons() == Qt::NoButton) endHeldGesture();
    guarded([&] { surfaceMouseMove(state, pointerOf(e), modifiersOf(e)); });
    piles.follow(e->buttons() == Qt::NoButton ? std::optional(pointerOf(e).model) : std::nullopt);
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* e) {
    const bool othersHeld = e->buttons() != Qt::NoButton;
    guarded([&] { surfaceMouseRelease(state, pointerOf(e), modifiersOf(e), othersHeld); });
    // A cancelled gesture waits on while a button is still down.
    if (!state.gesture.buttonDown()) emit gestureEnded();
    if (!othersHeld) piles.follow(pointerOf(e).model);
}

void DrawingSurface::leaveEvent(QEvent*) {
    piles.follow(std::nullopt);
}

void DrawingSurface::wheelEvent(QWheelEvent* e) {
    // Without Ctrl the wheel does nothing here, as it always did.
    if (!(e->modifiers() & Qt::ControlModifier)) {
        wheelTurn = 0;
        e->ignore();
        return;
    }
    e->accept();
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    if (delta == 0) return;
    // A turn the other way starts afresh.
    if ((delta > 0) != (wheelTurn > 0)) wheelTurn = 0;
    wheelTurn += delta;
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    while (wheelTurn >= kNotch || wheelTurn <= -kNotch) {
        const bool up = wheelTurn > 0;
        wheelTurn += up ? -kNotch : kNotch;
        emit factorStepAsked(up);
    }
}

void DrawingSurface::endHeldGesture() {
    if (!state.gesture.buttonDown()) return;
    guarded([&] { endGestureWithoutRelease(state); });
    emit gestureEnded();
}

bool DrawingSurface::eventFilter(QObject* watched, QEvent* e) {
    // The window is about to paint what is due, the surface's part among it.
    if (e->type() == QEvent::UpdateRequest && pending && watched == window()) showPendingPicture();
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

} // namespace cse
