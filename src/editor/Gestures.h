#pragma once
#include <cstdint>

#include "editor/CornerSnapping.h"
#include "editor/MovingSet.h"
#include "model/Point.h"

struct EditorState;

// A rectangle of surface pixels, edges included.
struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Where a gesture on the drawing surface stands. A press leaves Idle; a move more than 4
// pixels from the press point leaves Pressed for a drag of what the press hit, or for a band
// when it hit nothing; the release always goes back to Idle. Escape with the button held
// cancels the gesture: it waits in Cancelled, ignoring the button, for its release.
enum class GestureAction { Idle, Pressed, Banding, CornerDragging, ElementDragging, Cancelled };

// What the press found under the pointer.
enum class PressHit { Nothing, Corner, Element };

// A drag's landing on a corner that stays where it is (Snap To Corners): every dragged corner
// was moved by `shift` so that corner `corner` of slot `slot` stands on `target`.
struct CornerSnap {
    bool active = false;
    Point shift;  // model units
    Point target; // model units
    int32_t slot = 0;
    int32_t corner = 0;
};

// The gesture state kept beside the main window for the whole run. The flags the rest of the
// editor talks about are read from the action, so they can never disagree with it.
struct Gesture {
    GestureAction action = GestureAction::Idle;
    PressHit hit = PressHit::Nothing;
    Point downPoint;       // pixels: pointer position of the last press
    Point bandPoint;       // pixels: pointer at the latest event; the band's free corner
    // The model points under the pointer at the last press and at the latest event, as the
    // picture draws them: on a dense screen finer than the surface pixels above.
    Point downModel;
    Point bandModel;
    int32_t hitSlot = 0;   // slot of the corner or element the last hitting press found
    int32_t hitCorner = 0; // with hitSlot, the reference corner of a drag
    bool ctrlAtPress = false;
    bool ctrlAtLast = false;      // Ctrl in the gesture's latest event
    bool hitWasSelected = false;  // the pressed corner or element was selected at the press
    bool drawMode = false;        // the draw tool is on
    bool modifiedAtPress = false; // the document's modified flag just before the press
    // Model units: the pointer's unsnapped offset from the press at the event before the
    // drag began (where the drag's steps start from), and the reference corner then.
    Point dragStartOffset;
    Point dragStartReference;
    CornerSnap snap;
    // The corners a drag may land on, kept between its steps.
    CornerSnapTargets snapTargets;
    // The corners the drag moves, and the element table's edit count while it still says so.
    MovingSet moving;
    uint64_t movingAtEdits = UINT64_MAX;
    // The element table's edit count just after a drag step last checked every link there
    // is: while the count stays, every link in the drawing meets.
    uint64_t linksMetAtEdits = UINT64_MAX;

    bool buttonDown() const { return action != GestureAction::Idle; }
    // The band lives from the press until a drag starts; a drag's first repaint wipes it.
    bool bandShown() const {
        return action == GestureAction::Pressed || action == GestureAction::Banding;
    }
    bool pastThreshold() const { return buttonDown() && action != GestureAction::Pressed; }
    bool cornerPressed() const {
        return action == GestureAction::Pressed && hit == PressHit::Corner;
    }
    bool elemPressed() const {
        return action == GestureAction::Pressed && hit == PressHit::Element;
    }
    bool cornerDrag() const { return action == GestureAction::CornerDragging; }
    bool elemDrag() const { return action == GestureAction::ElementDragging; }
};

// The drawing surface's mouse events, with the pointer in surface pixels and the modifier
// keys as the event being handled carries them. Every mouse button acts alike; moves come
// with or without a button held. A drag's move with `suspendSnapping` (the key the window
// gives for it held) snaps to neither the grid nor corners.
//
// The pixel serves the threshold and the band; what the pointer is on is the model point
// `model`, which the window works out from the device pixel under the pointer, so that on a
// dense screen it is the point the picture draws there. Without it, the point under the
// surface pixel.
void surfaceMousePress(EditorState& state, Point pixel, Point model, bool ctrl, bool shift);
void surfaceMouseMove(EditorState& state, Point pixel, Point model, bool ctrl, bool shift,
                      bool suspendSnapping);
void surfaceMouseRelease(EditorState& state, Point pixel, Point model, bool ctrl, bool shift,
                         bool othersHeld);
void surfaceMousePress(EditorState& state, Point pixel, bool ctrl, bool shift);
void surfaceMouseMove(EditorState& state, Point pixel, bool ctrl, bool shift,
                      bool suspendSnapping = false);
// `othersHeld`: buttons other than the released one are still down.
void surfaceMouseRelease(EditorState& state, Point pixel, bool ctrl, bool shift,
                         bool othersHeld = false);

// Escape with a button held: the drawing goes back exactly to what it was just before the
// press (selection, anchors and the modified flag included, and whatever commands ran while
// the button was held), no step is recorded, and the gesture ignores the button until its
// release. Nothing happens when no button is held or the gesture is cancelled already.
// The cancelled gesture ignores every button, pressed or released, until none is held, and
// the read-out shows the pointer's place as a move with no button would.
void cancelGesture(EditorState& state);

// Ends the open gesture, if any, whose release will never come, because a dialog, another
// window or another program took the pointer or the focus: as a release where the pointer
// last was, with the keys of the gesture's last event, would. Its step is recorded, so Undo
// and autosave go on as after any release.
void endGestureWithoutRelease(EditorState& state);

// Ends the open gesture, if any, after an error broke off one of its events: the action is
// closed, the pointer shown, the gesture idle and the picture drawn afresh (which wipes a
// band), so the next press starts cleanly.
void abandonGesture(EditorState& state);

// Table-wide selection passes over all 50 slots, in use or not.
void deselectAllElements(EditorState& state);
void deselectAllCorners(EditorState& state);
bool pointInRect(Point p, const PixelRect& rect);
