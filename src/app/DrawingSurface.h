#pragma once
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/PileCount.h"
#include "app/TransformPreview.h"
#include "editor/Tool.h"
#include "model/Point.h"
#include "picture/PictureChanges.h"

namespace cse {

struct DocumentSession;
struct ViewTransform;

// Fractional screen scales (125 %, 150 %) are kept as they are rather than rounded to a
// whole ratio: the surface is drawn for the screen's device pixels at any ratio, so nothing
// is resampled. Called before the application object is made.
void keepFractionalScreenRatios();

// The surface pixel a pointer at (x, y) surface pixels points at, on a screen of `ratio`
// device pixels to a surface pixel: the one nearest the device pixel under the pointer. On
// a dense screen the pointer moves by device pixels, between surface pixels; the gestures
// work in whole surface pixels.
Point nearestSurfacePixel(double x, double y, double ratio);
// The model point the picture draws on the device pixel under a pointer at (x, y) surface
// pixels: what the pointer is on, at every ratio. At a ratio of 1, the point under the
// surface pixel.
Point modelUnderPointer(const ViewTransform& view, double x, double y, double ratio);

// The drawing surface. It shows the last picture handed to it and passes its mouse events,
// with the pointer in its own pixels and the event's modifier keys as one value (Ctrl, Shift,
// and the Meta key, Super or the Windows key, which suspends snapping during a drag), to the
// gestures of the chosen tool. Moves arrive with or without a button held.
//
// A gesture whose release will never reach the surface is ended as that release would end
// it: when a dialog or a menu opens, the window or the program loses the focus, the release
// goes to another widget, or an event shows that the button is no longer held.
//
// On a dense screen the picture is drawn for the device pixels the surface covers, and
// carries the screen's device pixel ratio; the gestures still work in surface pixels.
class DrawingSurface : public QWidget {
    Q_OBJECT
  public:
    DrawingSurface(DocumentSession& state, QWidget* parent);

    // Ends the open gesture, if any, as a release where the pointer last was.
    void endHeldGesture();

    // Shows `picture` at once, before returning.
    void showPicture(const QImage& picture);
    const QImage& shown() const { return shownPicture; }

    // The drawing changed: a new picture is wanted, drawn when the surface next paints (or
    // when a band is inverted on it before that), so that the changes of one event draw
    // once. `pictureWanted` asks for it.
    void scheduleRepaint();
    // Whether a scheduled picture is still to be drawn.
    bool picturePending() const { return pending; }
    // Takes `picture` as the one to show, without painting: for the answer to
    // `pictureWanted` (the canvas with `partToDraw` drawn), and for a picture shown at once.
    void setPicture(const QImage& picture);
    // An image of `pictureSize` and `pictureRatio` to draw the next picture into: the one
    // shown before the present one where nothing else holds it, so that a frame allocates
    // nothing. Null for a surface of no pixels.
    QImage takeCanvas();
    // The part of the next picture (device pixels) that must be drawn into the canvas: for a
    // scheduled picture, the part that can differ from the one shown, which takes the
    // part's pixels; otherwise the whole.
    QRect partToDraw() const;

    // The device pixels a picture for this surface should have, and their ratio to the
    // surface's pixels. The size is the run of the window's device pixels the surface
    // covers, which at a fractional ratio can differ by one from its size times the ratio.
    QSize pictureSize() const;
    double pictureRatio() const;

    // Inverts the outline of the rectangle between a and b (surface pixels; right and
    // bottom edges left out, the points in any order) straight on the shown picture; the
    // same call again puts the pixels back. On a dense picture the outline runs along the
    // device pixels of those surface pixels and is a line's width thick.
    void xorOutline(Point a, Point b);

    // The mark on the corner a drag snaps to (model units), drawn over the picture, never
    // into it: the picture stays what exports and bitmaps hold. The mark is centred on the
    // device pixel the picture puts the corner on.
    void setSnapMarker(std::optional<Point> target);
    std::optional<Point> snapMarker() const { return marker; }
    // Where the mark's centre is, in the surface's own (not device) pixels.
    QPointF snapMarkerCentre() const;
    // The count beside corners piled up where the pointer rests, drawn over the picture.
    const PileCount& pileCount() const { return piles; }
    // What Edit > Transform... would do, drawn over the picture like the snap mark; none
    // once the dialog closes.
    void setTransformPreview(std::optional<TransformPreview> preview);
    const std::optional<TransformPreview>& transformPreview() const { return previewShown; }
    // The mark of the problem chosen in the Problems panel (model units), over the picture.
    void setProblemMark(std::optional<Point> place);
    std::optional<Point> problemMark() const { return problemPlace; }
    QPointF problemMarkCentre() const;

  signals:
    // A scheduled picture is due now: its answer draws it and hands it to setPicture.
    void pictureWanted();
    // A gesture has ended and its step, if any, is in the history.
    void gestureEnded();
    // The shown picture was drawn for another ratio or size than the surface has now (the
    // window moved to another screen, or was laid out anew): it wants drawing again.
    void pictureOutdated();
    // The wheel was turned with Ctrl held, a notch up (`up`) or down: one factor step.
    void factorStepAsked(bool up);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;
    // Watches the whole program while a gesture is open, for the ways its release is lost,
    // and the window's paints, to draw a scheduled picture as one begins.
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // The pointer of a mouse event: the surface pixel and the model point under it.
    PointerAt pointerOf(const QMouseEvent* e) const;
    void guarded(const std::function<void()>& handler);
    bool takesTheRelease(QObject* watched, const QEvent* e) const;
    // Draws the scheduled picture, if any, before anything is shown or inverted on it.
    void drawPendingPicture();
    // The scheduled picture, drawn as the window's next paint begins; only the part of the
    // surface whose pixels it changed is painted again.
    void showPendingPicture();
    // The part of the surface that shows the `device` pixels of the shown picture, or the
    // whole surface where a part of the picture cannot be painted on its own.
    QRect surfacePart(const QRect& device) const;
    QPointF devicePixelCentre(Point at) const;
    // Where the snap mark is drawn, in surface pixels; nothing without one.
    QRect markerArea() const;

    DocumentSession& state;
    QImage shownPicture;
    // The picture shown before, to be drawn into again.
    QImage spare;
    // What the shown picture was drawn from, while it is no more than that.
    PictureChanges changes;
    // While a scheduled picture is drawn: the part of it to draw (device pixels), whether
    // the shown picture is drawn over, and whether the picture came.
    QRect scheduledPart;
    bool shownIsCanvas = false;
    bool pictureTaken = false;
    // The part of the surface the last scheduled picture changed.
    QRect changedPart;
    bool drawingScheduled = false;
    std::optional<Point> marker;
    PileCount piles{*this, state};
    std::optional<TransformPreview> previewShown;
    std::optional<Point> problemPlace;
    bool pending = false;
    // Wheel turns smaller than a notch (fine-grained wheels and touch pads), added up.
    int wheelTurn = 0;
};

} // namespace cse
