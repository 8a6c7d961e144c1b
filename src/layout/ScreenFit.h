#pragma once
#include <cstdint>

namespace cse {

// A window's place and size from the settings file, fitted to the screen's available area
// as a window manager fits a window it maps: no side longer than the area's, and the window
// inside the area wherever it fits. The file is hand-editable, and nothing in it may give a
// window off every screen, a picture of hundreds of megabytes, or an arithmetic overflow.

// The outer length for a `wanted` length (above 0) along an area `extent` long: no longer
// than the area nor kMaxSurfaceSide, and at least 1. An empty area (no screen known) bounds
// nothing but kMaxSurfaceSide.
int fitLength(int32_t wanted, int extent);

// The left (or top) edge for a window `length` long wanted at `wanted` (0 or more) along an
// area from `start`, `extent` long: the nearest place that keeps the window inside the area,
// the area's start when the window is longer than it. An empty area moves nothing.
int fitEdge(int32_t wanted, int length, int start, int extent);

} // namespace cse
