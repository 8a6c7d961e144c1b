#pragma once
#include "model/Point.h"

struct State;

// Pixels per model unit for a surface side of the given length: the length times the
// reciprocal of 200.3 (not of 200), so a 200-pixel side maps 200 model units onto 199.7.
double ScaleForPixels(int pixels);

// Recomputes ScaleX and ScaleY from the drawing surface's size in pixels.
void UpdateScales(State& S, int surfaceWidth, int surfaceHeight);

// Model units (origin in the centre, Y up) to surface pixels (origin top left, Y down) and
// back, rounding halves to even. Pixel points outside the surface convert as they are.
TPoint ModelToScreen(const State& S, TPoint P);
TPoint ScreenToModel(const State& S, TPoint P);
TPoint ScreenToGridPoint(const State& S, TPoint P);
