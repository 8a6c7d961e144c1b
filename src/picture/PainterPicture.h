#pragma once
#include "picture/PictureSubject.h"

class QImage;
class QPainter;
class QSize;

namespace cse {

// The picture drawn the plain way, every step through the painter: its polygon, line,
// ellipse and text primitives with the pens, brushes and fonts the drawing rules name, on
// a surface of `surface` pixels. This is the one definition of the picture: the repaint
// writes most pixels itself for speed and must match it pixel for pixel, and the vector
// exports (SVG, PDF) replay it on their own paint devices, one device unit a pixel.
// For a screen of `ratio` device pixels to a surface pixel, `surface` is the size in device
// pixels and the picture is drawn at their precision.
void paintWithPainter(const PictureSubject& subject, QPainter& painter, const QSize& surface,
                      double ratio = 1.0);
// The same into an image of the surface's size, at the image's device pixel ratio.
void paintWithPainterOnly(const PictureSubject& subject, QImage& image);

} // namespace cse
