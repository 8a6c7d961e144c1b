#pragma once
#include "edit/Gestures.h"

struct State;

// The draw tool's button has changed state: down turns the tool on, up (also when another
// button of its group raised it) turns it off. Nothing else changes, not even a gesture in
// progress.
void DrawNewElement1Click(State& S, bool drawButtonDown);

// Insert New Element: the lowest free slot comes into use with the corners it holds.
void InsertElement1Click(State& S);

// The release of a band in draw mode: builds a rectangular element from the band's pixel
// rectangle in the lowest free slot. False, with nothing changed, when every slot is used.
bool NewElementFromBand(State& S, const TRect& R);
