#pragma once
#include <cstdint>
#include <optional>

#include "model/Point.h"

namespace cse {

struct DocumentSession;
enum class StepKind : uint8_t;

// The modifier keys of a mouse event, as one value. The window reads them from its events in
// one place; the gestures never see the toolkit's own.
struct Modifiers {
    bool ctrl = false;
    bool shift = false;
    // The key the window gives for it is held: a drag snaps to neither the grid nor corners.
    bool suspendSnapping = false;
    // Alt: a click steps through the corners stacked under the pointer, and a press there
    // takes the selected one of them, alone.
    bool alt = false;
    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// Where the pointer is. The surface pixel serves the click threshold and the band; what the
// pointer is on is the model point, the one the picture draws on the device pixel under it,
// so that on a dense screen it is finer than the surface pixels.
struct PointerAt {
    PointerAt(Point surfacePixel, Point modelPoint) : pixel(surfacePixel), model(modelPoint) {}
    Point pixel;
    Point model;
};

// A tool of the drawing surface: what a gesture does from its press to its release. The
// window chooses the tool (`chooseTool`); a press opens a gesture with the tool chosen then,
// and the same tool sees that gesture's moves and its release or its end, whatever is chosen
// meanwhile. What every gesture shares is done around the tool's calls (see Gestures.h): the
// press's place and keys are noted in `DocumentSession::gesture`, its history step is opened
// before `press` and closed after `release`, a second button joins the gesture, Escape puts
// the drawing back, a gesture that changed what the file holds leaves the drawing unsaved,
// and moves with no gesture of a tool show the pointer's place.
class Tool {
  public:
    virtual ~Tool() = default;

    // The press that opens a gesture of this tool; its step is open.
    virtual void press(DocumentSession& state, PointerAt at, Modifiers keys) = 0;
    // A move with the gesture's button held. `state.gesture` still holds the event before
    // (`bandPoint`, `bandModel`); it is given this one when the tool returns.
    virtual void move(DocumentSession& state, PointerAt at, Modifiers keys) = 0;
    // The release that ends the gesture; its step is closed afterwards, named by what
    // `stepKind` said just before.
    virtual void release(DocumentSession& state, PointerAt at, Modifiers keys) = 0;
    // The gesture ends without its release (Escape, or an error that broke off one of its
    // events): the tool drops what it keeps of it and takes down what it shows over the
    // picture. It moves no corner: what the drawing becomes is decided around it.
    virtual void cancel(DocumentSession& state) = 0;
    // The step the gesture records if it ends now, when no command run while the button is
    // held names it; nothing for a gesture that changes nothing of itself.
    virtual std::optional<StepKind> stepKind() const = 0;
};

} // namespace cse
