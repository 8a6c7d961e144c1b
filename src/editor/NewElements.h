#pragma once
#include "editor/Gestures.h"

struct EditorState;

// The draw tool's button has changed state: down turns the tool on, up (also when another
// button of its group raised it) turns it off. Nothing else changes, not even a gesture in
// progress.
void setDrawTool(EditorState& state, bool drawButtonDown);

// Insert New Element: the lowest free slot comes into use with the corners it holds.
void insertNewElement(EditorState& state);

// The release of a band in draw mode: builds a rectangular element from the band's pixel
// rectangle in the lowest free slot. False, with nothing changed, when every slot is used.
bool newElementFromBand(EditorState& state, const PixelRect& rect);
