#pragma once
#include <cstdint>

#include "editor/Tool.h"
#include "model/Point.h"

namespace cse {

struct DocumentSession;

// The parts the tools' gestures are made of: the click threshold, the band, the read-out,
// and what a click and a band select.

// A rectangle of surface pixels, edges included.
struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
bool pointInRect(Point p, const PixelRect& rect);
// The rectangle with corners a and b, in any order.
PixelRect spanning(Point a, Point b);

// Whether pixel `p` lies more than 4 pixels from the press point `from` on either axis: a
// drag or a band begins there; smaller movements still count as a click.
bool beyondThreshold(Point p, Point from);

// How far the pointer over model point `at` lies from the press point, both snapped, in
// model units; and the same with neither snapped.
Point snappedOffset(const DocumentSession& state, Point at);
Point unsnappedOffset(const DocumentSession& state, Point at);

// The band is an XOR outline from the press point to the gesture's band point: drawing the
// same one again erases it. `moveBand` takes it to `to`.
void drawBand(DocumentSession& state);
void moveBand(DocumentSession& state, Point to);

// The read-out: the snapped point under the pointer; or the band's extent, signed (right
// and down read as positive X and negative Y), to model point `to`.
void showHoverStatus(DocumentSession& state, Point at);
void showBandStatus(DocumentSession& state, Point to);

// A click at model point `point`: without Ctrl the selection starts afresh; every element
// under the point takes part, not only the topmost.
void clickSelect(DocumentSession& state, Point point, bool ctrl);
// A band over `rect`: the corners inside it are selected (with Ctrl, toggled), and then no
// element; the anchor ends on the last corner selected.
void bandSelect(DocumentSession& state, const PixelRect& rect, bool ctrl);

// What every release does before its tool finishes it: the pointer shown, the counts made
// again and every corner's drag offset folded into its place.
void settleAfterRelease(DocumentSession& state);

// Table-wide selection passes over all 50 slots, in use or not.
void deselectAllElements(DocumentSession& state);
void deselectAllCorners(DocumentSession& state);

} // namespace cse
