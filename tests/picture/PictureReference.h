#pragma once

class QImage;
struct EditorState;

// The picture drawn the plain way, every step through the painter: its polygon, line,
// ellipse and text primitives with the pens, brushes and fonts the drawing rules name.
// The repaint writes most pixels itself for speed; this is what it must match, pixel for
// pixel.
void PaintWithPainterOnly(const EditorState& state, QImage& image);
