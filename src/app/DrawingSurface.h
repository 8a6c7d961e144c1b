#pragma once
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "model/Point.h"

struct EditorState;

// The drawing surface. It shows the last picture handed to it and passes its mouse events,
// with the pointer in its own pixels and the event's Ctrl and Shift, to the gestures; moves
// also pass the Meta key (Super, the Windows key), which suspends snapping during a drag. Moves
// arrive with or without a button held.
//
// A gesture whose release will never reach the surface is ended as that release would end
// it: when a dialog or a menu opens, the window or the program loses the focus, the release
// goes to another widget, or an event shows that the button is no longer held.
class DrawingSurface : public QWidget {
    Q_OBJECT
  public:
    DrawingSurface(EditorState& state, QWidget* parent);

    // Ends the open gesture, if any, as a release where the pointer last was.
    void endHeldGesture();

    // Shows `picture` at once, before returning.
    void showPicture(const QImage& picture);
    const QImage& shown() const { return shownPicture; }

    // Inverts the outline of the rectangle between a and b (right and bottom edges left
    // out, the points in any order) straight on the shown picture; the same call again
    // puts the pixels back.
    void xorOutline(Point a, Point b);

    // The mark on the corner a drag snaps to, drawn over the picture, never into it: the
    // picture stays what exports and bitmaps hold.
    void setSnapMarker(std::optional<QPoint> pixel);
    std::optional<QPoint> snapMarker() const { return marker; }

  signals:
    // A gesture has ended and its step, if any, is in the history.
    void gestureEnded();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Watches the whole program while a gesture is open, for the ways its release is lost.
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void guarded(const std::function<void()>& handler);
    bool takesTheRelease(QObject* watched, const QEvent* e) const;

    EditorState& state;
    QImage shownPicture;
    std::optional<QPoint> marker;
};
