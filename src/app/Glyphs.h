#pragma once
#include <QCursor>
#include <QIcon>

#include "glyphs/GlyphPictures.h"

namespace cse {

// The icons and the cursor of the window, made of the pictures of glyphs/GlyphPictures.h: the
// tool bar's 16 x 16 glyphs, the program's icon and the draw tool's cursor. The icons are
// drawn afresh for each size and device pixel ratio they are shown at, so they stay sharp on
// a dense screen; a disabled or active one is restyled as the style does any other.
// The icon of a glyph drawn by `paint`.
QIcon glyphIcon(const GlyphPaint& paint);
// The icon of a tool bar glyph (a command's `glyph` or `fixedGlyph`), made once a program and
// shared by every window, with the pictures it has drawn.
QIcon sharedGlyphIcon(GlyphPaint (*glyph)());
QIcon sharedFixedIcon(QPixmap (*picture)());
QIcon rotationGlyph(int degrees, bool clockwise);
QIcon directionGlyph(bool clockwise);
QIcon drawElementGlyph();
QIcon mirrorGlyph(bool horizontal);
QIcon snapToCornersGlyph();
QIcon programIcon();

// The draw tool's cursor, of crossCursorPicture. Its hot spot is the top-left pixel, not the
// cross's centre, so a press lands up and left of the cross.
QCursor crossCursor();

} // namespace cse
