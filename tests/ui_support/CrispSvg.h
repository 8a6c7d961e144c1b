/*
 * Draws an SVG file into a new QImage with hard pixel edges. renderSvgCrisp opens a painter on a
 * CrispDevice, whose engine replays the drawing calls and state changes it receives on a second
 * painter that works on the image itself. Device and engine hold the image by reference, so it
 * must outlive both.
 */
#pragma once
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace cse {

// Renders an SVG file with QSvgRenderer without any smoothing. The renderer turns
// anti-aliasing on by itself whatever the painter says, so it draws onto a device whose
// engine passes every primitive to a raster painter with smoothing kept off.
class CrispEngine : public QPaintEngine {
  public:
    // With AllFeatures claimed, QPainter passes coordinates untransformed and emulates nothing, so
    // the inner painter has to be given the transform, brush and opacity itself.
    explicit CrispEngine(QImage& target) : QPaintEngine(AllFeatures), target(target) {}
    // The device passed in is ignored: the inner painter opens on the image, and a failure there
    // makes the outer painter's begin fail too.
    bool begin(QPaintDevice*) override { return inner.begin(&target); }
    bool end() override { return inner.end(); }
    void updateState(const QPaintEngineState& s) override {
        const DirtyFlags f = s.state();
        if (f & DirtyPen) inner.setPen(s.pen());
        if (f & DirtyBrush) inner.setBrush(s.brush());
        if (f & DirtyBrushOrigin) inner.setBrushOrigin(s.brushOrigin());
        if (f & DirtyFont) inner.setFont(crisp(s.font()));
        if (f & DirtyTransform) inner.setTransform(s.transform());
        if (f & DirtyClipEnabled) inner.setClipping(s.isClipEnabled());
        // Set after the transform, because QPainter reads a clip in the coordinates in force at
        // the call.
        if (f & DirtyClipPath) inner.setClipPath(s.clipPath(), s.clipOperation());
        if (f & DirtyClipRegion) inner.setClipRegion(s.clipRegion(), s.clipOperation());
        if (f & DirtyOpacity) inner.setOpacity(s.opacity());
        if (f & DirtyCompositionMode) inner.setCompositionMode(s.compositionMode());
        // DirtyHints is not forwarded, so smoothing that the renderer asks for stops here. Text
        // smoothing must be cleared explicitly, as a QPainter starts with it on.
        inner.setRenderHint(QPainter::Antialiasing, false);
        inner.setRenderHint(QPainter::TextAntialiasing, false);
    }
    void drawPath(const QPainterPath& path) override { inner.drawPath(path); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        // A polyline stays open and unfilled; the other modes are closed and filled, odd-even
        // unless winding is asked for.
        if (mode == PolylineMode)
            inner.drawPolyline(points, count);
        else
            inner.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        inner.drawPixmap(r, pm, sr);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        inner.setFont(crisp(item.font()));
        inner.drawText(p, item.text());
    }
    Type type() const override { return User; }

  private:
    static QFont crisp(QFont font) {
        font.setStyleStrategy(QFont::NoAntialias);
        return font;
    }
    QImage& target;
    QPainter inner;
};

class CrispDevice : public QPaintDevice {
  public:
    explicit CrispDevice(QImage& target) : target(target), engine(target) {}
    QPaintEngine* paintEngine() const override { return &engine; }

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return target.width();
        case PdmHeight: return target.height();
        case PdmWidthMM: return target.widthMM();
        case PdmHeightMM: return target.heightMM();
        case PdmDpiX: case PdmPhysicalDpiX: return target.logicalDpiX();
        case PdmDpiY: case PdmPhysicalDpiY: return target.logicalDpiY();
        // The bare scale factor stands for a pixel ratio of 1.
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        case PdmDepth: return 32;
        default: return QPaintDevice::metric(m);
        }
    }

  private:
    QImage& target;
    mutable CrispEngine engine;
};

inline QImage renderSvgCrisp(const QString& path, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the drawing may not cover them all. A file that
    // fails to load leaves the picture plain white.
    image.fill(Qt::white);
    QSvgRenderer svg(path);
    CrispDevice device(image);
    QPainter p(&device);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    // Ends the inner painter as well, so nothing is still painting on the image when it is
    // returned.
    p.end();
    return image;
}

} // namespace cse
