#pragma once
#include <QCursor>
#include <QIcon>

// The pictures of the window, drawn here rather than loaded: the tool bar's 16 x 16 glyphs,
// the program's icon and the draw tool's cursor. The icons are drawn afresh for each size
// and device pixel ratio they are shown at, so they stay sharp on a dense screen.
QIcon rotationGlyph(int degrees, bool clockwise);
QIcon directionGlyph(bool clockwise);
QIcon drawElementGlyph();
QIcon mirrorGlyph(bool horizontal);
QIcon snapToCornersGlyph();
// The colour of the mark on the corner a drag snaps to, and of its tool bar button's glyph.
QColor snapMarkerColour();
// The program's picture on a square of `size` pixels; with a ratio, drawn on that many
// device pixels a pixel and carrying the ratio.
QPixmap programPicture(int size);
QPixmap programPicture(int size, double ratio);
QIcon programIcon();

// The draw tool's cursor: a 32 x 32 picture, transparent but for a black cross of a 7-pixel
// vertical and a 7-pixel horizontal stroke crossing at pixel (16, 16). Its hot spot is the
// top-left pixel, not the cross's centre, so a press lands up and left of the cross.
QPixmap crossCursorPicture();
QCursor crossCursor();
