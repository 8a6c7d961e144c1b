#pragma once
#include <cstdint>
#include <optional>

#include "model/Point.h"

struct ElementTable;
struct ViewTransform;

// How near, in surface pixels on each axis, a dragged corner must come to a corner that stays
// where it is to land on it.
constexpr int32_t kCornerSnapPixels = 6;

// A dragged corner and the corner it lands on.
struct CornerSnapTarget {
    int32_t slot = 0;   // the dragged corner
    int32_t corner = 0;
    Point target;       // model units: where the corner it lands on stands
};

// Whether a drag moves this corner: every corner of a selected element in an element drag,
// each selected corner in a corner drag; only elements in use take part.
bool dragMovesCorner(bool elementDrag, bool elementSelected, bool cornerSelected);

// Of the corners a drag moves, the one whose free position (its base, where the drag began,
// plus `freeOffset`, the pointer's unsnapped offset since then) comes nearest to a corner of
// an element the drag leaves where it is, within kCornerSnapPixels on both axes of the
// surface. Nearest by the larger axis distance, then by the square distance, then the first
// in slot and corner order. Nothing when no corner comes that near.
std::optional<CornerSnapTarget> findCornerSnap(const ElementTable& table,
                                               const ViewTransform& view, bool elementDrag,
                                               Point freeOffset);
