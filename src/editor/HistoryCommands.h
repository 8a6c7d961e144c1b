#pragma once
#include <optional>
#include <string>

#include "history/History.h"

struct EditorState;

// One command as one history step: the drawing is remembered when the recorder is built and
// the step recorded when it goes, also when the command ends by an error. Recorders inside a
// command, or inside a gesture with the button held, join the step that is already open.
class StepRecorder {
  public:
    StepRecorder(EditorState& state, StepKind kind);
    ~StepRecorder();
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;

  private:
    EditorState& state;
    StepKind kind;
};

// The gesture's side: the press opens a step, the release closes it. The last command run
// while the button was held that changed the drawing names the step; failing that a drag
// names it, and a click or band has none.
void openGestureStep(EditorState& state);
void closeGestureStep(EditorState& state, std::optional<StepKind> kind);

// Edit > Undo and Edit > Redo. Nothing happens while a gesture is in progress or when there
// is no step; a step taken back or done again marks the document modified.
void undoStep(EditorState& state);
void redoStep(EditorState& state);

// "Undo Move Corners", or plain "Undo" when there is nothing to undo; Redo alike.
std::string undoCaption(EditorState& state);
std::string redoCaption(EditorState& state);
bool canUndo(EditorState& state);
bool canRedo(EditorState& state);
