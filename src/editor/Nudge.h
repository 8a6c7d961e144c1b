#pragma once
#include "editor/CommandRunner.h"

namespace cse {

struct DocumentSession;

enum class NudgeDirection { Left, Right, Up, Down };

using NudgeClock = RepeatClock;

// Presses of the arrow keys less than this apart (the keyboard's repeat among them) make one
// burst, and one history step: the runner merges them.
constexpr std::chrono::milliseconds kNudgeBurstGap = kRepeatGap;

// An arrow key: moves the selection as a drag of it by one step in that direction would (the
// same clamping, grid snapping and link re-check): the selected elements whole when any is
// selected, as an element drag moves them with corner 1 of the lowest selected one on the
// grid; otherwise each selected corner, kept inside the drawing area and snapped on its own.
// The step is one grid spacing while Snap To Grid is on, else one model unit; `tenSteps`
// (Shift) moves ten. `now` is when the key came. A press less than kNudgeBurstGap after the
// one before, with nothing else done in between, joins that press's step ("Nudge"). Nothing
// happens while a button is held on the drawing; a press that moves nothing changes nothing,
// the modified flag included. The first press of a burst, and one that brings the burst back
// to where it began, leave the document modified unless the drawing is now the one last
// opened, saved or made new (as after Undo); any other press that moves marks it modified.
void nudgeSelection(DocumentSession& state, NudgeDirection direction, bool tenSteps,
                    NudgeClock::time_point now);

} // namespace cse
