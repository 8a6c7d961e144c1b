#pragma once
#include "picture/PictureSubject.h"

class QImage;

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

} // namespace cse
