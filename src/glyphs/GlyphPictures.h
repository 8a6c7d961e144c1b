#pragma once
#include <QColor>
#include <QPixmap>
#include <functional>

class QPainter;

namespace cse {

// The pictures of the window, drawn here rather than loaded: the tool bar's 16 x 16 glyphs,
// the program's picture and the draw tool's cursor picture. The window makes its icons and
// its cursor of them (app/Glyphs.h).

// The side of a tool bar glyph, in glyph pixels.
inline constexpr int kGlyph = 16;

// A transparent square picture of `size` pixels.
QPixmap blankPicture(int size);

// A tool bar glyph: draws on the 16 x 16 square, scaled to the side asked for. At 16 pixels
// it is drawn exactly as it always was; larger, `scale` tells how many device pixels a glyph
// pixel is.
using GlyphPaint = std::function<void(QPainter&, double scale)>;
// The glyph drawn on a square of `side` device pixels.
QPixmap glyphPicture(const GlyphPaint& paint, int side);

GlyphPaint rotationPaint(int degrees, bool clockwise);
GlyphPaint directionPaint(bool clockwise);
GlyphPaint drawElementPaint();
GlyphPaint mirrorPaint(bool horizontal);
// Drawn at 16 x 16 pixels only.
QPixmap snapToCornersPicture();
// The colour of the mark on the corner a drag snaps to, and of its tool bar button's glyph.
QColor snapMarkerColour();
// The program's picture on a square of `size` pixels; with a ratio, drawn on that many
// device pixels a pixel and carrying the ratio.
QPixmap programPicture(int size);
QPixmap programPicture(int size, double ratio);

// The draw tool's cursor picture: 32 x 32, transparent but for a black cross of a 7-pixel
// vertical and a 7-pixel horizontal stroke crossing at pixel (16, 16).
QPixmap crossCursorPicture();

} // namespace cse
