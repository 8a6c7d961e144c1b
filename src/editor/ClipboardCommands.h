#pragma once
#include <string>

namespace cse {

struct DocumentSession;

// Cut, copy and paste between the drawing and the editor's own clipboard.

// Empties the clipboard.
void clearClipboard(DocumentSession& state);
// Replaces the clipboard's contents with copies of the selected elements in use.
void copySelection(DocumentSession& state);
// Copies the selection, then deletes the selected elements from the drawing.
void cutSelection(DocumentSession& state);
// Adds copies of the clipboard's elements, where they were, in the lowest free slots.
void pasteClipboard(DocumentSession& state);

// The Edit menu's Cut, Copy and Paste. Where the program reaches the desktop's clipboard,
// Copy and Cut also put what they copied there (see editor/ClipboardForms.h), unless nothing
// was copied. Paste takes the editor's own clipboard while the desktop's holds what this
// program put there last (or nothing this editor reads); otherwise it pastes the cross
// section the desktop's clipboard holds, or says why it pastes nothing.
void cutToClipboard(DocumentSession& state);
void copyToClipboard(DocumentSession& state);
void pasteFromClipboard(DocumentSession& state);
// Edit > Paste At Pointer: the same paste, moved so that the first pasted element's corner 1
// lands on the grid point under the pointer. Refused, with a notice, while the pointer is off
// the surface or where a pasted corner would leave the drawing area.
void pasteAtPointer(DocumentSession& state);

// The notices of the pastes from another window or program, word for word.
std::string notAllPastedMessage(int pasted, int offered);
inline constexpr const char* kNoCrossSectionMessage =
    "The clipboard holds no cross section: nothing was pasted";
inline constexpr const char* kClipboardTooLargeMessage =
    "The clipboard's text is larger than 1 MiB: nothing was pasted";
inline constexpr const char* kNothingToPasteMessage =
    "The clipboard holds no elements: nothing was pasted";
inline constexpr const char* kPointerOffSurfaceMessage =
    "The pointer is not on the drawing: nothing was pasted";
inline constexpr const char* kLeavesAreaMessage =
    "The pasted elements would leave the drawing area (-100 to 100): nothing was pasted";

} // namespace cse
