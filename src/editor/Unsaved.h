#pragma once
#include <cstdint>

#include "document/FileContent.h"

namespace cse {

struct DocumentSession;

// Whether the drawing is unsaved, so that closing, New and Open ask first, is decided here.
//
// The rule: a command leaves the drawing unsaved when it changed what the file is written
// from (`UnsavedRule`, which every command's step holds). Nothing a command does makes the
// drawing saved again, but for the commands that judge it from the file as it was last
// read, written or made new (`judgeModifiedFromFile`: Undo, Redo, a jump in the history and
// the arrow keys). Save, Open and New settle it themselves.
//
// The exceptions: cases where the drawing is marked unsaved although nothing the file holds
// changed. Each is what this editor has always done, kept so that no question about saving
// appears or goes away.
enum class UnsavedAnyway {
    PressOnElement,   // a press that hits an element, also one that ends as a click
    Connect,          // Connect, also with nothing to link
    Disconnect,       // Disconnect, also with nothing to end
    DeleteElements,   // Delete, also with nothing selected
    InsertElement,    // Insert New Element, also into a full table
    Align,            // Align with an anchor, also when nothing moves
    SeparateVertices, // Separate, also with nothing selected
    Rotate,           // every turn, also with nothing selected
    Mirror,           // Mirror, also of an empty drawing
    Paste,            // Paste, also of nothing, but not while a press's mark stands open
    Recovered,        // a drawing from a recovery file, which no file holds as it is
};

// Marks the drawing unsaved for one of the reasons above, at once.
void markUnsavedAnyway(DocumentSession& state, UnsavedAnyway why);

// A press on an element leaves its mark standing open until a drag's release, Escape, a
// gesture ended without its release, a turn, Mirror, Disconnect, Separate, New or Open
// closes it; while it stands, a Paste adds no mark of its own (the press's stands for it).
struct PressMark {
    bool open = false;
    uint64_t loadCount = 0; // the document it was opened in: New and Open close it
};
void openPressMark(DocumentSession& state);
void closePressMark(DocumentSession& state);

// The rule for one command: what the file is written from, noted when the command starts,
// against what it is when the command ends.
class UnsavedRule {
  public:
    explicit UnsavedRule(DocumentSession& state);
    ~UnsavedRule();
    UnsavedRule(const UnsavedRule&) = delete;
    UnsavedRule& operator=(const UnsavedRule&) = delete;

  private:
    DocumentSession& state;
    FileContent before;
};

// The modified flag as Undo and Redo set it: cleared exactly when the drawing's text is the
// one last opened, saved or made new, and then the recovery file goes. For commands that,
// like Undo, can bring the saved drawing back (the arrow keys).
void judgeModifiedFromFile(DocumentSession& state);

} // namespace cse
