#pragma once
#include "picture/PictureSubject.h"

namespace cse {

// The order in which the picture is laid down, the one definition shared by both ways to
// draw it (straight into the image's pixels, and through a painter for the vector formats):
// the frame, the bodies of the elements in use in slot order, the grid dots over them, last
// the marks of the selected corners.
template <class Canvas> void paintInOrder(const PictureSubject& subject, Canvas& canvas) {
    canvas.frame();
    for (const auto& e : subject.elements)
        if (e.used) canvas.drawElement(e);
    canvas.gridDots();
    for (const auto& e : subject.elements)
        if (e.used) canvas.cornerMarks(e);
}

} // namespace cse
