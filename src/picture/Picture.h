#pragma once
#include "picture/PictureSubject.h"

class QImage;
class QRect;

namespace cse {

class PictureCache;

// The whole picture of the cross section, drawn afresh into `image`, which has the drawing
// surface's size: a white ground with a black frame on its outermost pixels; the bodies of
// the elements in use in slot order, each with its number, side labels and sides; the grid
// dots over the bodies; last the marks of the selected corners. The picture is 32-bit RGB;
// an image of another format is replaced by one of that format and the same size.
//
// `cache` holds the fonts, the pre-drawn labels and marks and the places of the grid dots;
// keep one for as long as the window lives. Without one, they are made for this repaint
// alone.
void paintCrossSection(const PictureSubject& subject, QImage& image, PictureCache& cache);
void paintCrossSection(const PictureSubject& subject, QImage& image);
// Only the part `within` (device pixels) of that picture: afterwards the image's pixels
// inside it are the whole picture's, pixel for pixel, and those outside it hold nothing to
// rely on. The elements whose drawing cannot reach the part are left out, which makes the
// part of one drag step much quicker to draw than the whole.
void paintCrossSection(const PictureSubject& subject, QImage& image, PictureCache& cache,
                       const QRect& within);

} // namespace cse
