#pragma once

class QImage;
struct State;

// The whole picture of the cross section, drawn afresh into `image`, which has the drawing
// surface's size: a white ground with a black frame on its outermost pixels; the bodies of
// the elements in use in slot order, each with its number, side labels and sides; the grid
// dots over the bodies; last the marks of the selected corners.
void PaintCrossSection(const State& S, QImage& image);
