#pragma once

struct EditorState;

// The File menu. Each asks through the host and works on the document. A document with
// unsaved changes is never dropped unless the user said No: when the user wants it saved
// and the save does not happen (a cancelled dialog, a failed write), the command stops.

// Empties the document.
void newDocument(EditorState& state);
// Opens a file chosen by the user.
void openDocument(EditorState& state);
// Saves under the document's file name, or asks for one. True when a file was written.
bool saveDocument(EditorState& state);
// Asks for a file name and the long name, then saves. True when a file was written.
bool saveDocumentAs(EditorState& state);
// A request to close the main window: answers whether it may close.
bool confirmClose(EditorState& state);
