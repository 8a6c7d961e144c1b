#pragma once
#include "editor/GestureParts.h"

namespace cse {

struct DocumentSession;

// The draw tool's button has changed state: down chooses the draw tool, up (also when another
// button of its group raised it) the selection tool. Nothing else changes, not even a gesture
// in progress, which goes on with the tool that took its press.
void setDrawTool(DocumentSession& state, bool drawButtonDown);

// Insert New Element: the lowest free slot comes into use with the corners it holds.
void insertNewElement(DocumentSession& state);

// The release of a band in draw mode: builds a rectangular element from the band's pixel
// rectangle in the lowest free slot. False, with nothing changed, when every slot is used.
bool newElementFromBand(DocumentSession& state, const PixelRect& rect);

} // namespace cse
