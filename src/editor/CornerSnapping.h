#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "model/Element.h"
#include "model/Point.h"
#include "view/ViewTransform.h"

// How near, in surface pixels on each axis, a dragged corner must come to a corner that stays
// where it is to land on it.
constexpr int32_t kCornerSnapPixels = 6;

// A dragged corner and the corner it lands on.
struct CornerSnapTarget {
    int32_t slot = 0;   // the dragged corner
    int32_t corner = 0;
    Point target;       // model units: where the corner it lands on stands
};

// The surface pixels of the corners, kept from one step of a drag to the next: the corners
// that stay do not move, and a corner's pixel is worked out again only when its place or the
// view has changed since.
class CornerPixelCache {
  public:
    Point pixelOf(const ViewTransform& view, const Corner& corner);

  private:
    struct Entry {
        Point model;
        Point pixel;
        bool known = false;
    };
    double scaleX = 0.0, scaleY = 0.0;
    std::array<Entry, (kMaxElements + 1) * 5> entries{};
};

// Whether a drag moves this corner: every corner of a selected element in an element drag,
// each selected corner in a corner drag; only elements in use take part.
bool dragMovesCorner(bool elementDrag, bool elementSelected, bool cornerSelected);

// Of the corners a drag moves, the one whose free position (its base, where the drag began,
// plus `freeOffset`, the pointer's unsnapped offset since then) comes nearest to a corner of
// an element the drag leaves where it is, within kCornerSnapPixels on both axes of the
// surface. Nearest by the larger axis distance, then by the square distance, then the first
// in slot and corner order. Nothing when no corner comes that near.
// `cache` holds the pixels of the corners that stay between calls.
std::optional<CornerSnapTarget> findCornerSnap(const ElementTable& table,
                                               const ViewTransform& view, bool elementDrag,
                                               Point freeOffset, CornerPixelCache& cache);
