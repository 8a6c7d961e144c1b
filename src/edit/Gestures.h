#pragma once
#include <cstdint>

#include "model/Point.h"

struct State;

// A rectangle of surface pixels, edges included.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// Where a gesture on the drawing surface stands. A press leaves Idle; a move more than 4
// pixels from the press point leaves Pressed for a drag of what the press hit, or for a band
// when it hit nothing; the release always goes back to Idle.
enum class TGestureAction { Idle, Pressed, Banding, CornerDragging, ElementDragging };

// What the press found under the pointer.
enum class TPressHit { Nothing, Corner, Element };

// The gesture state kept beside the main window for the whole run. The flags the rest of the
// editor talks about are read from the action, so they can never disagree with it.
struct TGesture {
    TGestureAction Action = TGestureAction::Idle;
    TPressHit Hit = TPressHit::Nothing;
    TPoint DownPoint;      // pixels: pointer position of the last press
    TPoint BandPoint;      // pixels: pointer at the latest event; the band's free corner
    int32_t HitSlot = 0;   // slot of the corner or element the last hitting press found
    int32_t HitCorner = 0; // with HitSlot, the reference corner of a drag
    bool CtrlAtPress = false;
    bool HitWasSelected = false; // the pressed corner or element was selected at the press
    bool DrawMode = false;       // the draw tool is on

    bool ButtonDown() const { return Action != TGestureAction::Idle; }
    // The band lives from the press until a drag starts; a drag's first repaint wipes it.
    bool BandShown() const {
        return Action == TGestureAction::Pressed || Action == TGestureAction::Banding;
    }
    bool PastThreshold() const { return ButtonDown() && Action != TGestureAction::Pressed; }
    bool CornerPressed() const {
        return Action == TGestureAction::Pressed && Hit == TPressHit::Corner;
    }
    bool ElemPressed() const {
        return Action == TGestureAction::Pressed && Hit == TPressHit::Element;
    }
    bool CornerDrag() const { return Action == TGestureAction::CornerDragging; }
    bool ElemDrag() const { return Action == TGestureAction::ElementDragging; }
};

// The drawing surface's mouse events, with the pointer in surface pixels and the modifier
// keys as the event being handled carries them. Every mouse button acts alike; moves come
// with or without a button held.
void ShowBoxMouseDown(State& S, TPoint pixel, bool ctrl, bool shift);
void ShowBoxMouseMove(State& S, TPoint pixel, bool ctrl, bool shift);
void ShowBoxMouseUp(State& S, TPoint pixel, bool ctrl, bool shift);

// Table-wide selection passes over all 50 slots, in use or not.
void DeselectAllElements(State& S);
void DeselectAllCorners(State& S);
bool PointInRect(TPoint P, const TRect& R);
