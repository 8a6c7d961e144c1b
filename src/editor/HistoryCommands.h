#pragma once
#include <optional>
#include <string>
#include <vector>

#include "editor/Unsaved.h"
#include "history/History.h"

namespace cse {

struct DocumentSession;

// One command as one history step: the drawing is remembered when the recorder is built and
// the step recorded when it goes, also when the command ends by an error. Recorders inside a
// command, or inside a gesture with the button held, join the step that is already open.
// Each also holds the command's rule of "unsaved" (`UnsavedRule`).
class StepRecorder {
  public:
    StepRecorder(DocumentSession& state, StepKind kind);
    ~StepRecorder();
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;

  private:
    DocumentSession& state;
    StepKind kind;
    UnsavedRule unsaved;
};

// The gesture's side: the press opens a step, the release closes it. The last command run
// while the button was held that changed the drawing names the step; failing that a drag
// names it, and a click or band has none.
void openGestureStep(DocumentSession& state);
void closeGestureStep(DocumentSession& state, std::optional<StepKind> kind);

// Edit > Undo and Edit > Redo. Nothing happens while a gesture is in progress or when there
// is no step. A step taken back or done again marks the document modified, unless it brings
// back the drawing as it was last opened, saved or made new (Document::differsFromFile):
// then the document is unmodified again and its recovery file goes.
void undoStep(DocumentSession& state);
void redoStep(DocumentSession& state);

// The steps of the open document for a listing, the oldest first, each named as the Undo
// item names it, and how many of them are in effect (0 to steps.size()).
struct HistoryListing {
    std::vector<std::string> steps;
    int position = 0;
    friend bool operator==(const HistoryListing&, const HistoryListing&) = default;
};
HistoryListing historyListing(DocumentSession& state);
// Undoes or redoes steps until `position` of them are in effect, as one undo or redo would,
// with the same rule for the modified flag. Nothing while a gesture is in progress, or for
// a position out of range or already in effect.
void moveToHistoryPosition(DocumentSession& state, int position);

// "Undo Move Corners", or plain "Undo" when there is nothing to undo; Redo alike.
std::string undoCaption(DocumentSession& state);
std::string redoCaption(DocumentSession& state);
bool canUndo(DocumentSession& state);
bool canRedo(DocumentSession& state);

} // namespace cse
