#pragma once
#include <cstdint>
#include <optional>

#include "document/FileContent.h"
#include "editor/Tool.h"
#include "model/Point.h"

namespace cse {

struct DocumentSession;

// Where the drawing surface's gesture stands, whatever its tool. A press leaves Idle for
// Held; the release goes back to Idle. Escape with the button held cancels the gesture: it
// waits in Cancelled, ignoring the button, for its release.
enum class GesturePhase { Idle, Held, Cancelled };

// The gesture record kept beside the main window for the whole run: what every tool's
// gesture has, and the tool that holds it. What a tool does with it is the tool's own.
struct Gesture {
    GesturePhase phase = GesturePhase::Idle;
    // The tool that took the press, from the press until the gesture is over.
    Tool* holder = nullptr;
    Point downPoint; // pixels: pointer position of the last press
    Point bandPoint; // pixels: pointer at the latest event; the band's free corner
    // The model points under the pointer at the last press and at the latest event, as the
    // picture draws them: on a dense screen finer than the surface pixels above.
    Point downModel;
    Point bandModel;
    Modifiers atPress; // the keys of the last press
    Modifiers atLast;  // the keys of the gesture's latest event
    bool modifiedAtPress = false; // the document's modified flag just before the press
    // What the file is written from just after the press, and the document it was then: a
    // gesture that changed it leaves the drawing unsaved, whatever its tool.
    std::optional<FileContent> contentAtPress;
    uint64_t loadCountAtPress = 0;

    bool buttonDown() const { return phase != GesturePhase::Idle; }
};

// The drawing surface's mouse events, with the pointer as `PointerAt` describes it and the
// modifier keys as the event being handled carries them. Every mouse button acts alike; moves
// come with or without a button held. A press opens a gesture of the tool chosen then; a
// second button pressed during a gesture joins it.
void surfaceMousePress(DocumentSession& state, PointerAt at, Modifiers keys);
void surfaceMouseMove(DocumentSession& state, PointerAt at, Modifiers keys);
// `othersHeld`: buttons other than the released one are still down.
void surfaceMouseRelease(DocumentSession& state, PointerAt at, Modifiers keys, bool othersHeld);
// The same with the model point under the surface pixel.
void surfaceMousePress(DocumentSession& state, Point pixel, Modifiers keys = {});
void surfaceMouseMove(DocumentSession& state, Point pixel, Modifiers keys = {});
void surfaceMouseRelease(DocumentSession& state, Point pixel, Modifiers keys = {},
                         bool othersHeld = false);

// The tool the next press opens its gesture with, as the window chooses it. A gesture in
// progress goes on with the tool that took its press.
void chooseTool(DocumentSession& state, Tool& tool);

// Escape with a button held: the drawing goes back exactly to what it was just before the
// press (selection, anchors and the modified flag included, and whatever commands ran while
// the button was held), no step is recorded, and the gesture ignores the button until its
// release. Nothing happens when no button is held or the gesture is cancelled already.
// The cancelled gesture ignores every button, pressed or released, until none is held, and
// the read-out shows the pointer's place as a move with no button would.
void cancelGesture(DocumentSession& state);

// Ends the open gesture, if any, whose release will never come, because a dialog, another
// window or another program took the pointer or the focus: as a release where the pointer
// last was, with the keys of the gesture's last event, would. Its step is recorded, so Undo
// and autosave go on as after any release.
void endGestureWithoutRelease(DocumentSession& state);

// Ends the open gesture, if any, after an error broke off one of its events: the action is
// closed, the pointer shown, the gesture idle and the picture drawn afresh (which wipes a
// band), so the next press starts cleanly.
void abandonGesture(DocumentSession& state);

} // namespace cse
